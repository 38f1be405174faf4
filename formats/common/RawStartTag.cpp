/*
 * Recovers a start tag as its characters stand in the document. StartTagWindow keeps a run of fed
 * text whose reader offset is start_: Append adds to its end, LetGo drops the front up to the last
 * "<" a coming token can begin at, and TagEndingAt cuts a tag back from its end offset.
 * RawAttributeValue then scans such a tag for one quoted attribute value.
 */
#include "RawStartTag.h"

#include <algorithm>

namespace quizmelt {

namespace {

bool IsXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

class TagScanner {
public:
    explicit TagScanner(QStringView tag) : tag_(tag) {}

    bool AtEnd() const { return at_ >= tag_.size(); }
    // Callers check AtEnd first; there is no bounds check here.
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
    // Skips the element name; the attributes follow it.
    scanner.TakeUntil(EndsName);
    for (;;) {
        scanner.SkipSpaces();
        if (scanner.AtEnd() || scanner.Peek() == u'>' || scanner.Peek() == u'/')
            return std::nullopt;
        const QStringView attribute = scanner.TakeUntil(EndsName);
        scanner.SkipSpaces();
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
        const QStringView value = scanner.TakeUntil([quote](QChar c) { return c == quote; });
        if (scanner.AtEnd())
            return std::nullopt;
        scanner.Advance();
        // Names compare exactly and the first match wins, so asking for y in <a x='1' y='2'> scans
        // past x first.
        if (attribute == name)
            return value;
    }
}

void StartTagWindow::LetGo(qint64 tokenEnd)
{
    // Example: start_ 100, window "ab<c" and tokenEnd 102 give from 1, so the "<" at 2 is kept and
    // "<c" remains at 102. With tokenEnd 104, from is 3, nothing is kept and start_ becomes 104.
    const qint64 from = std::max<qint64>(tokenEnd - 1 - start_, 0);
    const qsizetype open = from < window_.size() ? window_.lastIndexOf(u'<') : -1;
    const qsizetype keep = open >= from ? open : window_.size();
    window_.remove(0, keep);
    start_ += keep;
}

bool StartTagWindow::HoldsMarkupAfter(qint64 tokenEnd) const
{
    const qint64 from = std::max<qint64>(tokenEnd - 1 - start_, 0);
    return from < window_.size() && QStringView(window_).sliced(from).contains(u'<');
}

QStringView StartTagWindow::TagEndingAt(qint64 end) const
{
    const qint64 length = end - start_;
    if (length <= 0 || length > window_.size())
        return {};
    const QStringView before = QStringView(window_).first(length);
    const qsizetype open = before.lastIndexOf(u'<');
    return open < 0 ? QStringView() : before.sliced(open);
}

}  // namespace quizmelt
