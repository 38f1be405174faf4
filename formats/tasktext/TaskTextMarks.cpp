/*
 * Computes the editor's marks for task text by running the same diagnosing block walk that
 * conversion uses. For each block, a BlockMarker records a sign mark on each answer line, an
 * underline on the image line when the image was found, and each finding, all keyed by source
 * line. Each block's marks are appended to TextMarks in ascending line order, one LineMarks per
 * line.
 */
#include "TaskTextMarks.h"

#include "SourceNormalizer.h"
#include "TaskBlockReader.h"
#include "TextPrimitives.h"

#include <algorithm>
#include <map>

namespace quizmelt {

namespace {

// Where the first line of the normalized text begins in its line of text:
// normalizing trims the blanks before it, so "   + a" there is an answer line.
qsizetype FirstLineColumn(QStringView text)
{
    // Normalizing drops the leading blanks, so the column is measured in the raw text.
    const qsizetype start = TrimBlanksView(text).data() - text.data();
    qsizetype lineStart = 0;
    LineCutter lines(text);
    // Keeps the start of the last line that begins at or before the trimmed start. For "\r\n   +
    // a", the start is 5 and that line begins at 2, giving column 3.
    for (QStringView line; lines.Next(line) && line.data() - text.data() <= start;)
        lineStart = line.data() - text.data();
    return start - lineStart;
}

// The characters that the task's kind takes as the answer's sign: an order task
// also takes the "0" of "10" and one ")" or "." after the number.
qsizetype SignLength(QStringView line, TaskKind taskKind)
{
    if (taskKind != TaskKind::Order)
        return 1;
    // A forced line break ends the sign's line in the text.
    const qsizetype marker = line.indexOf(kLineBreakMarker);
    if (marker >= 0)
        line = line.first(marker);
    // For "10) a", length becomes 2, then next is 2 and finds ")", giving 3. For "3 . b", the
    // blank is skipped and the "." at 2 gives 3.
    qsizetype length = line.startsWith(u"10") ? 2 : 1;
    qsizetype next = length;
    while (next < line.size() && IsBlank(line[next]))
        ++next;
    if (next < line.size() && (line[next] == u')' || line[next] == u'.'))
        length = next + 1;
    return length;
}

// The marks of one task block's lines.
class BlockMarker {
public:
    BlockMarker(const TaskBlockReader& reader, const TaskBlockReading& block, qsizetype firstColumn)
        : reader_(reader), block_(block), firstColumn_(firstColumn)
    {
    }

    void Mark()
    {
        const TaskBlockLayout& layout = block_.Layout;
        MarkSigns(layout);
        if (block_.Task && !block_.Task->ImagePath.isEmpty())
            LineAt(layout.QuestionCount - 1).Underline = LineUnderline::ImageFound;
        for (const Finding& finding : block_.Findings)
            MarkFinding(finding);
    }

    void MoveTo(TextMarks& marks)
    {
        for (auto& [line, lineMarks] : lines_)
            marks.Lines.push_back(std::move(lineMarks));
    }

private:
    LineMarks& MarksOf(qsizetype line)
    {
        // The map merges a sign and findings on the same source line into one entry and keeps
        // lines sorted for MoveTo.
        LineMarks& marks = lines_[line];
        marks.Line = line;
        return marks;
    }

    LineMarks& LineAt(qsizetype index) { return MarksOf(reader_.SourceLine(block_, index)); }

    void MarkSigns(const TaskBlockLayout& layout)
    {
        if (layout.Answers.isEmpty())
            return;
        // The first answer's sign fixes the kind used for sign lengths, while each mark keeps the
        // kind of its own line's sign.
        const TaskKind taskKind = KindOfSign(layout.Answers.front().front());
        for (qsizetype i = 0; i < layout.Answers.size(); ++i) {
            const qsizetype index = layout.AnswerLines[i];
            const QString& line = layout.Lines[index];
            // Only the text's very first line lost leading blanks, so only there does the sign
            // start at firstColumn_.
            const qsizetype start = block_.FirstLine + index == 0 ? firstColumn_ : 0;
            LineAt(index).Sign = SignMark{start, SignLength(line, taskKind), KindOfSign(line.front())};
        }
    }

    void MarkFinding(const Finding& finding)
    {
        LineMarks& marks = MarksOf(finding.Line);
        // Errors and the two image findings underline the line; other findings are only attached
        // to it.
        if (finding.Level == Severity::Error || finding.Kind == FindingKind::ImageNotFound
            || finding.Kind == FindingKind::ImageNotPicture)
            marks.Underline = LineUnderline::Problem;
        marks.Findings.append(finding);
    }

    const TaskBlockReader& reader_;
    const TaskBlockReading& block_;
    const qsizetype firstColumn_;
    std::map<qsizetype, LineMarks> lines_;
};

}  // namespace

TextMarks MarkTaskTextLines(QStringView text, const QString& folder)
{
    TextMarks marks;
    const NormalizedText normalized = NormalizeSourceTextWithOrigins(text);
    const QStringView trimmed = TrimBlanksView(normalized.Text);
    // A blank text yields no marks, and SplitTaskBlocks would throw on an empty one.
    if (trimmed.isEmpty())
        return marks;
    const qsizetype firstColumn = FirstLineColumn(text);
    TaskBlockReader reader(normalized, SplitTaskBlocks(trimmed), folder, true);
    for (TaskBlockReading block; reader.Next(block);) {
        BlockMarker marker(reader, block, firstColumn);
        marker.Mark();
        marker.MoveTo(marks);
    }
    return marks;
}

}  // namespace quizmelt
