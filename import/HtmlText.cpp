#include "HtmlText.h"

#include "HtmlCharacterReference.h"

namespace quizmelt {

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
        text_.append(u"\r\n");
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
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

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

PlainHtmlText HtmlToPlainText(QStringView html)
{
    PlainHtmlText plain;
    PlainTextBuilder builder(html.size());
    TagScanner tags(html);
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
                at = end;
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
