#include "SourceNormalizer.h"

#include "TextPrimitives.h"

namespace quizmelt {

namespace {

void BlankQuestionMarkLines(QList<QString>& lines)
{
    for (QString& line : lines) {
        if (TrimBlanksView(line) == u"?")
            line = QStringLiteral(" ");
    }
}

// Between the first and the last line, a blank line that follows a blank line
// goes, and any other blank line is emptied. The first and the last line stay
// as they are. One pass, so a million blank lines cost no more than a million others.
void CollapseBlankLines(QList<QString>& lines)
{
    if (lines.size() < 3)
        return;
    QString last = std::move(lines.back());
    qsizetype kept = 1;
    bool previousBlank = IsBlankText(lines[0]);
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const bool blank = IsBlankText(lines[i]);
        if (blank && previousBlank)
            continue;
        if (blank)
            lines[kept] = QString();
        else if (kept != i)
            lines[kept] = std::move(lines[i]);
        ++kept;
        previousBlank = blank;
    }
    lines.resize(kept);
    lines.append(std::move(last));
}

}  // namespace

TStringList NormalizeSourceText(QStringView text)
{
    TStringList list;
    list.SetText(TrimBlanks(text));
    const QString withMarkers = ReplaceAllExact(list.Text(), u"\\\\\r\n", kLineBreakMarker);
    list.SetText(withMarkers);
    BlankQuestionMarkLines(list.Lines());
    CollapseBlankLines(list.Lines());
    return list;
}

}  // namespace quizmelt
