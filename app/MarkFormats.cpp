/*
 * Turns the marks the conversion left on one editor line into display formats for that line. The
 * answer sign is recoloured by its task kind. The line's non-blank span is underlined: plainly for
 * a found image, wavy in the problem colour otherwise. MarkFormats builds one range per mark, and
 * UnderlineOf works out where the trimmed text sits inside the line.
 */
#include "MarkFormats.h"

#include "TextPrimitives.h"

#include <QTextCharFormat>

#include <algorithm>

namespace quizmelt {

QColor SignColour(TaskKind kind)
{
    switch (kind) {
    case TaskKind::Choice: return QColor(0x1a, 0x5f, 0xb4);  // blue
    case TaskKind::Order: return QColor(0xa8, 0x4b, 0x00);   // brown-orange
    case TaskKind::Input: return QColor(0x1e, 0x7a, 0x34);   // green
    }
    return QColor();
}

QColor ProblemColour()
{
    return QColor(0xe0, 0x1b, 0x24);
}

namespace {

QTextLayout::FormatRange UnderlineOf(LineUnderline underline, QStringView lineText)
{
    const QStringView text = TrimBlanksView(lineText);
    QTextLayout::FormatRange range;
    // The offset comes from the two views' pointers: for "  + a " the trimmed view starts two
    // characters in, giving start 2 and length 3.
    range.start = int(text.data() - lineText.data());
    range.length = int(text.size());
    if (underline == LineUnderline::ImageFound) {
        range.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    } else {
        range.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        range.format.setUnderlineColor(ProblemColour());
    }
    return range;
}

}  // namespace

QList<QTextLayout::FormatRange> MarkFormats(const TLineMarks& marks, QStringView lineText)
{
    QList<QTextLayout::FormatRange> formats;
    // A sign starting at or past the end of the line's text is dropped, and one running past the
    // end is cut: Start 3 and Length 3 on a 4-character line give length 1.
    if (marks.Sign && marks.Sign->Start < lineText.size()) {
        QTextLayout::FormatRange sign;
        sign.start = int(marks.Sign->Start);
        sign.length = int(std::min(marks.Sign->Length, lineText.size() - marks.Sign->Start));
        sign.format.setForeground(SignColour(marks.Sign->Kind));
        formats.append(sign);
    }
    // A blank line has no non-blank span, so it gets no underline.
    if (marks.Underline != LineUnderline::None && !IsBlankText(lineText))
        formats.append(UnderlineOf(marks.Underline, lineText));
    return formats;
}

}  // namespace quizmelt
