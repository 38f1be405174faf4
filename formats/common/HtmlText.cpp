#include "HtmlText.h"

#include "HtmlEntityTable.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quizmelt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kBeyondUnicode = 0x110000;
constexpr qsizetype kLongestEntityName = 32;

// Numeric references to 0x80..0x9F name the characters of Windows-1252 there,
// as browsers read them; 0 keeps the code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = base;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

char32_t BrowserCodePoint(char32_t code)
{
    if (code == 0 || code >= kBeyondUnicode || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    if (code >= 0x80 && code <= 0x9F && kWindows1252High[code - 0x80] != 0)
        return kWindows1252High[code - 0x80];
    return code;
}

QString FromCodePoints(char32_t first, char32_t second)
{
    QString text = QString::fromUcs4(&first, 1);
    if (second != 0)
        text += QString::fromUcs4(&second, 1);
    return text;
}

// text begins with "&#".
std::optional<CharacterReference> ReadNumeric(QStringView text)
{
    qsizetype at = 2;
    int base = 10;
    if (at < text.size() && (text[at] == u'x' || text[at] == u'X')) {
        base = 16;
        ++at;
    }
    const qsizetype digitsStart = at;
    char32_t code = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0)
            break;
        // Past Unicode the value no longer matters: it stays there and cannot overflow.
        code = std::min<char32_t>(code * base + digit, kBeyondUnicode);
    }
    if (at == digitsStart)
        return std::nullopt;
    if (at < text.size() && text[at] == u';')
        ++at;
    return CharacterReference{FromCodePoints(BrowserCodePoint(code), 0), at};
}

const HtmlEntity* FindEntity(std::string_view name)
{
    const HtmlEntity* const end = kHtmlEntities + kHtmlEntityCount;
    const HtmlEntity* found =
        std::lower_bound(kHtmlEntities, end, name, [](const HtmlEntity& entity, std::string_view key) {
            return std::string_view(entity.Name) < key;
        });
    return found != end && std::string_view(found->Name) == name ? found : nullptr;
}

// text begins with "&" and a character that is not "#".
std::optional<CharacterReference> ReadNamed(QStringView text)
{
    std::string name;
    qsizetype at = 1;
    for (; at < text.size() && at <= kLongestEntityName && IsAsciiAlphanumeric(text[at]); ++at)
        name.push_back(static_cast<char>(text[at].unicode()));
    if (name.empty() || at >= text.size() || text[at] != u';')
        return std::nullopt;
    const HtmlEntity* entity = FindEntity(name);
    if (!entity)
        return std::nullopt;
    return CharacterReference{FromCodePoints(entity->First, entity->Second), at + 1};
}

}  // namespace

std::optional<CharacterReference> ReadCharacterReference(QStringView text)
{
    if (text.size() < 2 || text[0] != u'&')
        return std::nullopt;
    return text[1] == u'#' ? ReadNumeric(text) : ReadNamed(text);
}

namespace {

bool IsHtmlWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool StartsTag(QChar c)
{
    return IsAsciiLetter(c) || c == u'/' || c == u'!' || c == u'?';
}

// The plain text as it grows: white space waits until a visible character
// follows on the same line, so none is left at a line's end or start.
class PlainTextBuilder {
public:
    explicit PlainTextBuilder(qsizetype capacity) { text_.reserve(capacity); }

    void AddWhiteSpace() { pendingSpace_ = !atLineStart_; }

    void Add(QStringView characters)
    {
        if (pendingSpace_)
            text_.append(u' ');
        text_.append(characters);
        pendingSpace_ = false;
        atLineStart_ = false;
    }

    void AddLineBreak()
    {
        text_.append(u'\n');
        pendingSpace_ = false;
        atLineStart_ = true;
    }

