/*
 * Reads a whole GIFT text and turns its questions into tasks for the sink. ReadGift calls
 * sink.Begin once, with the category title or the given title. It collects non-blank lines into a
 * GiftQuestionText and hands each question to ImportQuestion at a blank line. ImportQuestion
 * checks, in turn, the layout's problem, a missing block, the block's problem and an unsupported
 * kind; each of these ends the question with one finding before MakeGiftTask is reached. sink.End
 * follows the last question.
 */
#include "GiftImport.h"

#include "GiftAnswerBlock.h"
#include "GiftFindings.h"
#include "GiftQuestion.h"
#include "GiftTask.h"

#include "CategoryTitle.h"
#include "TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kComment = u"//";
constexpr QStringView kCategory = u"$CATEGORY:";

bool IsDroppedLine(QStringView line)
{
    const QStringView text = TrimBlanksView(line);
    // The line is trimmed first, so indented comments are dropped too; the category marker matches
    // in any case.
    return text.startsWith(kComment) || text.startsWith(kCategory, Qt::CaseInsensitive);
}

std::optional<GiftProblem> SkippedKind(GiftBlockKind kind)
{
    // An empty block "{}" reads as an Essay, so it is skipped here.
    if (kind == GiftBlockKind::Essay)
        return GiftProblem::EssaySkipped;
    if (kind == GiftBlockKind::Matching)
        return GiftProblem::MatchingSkipped;
    return std::nullopt;
}

void ImportQuestion(const GiftQuestionText& question, qsizetype number, QuestionSink& sink,
                    QList<Finding>& findings)
{
    const qsizetype line = question.Line();
    const GiftQuestionLayout layout = LayOutGiftQuestion(question.Text());
    if (layout.Problem) {
        findings.append(GiftFinding(line, *layout.Problem));
        return;
    }
    // A question without braces is a description and has nothing to import.
    if (!layout.HasBlock) {
        findings.append(GiftFinding(line, GiftProblem::DescriptionSkipped));
        return;
    }
    const GiftBlock block = ReadGiftBlock(layout.Inner);
    if (block.Problem) {
        // An argument is passed only when the block set one; problems without a placeholder get
        // none.
        const QStringList arguments =
            block.ProblemArgument.isEmpty() ? QStringList() : QStringList{block.ProblemArgument};
        findings.append(GiftFinding(line, *block.Problem, arguments));
        return;
    }
    if (const std::optional<GiftProblem> skipped = SkippedKind(block.Kind)) {
        findings.append(GiftFinding(line, *skipped));
        return;
    }
    // MakeGiftTask can still reject the question after adding its own findings.
    if (std::optional<Question> task = MakeGiftTask(layout, block, line, findings)) {
        task->Line = line;
        // number counts every non-empty question, including skipped ones, so a task keeps its
        // position in the file.
        task->Number = number;
        sink.Add(std::move(*task));
    }
}

// The title the first "$CATEGORY:" line names; empty when there is none or
// it names no category of the bank's own.
QString CategoryTitle(QStringView text)
{
    for (qsizetype at = text.indexOf(kCategory, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(kCategory, at + 1, Qt::CaseInsensitive)) {
        qsizetype start = at;
        // Walks back over blanks that are not line ends, to see whether the marker begins its
        // line.
        while (start > 0 && IsBlank(text[start - 1]) && text[start - 1] != u'\n' && text[start - 1] != u'\r')
            --start;
        // A marker that follows other text on its line, as in "x $CATEGORY:y", does not name a
        // category.
        if (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r')
            continue;
        qsizetype end = at + kCategory.size();
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        // Everything after the marker up to the line's end is the category path.
        return TitleOfCategoryPath(text.sliced(at + kCategory.size(), end - at - kCategory.size()));
    }
    return QString();
}

}  // namespace

void ReadGift(QStringView text, const QString& title, QuestionSink& sink, QList<Finding>& findings)
{
    const QString category = CategoryTitle(text);
    sink.Begin(category.isEmpty() ? title : category);
    GiftQuestionText question;
    qsizetype number = 0;
    const auto finishQuestion = [&] {
        // Line() 0 means no line was collected, so a run of blank lines makes no empty questions.
        if (question.Line() > 0)
            ImportQuestion(question, ++number, sink, findings);
        question.Clear();
    };
    NumberedLines lines(text);
    for (NumberedLine line; lines.Next(line);) {
        if (IsBlankText(line.Text))
            finishQuestion();
        else if (!IsDroppedLine(line.Text))
            question.Add(line);
    }
    // Imports the last question, which may not be followed by a blank line.
    finishQuestion();
    sink.End();
}

}  // namespace quizmelt
