/*
 * Checks that task text written for imported questions reads back to what was meant. ReadBack
 * parses the text the way the conversion does: it normalizes the text, trims blanks, splits it
 * into blocks and parses each block. ExpectReadsBackAsMeant compares each parsed task with the
 * imported one at the same position. Before comparing, WithCrLf and WithoutMarkers bring both
 * sides' line breaks to CR LF, and TypeOf predicts the task type the conversion should choose.
 */
#pragma once

// The read-back property of imported questions: the task text written for
// them converts to the same question, answers, marks and task type.

#include "ConversionDriver.h"
#include "ImportedTask.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskTextWriter.h"
#include "TextPrimitives.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace quizmelt::test {

// Brings every line break to CR LF. Each CR LF first becomes LF so it is not doubled, then a lone
// CR becomes LF, then every LF becomes CR LF: "a\rb\nc\r\n" gives "a\r\nb\r\nc\r\n".
inline QString WithCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

inline QString WithoutMarkers(const QString& text)
{
    // Each kLineBreakMarker in a parsed text becomes CR LF, so it compares equal with WithCrLf of
    // the meant text.
    return ReplaceAllExact(text, kLineBreakMarker, u"\r\n");
}

// The type that task text gives the answers, by the same rules as the conversion.
inline QString TypeOf(const ImportedTask& task)
{
    switch (task.Kind) {
    case TaskKind::Choice:
        // More than one correct answer makes a multiple choice; exactly one or none makes a single
        // choice, so answers marked +, -, + give TYPE_TASK_CHOICE_MULTIPLE.
        return std::count_if(task.Answers.begin(), task.Answers.end(),
                             [](const ImportedAnswer& a) { return a.Correct; }) > 1
                   ? QStringLiteral("TYPE_TASK_CHOICE_MULTIPLE")
                   : QStringLiteral("TYPE_TASK_CHOICE_SINGLE");
    case TaskKind::Order:
        return QStringLiteral("TYPE_TASK_CHOICE_ORDER");
    case TaskKind::Input: {
        std::int32_t value = 0;
        // Numeric entry only when every answer parses as an integer; value merely receives each
        // parse. all_of is true on an empty list, so an input task with no answers counts as
        // numeric.
        return std::all_of(task.Answers.begin(), task.Answers.end(),
                           [&](const ImportedAnswer& a) { return ParseInt(a.Text, value); })
                   ? QStringLiteral("TYPE_TASK_ENTER_NUM")
                   : QStringLiteral("TYPE_TASK_ENTER_TEXT");
    }
    }
    // Reached only for a Kind outside the three handled cases.
    return QString();
}

// The tasks that converting the text would write, parsed as the conversion parses them.
inline QList<TParsedTask> ReadBack(const QString& text, const QString& folder)
{
    QList<TParsedTask> tasks;
    // Normalizing comes first so that trimming and splitting see the text as the conversion sees
    // it; a text of blanks only gives no tasks.
    const QString normalized = NormalizeSourceText(text);
    const QStringView trimmed = TrimBlanksView(normalized);
    if (trimmed.isEmpty())
        return tasks;
    const QList<QStringView> blocks = SplitTaskBlocks(trimmed);
    // A "-" block is skipped only when it is the first block, which is found by comparing its
    // start pointer; a "-" block later in the text still goes to the parser.
    for (QStringView block : blocks) {
        // The line that lets a first question begin with an answer sign.
        if (block == u"-" && block.data() == blocks.front().data())
            continue;
        std::optional<TParsedTask> task = ParseTaskBlock(block, folder);
        // A block the parser rejects is recorded as a failure, but the loop goes on, so every such
        // block is reported in one run.
        if (!task) {
            ADD_FAILURE() << "a block without a task: " << block.toString().toStdString();
            continue;
        }
        tasks.append(*task);
    }
    return tasks;
}

// Holds the read-back property: every written question comes back as meant.
inline void ExpectReadsBackAsMeant(const QList<ImportedTask>& written, const TaskText& text,
                            const QString& folder)
{
    // The writer must have recorded exactly as many line origins as the text holds CR LF pairs.
    EXPECT_EQ(text.LineOrigins.size(), text.Text.count(QStringLiteral("\r\n")));
    const QList<TParsedTask> read = ReadBack(text.Text, folder);
    // ASSERT ends the check on a count mismatch; otherwise read[t] below would index past its end.
    ASSERT_EQ(read.size(), written.size()) << text.Text.toStdString();
    for (qsizetype t = 0; t < written.size(); ++t) {
        const ImportedTask& meant = written[t];
        const TParsedTask& got = read[t];
        SCOPED_TRACE("task " + std::to_string(t) + " of:\n" + text.Text.toStdString());
        EXPECT_EQ(WithoutMarkers(got.Question), WithCrLf(meant.Question));
        EXPECT_EQ(got.Kind, meant.Kind);
        EXPECT_EQ(got.TaskType, TypeOf(meant));
        // Only the presence of an image must match. The read path may be built from folder, so it
        // only has to end with the meant path, blanks trimmed.
        EXPECT_EQ(got.ImagePath.isEmpty(), meant.ImagePath.isEmpty());
        if (!meant.ImagePath.isEmpty()) {
            EXPECT_TRUE(got.ImagePath.endsWith(meant.ImagePath.trimmed())) << got.ImagePath.toStdString();
        }
        // ASSERT here, because got.Answers[a] is indexed by the meant count.
        ASSERT_EQ(got.Answers.size(), meant.Answers.size());
        for (qsizetype a = 0; a < meant.Answers.size(); ++a) {
            SCOPED_TRACE("answer " + std::to_string(a));
            const ImportedAnswer& want = meant.Answers[a];
            const TParsedAnswer& answer = got.Answers[a];
            // The fields compared follow the meant kind: text and mark for choice, text and place
            // for order, value and, when present, caption for input.
            switch (meant.Kind) {
            case TaskKind::Choice:
                EXPECT_EQ(WithoutMarkers(answer.AnswerText), WithCrLf(want.Text));
                EXPECT_EQ(answer.Correct, want.Correct);
                break;
            case TaskKind::Order:
                EXPECT_EQ(WithoutMarkers(answer.AnswerText), WithCrLf(want.Text));
                EXPECT_EQ(answer.Place, want.Place);
                break;
            case TaskKind::Input:
                EXPECT_EQ(WithoutMarkers(answer.ValueText), WithCrLf(want.Text));
                EXPECT_EQ(answer.HasCaption, want.HasCaption);
                if (want.HasCaption) {
                    EXPECT_EQ(WithoutMarkers(answer.CaptionText), WithCrLf(want.Caption));
                }
                break;
            }
        }
    }
}

}  // namespace quizmelt::test
