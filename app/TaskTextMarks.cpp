#include "TaskTextMarks.h"

#include "conversion/SourceNormalizer.h"
#include "conversion/TaskBlocks.h"
#include "conversion/TextPrimitives.h"

#include <algorithm>
#include <map>

namespace quizmelt {

namespace {

// Where the first line of the normalised text begins in its line of text:
// normalising trims the blanks before it, so "   + a" there is an answer line.
qsizetype FirstLineColumn(QStringView text)
{
    const qsizetype start = TrimBlanksView(text).data() - text.data();
    qsizetype lineStart = start;
    while (lineStart > 0 && text[lineStart - 1] != u'\r' && text[lineStart - 1] != u'\n')
        --lineStart;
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
    qsizetype length = line.startsWith(u"10") ? 2 : 1;
    qsizetype next = length;
    while (next < line.size() && IsBlank(line[next]))
        ++next;
    if (next < line.size() && (line[next] == u')' || line[next] == u'.'))
        length = next + 1;
    return length;
}

// The lines of one task block, by their index in the normalised text.
class BlockMarker {
public:
    BlockMarker(const TNormalisedText& normalised, qsizetype firstLine, qsizetype firstColumn)
        : origins_(normalised.LineOrigins), firstLine_(firstLine), firstColumn_(firstColumn)
    {
    }

    void Mark(QStringView block, const QString& folder)
    {
        const TTaskBlockLayout layout = LayOutTaskBlock(block);
        const std::optional<TParsedTask> task = ParseTaskLayout(layout, folder);
        MarkSigns(layout);
        if (task && !task->ImagePath.isEmpty())
            LineAt(layout.QuestionCount - 1).Underline = LineUnderline::ImageFound;
        for (const TFinding& finding : DiagnoseTaskLayout(layout, task))
            MarkFinding(finding);
    }

    void MoveTo(TTextMarks& marks)
    {
        for (auto& [line, lineMarks] : lines_)
            marks.Lines.push_back(std::move(lineMarks));
    }

private:
    TLineMarks& LineAt(qsizetype index)
    {
        const qsizetype line = origins_[firstLine_ + index];
        TLineMarks& marks = lines_[line];
        marks.Line = line;
        return marks;
    }

    void MarkSigns(const TTaskBlockLayout& layout)
    {
        if (layout.Answers.isEmpty())
            return;
        const TaskKind taskKind = KindOfSign(layout.Answers.front().front());
        for (qsizetype i = 0; i < layout.Answers.size(); ++i) {
            const qsizetype index = layout.AnswerLines[i];
            const QString& line = layout.Lines[index];
            const qsizetype start = firstLine_ + index == 0 ? firstColumn_ : 0;
            LineAt(index).Sign = TSignMark{start, SignLength(line, taskKind), KindOfSign(line.front())};
        }
    }

    void MarkFinding(TFinding finding)
    {
        TLineMarks& marks = LineAt(finding.Line);
        if (finding.Level == Severity::Error || finding.Kind == FindingKind::ImageNotFound
            || finding.Kind == FindingKind::ImageNotPicture)
            marks.Underline = LineUnderline::Problem;
        finding.Line = marks.Line;
        marks.Findings.append(std::move(finding));
    }

    const QList<qsizetype>& origins_;
    const qsizetype firstLine_;
    const qsizetype firstColumn_;
    std::map<qsizetype, TLineMarks> lines_;
};

// The number of lines before position within text, whose every line ends with CR LF.
qsizetype LinesBefore(QStringView text, const QChar* position)
{
    return text.first(position - text.data()).count(u'\n');
}

}  // namespace

const TLineMarks* TTextMarks::Find(qsizetype line) const
{
    const auto found = std::lower_bound(Lines.begin(), Lines.end(), line,
                                        [](const TLineMarks& m, qsizetype l) { return m.Line < l; });
    return found != Lines.end() && found->Line == line ? &*found : nullptr;
}

TTextMarks MarkTaskText(QStringView text, const QString& folder)
{
    TTextMarks marks;
    const TNormalisedText normalised = NormalizeSourceTextWithOrigins(text);
    const QStringView trimmed = TrimBlanksView(normalised.Text);
    if (trimmed.isEmpty())
        return marks;
    const qsizetype firstColumn = FirstLineColumn(text);
    qsizetype firstLine = 0;
    QStringView counted(normalised.Text);
    for (QStringView block : SplitTaskBlocks(trimmed)) {
        // Counted from the end of the previous block on, so the walk stays linear.
        firstLine += LinesBefore(counted, block.data());
        counted = counted.sliced(block.data() - counted.data());
        BlockMarker marker(normalised, firstLine, firstColumn);
        marker.Mark(block, folder);
        marker.MoveTo(marks);
    }
    return marks;
}

}  // namespace quizmelt
