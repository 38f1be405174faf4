/*
 * Converts each parsed task block into a Question and hands it to a QuestionSink between Begin and
 * End. The kind comes from the task type string. Question and answer texts have forced-break
 * markers and CR LF turned into LF. Answers fill Choices, Items or Fields according to the task's
 * kind.
 */
#include "TaskTextReader.h"

#include "TaskBlockReader.h"
#include "TextPrimitives.h"

namespace quizmelt {

namespace {

// Forced line breaks and the line breaks that join question lines are line
// breaks of the question alike.
QString Lines(const QString& text)
{
    // Markers become LF first, then CR LF pairs; the contains check skips the second pass when no
    // CR is present.
    QString lines = ReplaceAllExact(text, kLineBreakMarker, u"\n");
    if (lines.contains(u'\r'))
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

QuestionKind KindOfType(QStringView type)
{
    if (type == u"TYPE_TASK_CHOICE_MULTIPLE")
        return QuestionKind::MultipleChoice;
    if (type == u"TYPE_TASK_CHOICE_ORDER")
        return QuestionKind::Order;
    if (type == u"TYPE_TASK_ENTER_NUM")
        return QuestionKind::NumericInput;
    if (type == u"TYPE_TASK_ENTER_TEXT")
        return QuestionKind::TextInput;
    // Any other type string, the single-choice type among them, falls back to SingleChoice.
    return QuestionKind::SingleChoice;
}

}  // namespace

Question QuestionOfTask(const TParsedTask& task)
{
    Question question;
    question.Kind = KindOfType(task.TaskType);
    question.Text = Lines(task.Question);
    question.Image.Path = task.ImagePath;
    question.Image.Name = PathFileName(task.ImagePath);
    switch (task.Kind) {
    case TaskKind::Choice:
        question.Choices.reserve(task.Answers.size());
        for (const TParsedAnswer& answer : task.Answers)
            question.Choices.append({Lines(answer.AnswerText), answer.Correct, std::nullopt});
        break;
    case TaskKind::Order:
        question.Items.reserve(task.Answers.size());
        for (const TParsedAnswer& answer : task.Answers)
            question.Items.append({Lines(answer.AnswerText),
                                   answer.Place > 0 ? std::optional<int>(answer.Place) : std::nullopt});
        break;
    case TaskKind::Input:
        question.Fields.reserve(task.Answers.size());
        for (const TParsedAnswer& answer : task.Answers)
            question.Fields.append({answer.HasCaption ? std::optional<QString>(Lines(answer.CaptionText))
                                                      : std::nullopt,
                                    {Lines(answer.ValueText)}});
        break;
    }
    return question;
}

void ReadTaskText(const NormalizedText& normalized, const QString& folder, const QString& title,
                  QuestionSink& sink, QList<Finding>* findings)
{
    TaskBlockReader reader(normalized, SplitTaskBlocks(TrimBlanksView(normalized.Text)), folder,
                           findings != nullptr);
    sink.Begin(title);
    qsizetype number = 0;
    for (TaskBlockReading block; reader.Next(block);) {
        // Every block counts, even one without a task, so a task in the third block is number 3
        // even when the second block held none.
        ++number;
        if (findings)
            findings->append(block.Findings);
        if (!block.Task)
            continue;
        Question question = QuestionOfTask(*block.Task);
        question.Number = number;
        // The source line is set only when diagnosing, that is, when findings were asked for.
        if (findings)
            question.Line = reader.SourceLine(block, 0);
        sink.Add(std::move(question));
    }
    sink.End();
}

}  // namespace quizmelt
