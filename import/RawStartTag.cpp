/*
 * Finds an attribute's value in the raw characters of a start tag. The scanner walks the tag once.
 * After "<" and the element name, it reads each attribute as a name, optional spaces, "=",
 * optional spaces and a quoted value. It stops when the wanted name matches or the tag ends.
 */
#include "RawStartTag.h"

namespace quizmelt {

namespace {

bool IsXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A cursor over the tag. Peek may be called only when AtEnd is false, so every Peek below follows
// an AtEnd check.
class TagScanner {
public:
    explicit TagScanner(QStringView tag) : tag_(tag) {}

    bool AtEnd() const { return at_ >= tag_.size(); }
    QChar Peek() const { return tag_[at_]; }
    void Advance() { ++at_; }

    void SkipSpaces()
    {
        while (!AtEnd() && IsXmlSpace(Peek()))
            Advance();
    }

    // The characters up to the first one that stops, which stays.
    template <typename Stop>
    QStringView TakeUntil(Stop stop)
    {
        const qsizetype start = at_;
        while (!AtEnd() && !stop(Peek()))
            Advance();
        return tag_.sliced(start, at_ - start);
    }

private:
    QStringView tag_;
    qsizetype at_ = 0;
};

bool EndsName(QChar c)
{
    return IsXmlSpace(c) || c == u'=' || c == u'>' || c == u'/';
}

}  // namespace

std::optional<QStringView> RawAttributeValue(QStringView startTag, QStringView name)
{
    TagScanner scanner(startTag);
    if (scanner.AtEnd() || scanner.Peek() != u'<')
        return std::nullopt;
    scanner.Advance();
    // The element name is skipped, not checked.
    scanner.TakeUntil(EndsName);
    for (;;) {
        scanner.SkipSpaces();
        // A "/" or ">" ends the attributes without the name having been found.
        if (scanner.AtEnd() || scanner.Peek() == u'>' || scanner.Peek() == u'/')
            return std::nullopt;
        const QStringView attribute = scanner.TakeUntil(EndsName);
        scanner.SkipSpaces();
        // An attribute without "=" ends the search with nothing, even when the wanted attribute
        // comes later.
        if (scanner.AtEnd() || scanner.Peek() != u'=')
            return std::nullopt;
        scanner.Advance();
        scanner.SkipSpaces();
        if (scanner.AtEnd())
            return std::nullopt;
        const QChar quote = scanner.Peek();
        if (quote != u'"' && quote != u'\'')
            return std::nullopt;
        scanner.Advance();
        // The value runs to the next quote of the same kind, so a='x"y' gives x"y.
        const QStringView value = scanner.TakeUntil([quote](QChar c) { return c == quote; });
        if (scanner.AtEnd())
            return std::nullopt;
        scanner.Advance();
        // Names are compared exactly, case included.
        if (attribute == name)
            return value;
    }
}

}  // namespace quizmelt
