#include "GiftText.h"

#include "HtmlText.h"

#include "TextPrimitives.h"

#include <QList>

#include <algorithm>

namespace quizmelt {

namespace {

constexpr QStringView kEscapable = u"~=#{}:\\";
constexpr QStringView kLineBreak = u"\n";

struct FormatName {
    QStringView Name;
    GiftTextFormat Format;
};

constexpr FormatName kFormatNames[] = {
    {u"[html]", GiftTextFormat::Html},
    {u"[markdown]", GiftTextFormat::Markdown},
    {u"[plain]", GiftTextFormat::Plain},
    {u"[moodle]", GiftTextFormat::Moodle},
};

bool IsEscapable(QChar c)
{
    return kEscapable.contains(c);
}

// raw with its escapes resolved, each "\n" giving an LF whose position is
// added to lineBreaks when given.
QString Unescaped(QStringView raw, QList<qsizetype>* lineBreaks = nullptr)
{
    QString text;
    text.reserve(raw.size());
    const QChar* const end = raw.end();
    const QChar* run = raw.begin();
    for (const QChar* at = std::find(run, end, u'\\'); at != end; at = std::find(run, end, u'\\')) {
        text.append(run, at - run);
        run = at + 1;
        if (run == end) {
            text.append(u'\\');
            break;
        }
        const QChar next = *run++;
        if (next == u'n') {
            if (lineBreaks)
                lineBreaks->append(text.size());
            text.append(kLineBreak);
        } else if (IsEscapable(next)) {
            text.append(next);
        } else {
            text.append(u'\\');
            text.append(next);
        }
    }
    if (run != end)
        text.append(run, end - run);
    return text;
}

// TrimBlanks without a copy.
void TrimInPlace(QString& text)
{
    qsizetype last = text.size();
    while (last > 0 && IsBlank(text[last - 1]))
        --last;
    qsizetype first = 0;
    while (first < last && IsBlank(text[first]))
        ++first;
    text.truncate(last);
    text.remove(0, first);
}

// A "\n" breaks the line where it stands in the text, and is white space
// inside a tag that word processors spread over lines.
GiftPlainText PlainHtml(QStringView raw)
{
    QList<qsizetype> lineBreaks;
    const QString html = Unescaped(raw, &lineBreaks);
    PlainHtmlText plain = HtmlToPlainText(html, lineBreaks);
    TrimInPlace(plain.Text);
    return {std::move(plain.Text), plain.HasPicture};
}

// FindUnescaped for signs beyond ASCII.
qsizetype FindUnescapedAnyChars(QStringView text, QStringView chars, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'\\') {
            ++at;
            continue;
        }
        for (QChar wanted : chars) {
            if (c == wanted)
                return at;
        }
    }
    return -1;
}

}  // namespace

qsizetype FindUnescaped(QStringView text, QStringView chars, qsizetype from)
{
    // The signs sought are ASCII: a mask of them answers for each character in
    // one test, and the letters of the text (Cyrillic mostly) pass at once.
    quint64 wanted[2] = {0, 0};
    for (QChar c : chars) {
        if (c.unicode() >= 0x80)
            return FindUnescapedAnyChars(text, chars, from);
        wanted[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
    }
    // The backslash is in the mask too: one test passes every other character.
    const quint64 stops[2] = {wanted[0], wanted[1] | quint64(1) << (u'\\' & 63)};
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    for (const char16_t* at = begin + std::max<qsizetype>(from, 0); at < end; ++at) {
        const char16_t c = *at;
        if (c >= 0x80 || !(stops[c >> 6] >> (c & 63) & 1))
            continue;
        if (c == u'\\') {
            if (++at == end)
                break;
            continue;
        }
        return at - begin;
    }
    return -1;
}

QStringView TakeTextFormat(QStringView text, GiftTextFormat& format)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    const QStringView rest = text.sliced(start);
    // Every format name opens with a bracket; most texts name none.
    if (rest.isEmpty() || rest.front() != u'[')
        return text;
    for (const FormatName& name : kFormatNames) {
        if (rest.startsWith(name.Name, Qt::CaseInsensitive)) {
            format = name.Format;
            return rest.sliced(name.Name.size());
        }
    }
    return text;
}

GiftPlainText PlainGiftText(QStringView raw, GiftTextFormat format)
{
    if (format == GiftTextFormat::Html)
        return PlainHtml(raw);
    QString text = Unescaped(raw);
    TrimInPlace(text);
    return {std::move(text), false};
}

QString UnescapedGiftText(QStringView raw)
{
    return Unescaped(raw);
}

}  // namespace quizmelt
