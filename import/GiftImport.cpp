/*
 * Imports GIFT text as tasks. Blank lines end a question, while comment and category lines are
 * dropped without ending it. Each question is laid out, its answer block read, and the result made
 * into a task. Any step that fails, as well as descriptions, essays and matching questions, leaves
 * a finding at the question's first line instead of a task.
 */
#include "GiftImport.h"

#include "GiftAnswerBlock.h"
#include "GiftFindings.h"
#include "GiftQuestion.h"
#include "GiftTask.h"
#include "ImportedTask.h"

#include "TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kComment = u"//";
constexpr QStringView kCategory = u"$CATEGORY:";

// Leading blanks are ignored, and $CATEGORY: matches in any case.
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

// Checks run in order: layout problem, no block, block problem, then skipped kind. MakeGiftTask
// may still add findings and give no task.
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
        // Line() above 0 means lines were gathered, so runs of blank lines import nothing.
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
    // The last question needs no blank line after it.
    finishQuestion();
    return imported;
}

}  // namespace quizmelt
