#include "GiftImport.h"

#include "GiftAnswerBlock.h"
#include "GiftFindings.h"
#include "GiftQuestionLayout.h"
#include "GiftTask.h"
#include "ImportLines.h"

#include "conversion/TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kComment = u"//";
constexpr QStringView kCategory = u"$CATEGORY:";
constexpr QStringView kLineBreak = u"\r\n";

// The lines of one question joined by CR LF: a view of the file while they
// follow each other there with CR LF between them, a text of its own once a
// dropped line or another line break stands between two of them.
class GiftQuestionText {
public:
    qsizetype Line() const { return line_; }
    QStringView Text() const { return copied_ ? QStringView(text_) : view_; }

    void Add(const ImportLine& line)
    {
        if (line_ == 0) {
            line_ = line.Number;
            view_ = line.Text;
        } else if (copied_) {
            text_.append(kLineBreak);
            text_.append(line.Text);
        } else if (FollowsWithLineBreak(line.Text)) {
            view_ = QStringView(view_.data(), line.Text.data() + line.Text.size());
        } else {
            text_.reserve(view_.size() + kLineBreak.size() + line.Text.size());
            text_.append(view_);
            text_.append(kLineBreak);
            text_.append(line.Text);
            copied_ = true;
        }
    }

    void Clear()
    {
        line_ = 0;
        view_ = QStringView();
        text_.clear();
        copied_ = false;
    }

private:
    bool FollowsWithLineBreak(QStringView next) const
    {
        const QChar* const end = view_.data() + view_.size();
        return next.data() == end + kLineBreak.size() && QStringView(end, kLineBreak.size()) == kLineBreak;
    }

    qsizetype line_ = 0;  // the first line of the question in the file; 0 before it
    QStringView view_;
    QString text_;
    bool copied_ = false;
};

bool IsDroppedLine(QStringView line)
{
    const QStringView text = TrimBlanksView(line);
    return text.startsWith(kComment) || text.startsWith(kCategory, Qt::CaseInsensitive);
}

std::optional<GiftProblem> SkippedKind(GiftBlockKind kind)
{
    if (kind == GiftBlockKind::Essay)
        return GiftProblem::EssaySkipped;
    if (kind == GiftBlockKind::Matching)
        return GiftProblem::MatchingSkipped;
    return std::nullopt;
}

void ImportQuestion(const GiftQuestionText& question, ImportedTasks& imported)
{
    const qsizetype line = question.Line();
    const GiftQuestionLayout layout = LayOutGiftQuestion(question.Text());
    if (layout.Problem) {
        imported.Findings.append(GiftFinding(line, *layout.Problem));
        return;
    }
    if (!layout.HasBlock) {
        imported.Findings.append(GiftFinding(line, GiftProblem::DescriptionSkipped));
        return;
    }
    const GiftBlock block = ReadGiftBlock(layout.Inner);
    if (block.Problem) {
        const QStringList arguments =
            block.ProblemArgument.isEmpty() ? QStringList() : QStringList{block.ProblemArgument};
        imported.Findings.append(GiftFinding(line, *block.Problem, arguments));
        return;
    }
    if (const std::optional<GiftProblem> skipped = SkippedKind(block.Kind)) {
        imported.Findings.append(GiftFinding(line, *skipped));
        return;
    }
    if (std::optional<ImportedTask> task = MakeGiftTask(layout, block, line, imported.Findings))
        imported.Tasks.append(std::move(*task));
}

}  // namespace

ImportedTasks ImportGift(QStringView text)
{
    ImportedTasks imported;
    GiftQuestionText question;
    const auto finishQuestion = [&] {
        if (question.Line() > 0)
            ImportQuestion(question, imported);
        question.Clear();
    };
    ImportLineReader lines(text);
    for (ImportLine line; lines.Next(line);) {
        if (IsBlankText(line.Text))
            finishQuestion();
        else if (!IsDroppedLine(line.Text))
            question.Add(line);
    }
    finishQuestion();
    return imported;
}

}  // namespace quizmelt