    QString Take() { return std::move(text_); }

private:
    QString text_;
    bool pendingSpace_ = false;
    bool atLineStart_ = true;
};

// A tag's name as written, "/" included for an end tag: "br" for "<br/>", "/P" for "</P >".
QStringView TagName(QStringView tag)
{
    qsizetype end = 1;
    if (end < tag.size() && tag[end] == u'/')
        ++end;
    while (end < tag.size() && (IsAsciiLetter(tag[end]) || IsAsciiDigit(tag[end])))
        ++end;
    return tag.sliced(1, end - 1);
}

bool IsNamed(QStringView name, QStringView wanted)
{
    // Most names differ in length: Qt's comparison without case is left for the rest.
    return name.size() == wanted.size() && name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where the text of a script or style element that begins at from ends: one
// past the ">" of its end tag ("</script>", "</STYLE >"), or the end of html
// when it has none.
qsizetype RawTextEnd(QStringView html, qsizetype from, QStringView name)
{
    const QString endTag = QStringLiteral("</") + name.toString();
    for (qsizetype at = html.indexOf(endTag, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(endTag, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + endTag.size();
        if (after < html.size() && (IsHtmlWhiteSpace(html[after]) || html[after] == u'>' || html[after] == u'/')) {
            const qsizetype close = html.indexOf(u'>', after);
            return close < 0 ? html.size() : close + 1;
        }
    }
    return html.size();
}

// The forced line breaks of a text, met in order.
class ForcedBreaks {
public:
    explicit ForcedBreaks(const QList<qsizetype>& positions) : positions_(positions) {}

    // Whether a forced line break stands at, which grows from call to call.
    bool At(qsizetype at)
    {
        while (next_ < positions_.size() && positions_[next_] < at)
            ++next_;
        return next_ < positions_.size() && positions_[next_] == at;
    }

private:
    const QList<qsizetype>& positions_;
    qsizetype next_ = 0;
};

// Reads the tags of an HTML text from the left. The next ">" is looked for only
// once past the last one found, so a text full of "<" costs one pass.
class TagScanner {
public:
    explicit TagScanner(QStringView html) : html_(html) {}

    // The end (one past ">") of the tag that begins at start, or -1 when none does.
    qsizetype TagEnd(qsizetype start)
    {
        if (start + 1 >= html_.size() || !StartsTag(html_[start + 1]))
            return -1;
        if (html_.sliced(start).startsWith(u"<!--"))
            return CommentEnd(start);
        if (nextClose_ != kNone && nextClose_ <= start)
            nextClose_ = html_.indexOf(u'>', start + 1);
        return nextClose_ == kNone ? -1 : nextClose_ + 1;
    }

private:
    static constexpr qsizetype kNone = -1;

    // An open comment runs to the end of the text, as a browser reads it.
    qsizetype CommentEnd(qsizetype start) const
    {
        const qsizetype close = html_.indexOf(u"-->", start + 4);
        return close == kNone ? html_.size() : close + 3;
    }

    QStringView html_;
    qsizetype nextClose_ = 0;
};

}  // namespace

PlainHtmlText HtmlToPlainText(QStringView html, const QList<qsizetype>& lineBreaks)
{
    PlainHtmlText plain;
    PlainTextBuilder builder(html.size());
    TagScanner tags(html);
    ForcedBreaks forced(lineBreaks);
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == u'<') {
            const qsizetype end = tags.TagEnd(at);
            if (end >= 0) {
                const QStringView name = TagName(html.sliced(at, end - at));
                if (IsNamed(name, u"br") || IsNamed(name, u"/br") || IsNamed(name, u"/p"))
                    builder.AddLineBreak();
                else if (IsNamed(name, u"img"))
                    plain.HasPicture = true;
                // What a script or a style sheet holds is never shown.
                const bool rawText = IsNamed(name, u"script") || IsNamed(name, u"style");
                at = rawText ? RawTextEnd(html, end, name) : end;
                continue;
            }
        } else if (c == u'&') {
            if (const auto reference = ReadCharacterReference(html.sliced(at))) {
                // "&#32;" or "&#10;" is white space like any other, as a browser shows it.
                if (reference->Text.size() == 1 && IsHtmlWhiteSpace(reference->Text.front()))
                    builder.AddWhiteSpace();
                else
                    builder.Add(reference->Text);
                at += reference->Length;
                continue;
            }
        } else if (IsHtmlWhiteSpace(c)) {
            if (c == u'\n' && forced.At(at))
                builder.AddLineBreak();
            else
                builder.AddWhiteSpace();
            ++at;
            continue;
        }
        builder.Add(html.sliced(at, 1));
        ++at;
    }
    plain.Text = builder.Take();
    return plain;
}

}  // namespace quizmelt
