#pragma once

// The read-back property of imported questions: the task text written for
// them converts to the same question, answers, marks and task type.

#include "Question.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskBlockReader.h"
#include "TaskTextWriter.h"
#include "TextPrimitives.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace quizmelt::test {

inline QString WithCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

inline QString WithoutMarkers(const QString& text)
{
    return ReplaceAllExact(text, kLineBreakMarker, u"\r\n");
}

// The type that task text gives the answers, by the same rules as the conversion.
inline QString TypeOf(const Question& task)
{
    switch (task.Answers()) {
    case AnswerKind::Choice:
        return std::count_if(task.Choices.begin(), task.Choices.end(), [](const Choice& c) { return c.Right; }) > 1
                   ? QStringLiteral("TYPE_TASK_CHOICE_MULTIPLE")
                   : QStringLiteral("TYPE_TASK_CHOICE_SINGLE");
    case AnswerKind::Order:
        return QStringLiteral("TYPE_TASK_CHOICE_ORDER");
    case AnswerKind::Input: {
        std::int32_t value = 0;
        return std::all_of(task.Fields.begin(), task.Fields.end(),
                           [&](const InputField& f) { return ParseInt(f.Accepted.front(), value); })
                   ? QStringLiteral("TYPE_TASK_ENTER_NUM")
                   : QStringLiteral("TYPE_TASK_ENTER_TEXT");
    }
    }
    return QString();
}

// Task text written for questions, and the questions as written.
struct WrittenTasks {
    QString Text;
    QList<Question> Written;
};

// Writes the questions as task text, what is left out added to findings.
inline WrittenTasks WriteForReadBack(const QList<Question>& questions, QList<Finding>& findings,
                                     const QString& folder = QString())
{
    WrittenTasks written;
    TaskTextWriter writer(folder, nullptr, findings);
    writer.KeepWritten(&written.Written);
    writer.Begin(QString());
    for (const Question& question : questions)
        writer.Add(question);
    writer.End();
    SortByLine(findings);
    written.Text = writer.TakeText();
    return written;
}

// The tasks that converting the text would write, parsed as the conversion parses them.
inline QList<TParsedTask> ReadBack(const QString& text, const QString& folder)
{
    QList<TParsedTask> tasks;
    const QString normalized = NormalizeSourceText(text);
    const QStringView trimmed = TrimBlanksView(normalized);
    if (trimmed.isEmpty())
        return tasks;
    const QList<QStringView> blocks = SplitTaskBlocks(trimmed);
    for (QStringView block : blocks) {
        // The line that lets a first question begin with an answer sign.
        if (block == u"-" && block.data() == blocks.front().data())
            continue;
        std::optional<TParsedTask> task = ParseTaskBlock(block, folder);
        if (!task) {
            ADD_FAILURE() << "a block without a task: " << block.toString().toStdString();
            continue;
        }
        tasks.append(*task);
    }
    return tasks;
}

// Holds the read-back property: every written question comes back as meant.
inline void ExpectReadsBackAsMeant(const WrittenTasks& text, const QString& folder)
{
    const QList<Question>& written = text.Written;
    const QList<TParsedTask> read = ReadBack(text.Text, folder);
    ASSERT_EQ(read.size(), written.size()) << text.Text.toStdString();
    for (qsizetype t = 0; t < written.size(); ++t) {
        const Question& meant = written[t];
        const TParsedTask& got = read[t];
        SCOPED_TRACE("task " + std::to_string(t) + " of:\n" + text.Text.toStdString());
        EXPECT_EQ(WithoutMarkers(got.Question), WithCrLf(meant.Text));
        EXPECT_EQ(got.Kind, meant.Answers());
        EXPECT_EQ(got.TaskType, TypeOf(meant));
        EXPECT_EQ(got.ImagePath.isEmpty(), meant.Image.Path.isEmpty());
        if (!meant.Image.Path.isEmpty()) {
            EXPECT_TRUE(got.ImagePath.endsWith(meant.Image.Path.trimmed())) << got.ImagePath.toStdString();
        }
        ASSERT_EQ(got.Answers.size(), meant.AnswerCount());
        for (qsizetype a = 0; a < meant.AnswerCount(); ++a) {
            SCOPED_TRACE("answer " + std::to_string(a));
            const TParsedAnswer& answer = got.Answers[a];
            switch (meant.Answers()) {
            case AnswerKind::Choice:
                EXPECT_EQ(WithoutMarkers(answer.AnswerText), WithCrLf(meant.Choices[a].Text));
                EXPECT_EQ(answer.Correct, meant.Choices[a].Right);
                break;
            case AnswerKind::Order:
                EXPECT_EQ(WithoutMarkers(answer.AnswerText), WithCrLf(meant.Items[a].Text));
                EXPECT_EQ(answer.Place, meant.Items[a].Place.value_or(-1));
                break;
            case AnswerKind::Input: {
                const InputField& field = meant.Fields[a];
                EXPECT_EQ(WithoutMarkers(answer.ValueText), WithCrLf(field.Accepted.front()));
                EXPECT_EQ(answer.HasCaption, field.Caption.has_value());
                if (field.Caption) {
                    EXPECT_EQ(WithoutMarkers(answer.CaptionText), WithCrLf(*field.Caption));
                }
                break;
            }
            }
        }
    }
}

}  // namespace quizmelt::test
