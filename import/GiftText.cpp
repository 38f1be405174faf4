/*
 * Turns GIFT text into the text the conversion shows. FindUnescaped finds syntax characters while
 * stepping over backslash escapes, and TakeTextFormat removes a leading format marker.
 * PlainGiftText and UnescapedGiftText both resolve escapes and split the text at "\n" escapes into
 * pieces that are joined again with CR LF. For HTML text, PlainGiftText first passes each piece
 * through HtmlToPlainText and records whether any piece shows a picture.
 */
#include "GiftText.h"

#include "HtmlText.h"

#include "conversion/TextPrimitives.h"

#include <QStringList>

namespace quizmelt {

namespace {

constexpr QStringView kEscapable = u"~=#{}:\\";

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

// The pieces of raw between its "\n" escapes, every other escape resolved.
QStringList UnescapedPieces(QStringView raw)
{
    QStringList pieces;
    QString piece;
    piece.reserve(raw.size());
    for (qsizetype at = 0; at < raw.size(); ++at) {
        const QChar c = raw[at];
        // A backslash that is the text's last character stays as itself. Otherwise the backslash
        // and the character after it are used up together.
        if (c != u'\\' || at + 1 == raw.size()) {
            piece.append(c);
            continue;
        }
        const QChar next = raw[++at];
        if (next == u'n') {
            pieces.append(std::move(piece));
            piece = QString();
        } else if (kEscapable.contains(next)) {
            piece.append(next);
        } else {
            piece.append(c);
            piece.append(next);
        }
    }
    pieces.append(std::move(piece));
    return pieces;
}

GiftPlainText PlainHtml(const QStringList& pieces)
{
    GiftPlainText plain;
    QStringList lines;
    for (const QString& piece : pieces) {
        PlainHtmlText html = HtmlToPlainText(piece);
        // If any one piece holds an image, the whole text is marked as having a picture.
        plain.HasPicture = plain.HasPicture || html.HasPicture;
        // Each piece is trimmed on its own, so blanks next to a "\n" escape vanish on both sides
        // of the line break.
        lines.append(TrimBlanks(html.Text));
    }
    plain.Text = TrimBlanks(lines.join(u"\r\n"));
    return plain;
}

}  // namespace

qsizetype FindUnescaped(QStringView text, QStringView chars, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar c = text[at];
        // The escaped character is skipped, so the "{" in "\{" is never found. A backslash at the
        // very end only ends the loop.
        if (c == u'\\')
            ++at;
        else if (chars.contains(c))
            return at;
    }
    return -1;
}

QStringView TakeTextFormat(QStringView text, GiftTextFormat& format)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    // Blanks before a marker are dropped together with it.
    const QStringView rest = text.sliced(start);
    for (const FormatName& name : kFormatNames) {
        // Case is ignored, so "[HTML]" counts as HTML.
        if (rest.startsWith(name.Name, Qt::CaseInsensitive)) {
            format = name.Format;
            return rest.sliced(name.Name.size());
        }
    }
    // When no marker matches, the text comes back whole, leading blanks included, and format is
    // left as it was.
    return text;
}

GiftPlainText PlainGiftText(QStringView raw, GiftTextFormat format)
{
    const QStringList pieces = UnescapedPieces(raw);
    if (format == GiftTextFormat::Html)
        return PlainHtml(pieces);
    return {TrimBlanks(pieces.join(u"\r\n")), false};
}

QString UnescapedGiftText(QStringView raw)
{
    return UnescapedPieces(raw).join(u"\r\n");
}

}  // namespace quizmelt
