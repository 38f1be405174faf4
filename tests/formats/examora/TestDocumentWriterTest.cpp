// The test document written as it goes: the same bytes as the whole document
// built in memory, a task in the file as soon as it is settled, nothing of a
// dropped question.

#include "WrittenQuestions.h"

#include "TaskElementWriter.h"
#include "XmlDocument.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

const QString kTasks = QStringLiteral(
    "What is 2 + 2?\r\n+4\r\n-5\r\n\r\n"
    "Order them\r\n1)a\r\n2)b\r\n3)c\r\n\r\n"
    "Capital of France\r\n=Paris\r\n=paris\r\n\r\n"
    "Line one\\nline two & <three>\r\n+yes\r\n+no\r\n-maybe\r\n");

// The whole document built as nodes and saved at once.
QByteArray BuiltWhole(const QList<Question>& questions, QList<Finding>& findings)
{
    auto document = BuildTestDocument(QStringLiteral("bank & co"));
    TsdElement* tasks = TaskListOf(*document);
    for (const Question& question : questions) {
        TsdElement* task = tasks->NodeNew("Task");
        if (!FillTaskElement(question, task, findings))
            task->Delete();
    }
    return document->SaveToBytes();
}

TEST(TestDocumentWriter, WritesEachTaskAsItIsSettledWithTheBytesOfTheWholeDocument)
{
    const test::PinnedSeams seams;
    QList<Question> five = test::QuestionsOfTaskText(kTasks, QString());
    ASSERT_EQ(five.size(), 4);
    Question unanswered;  // which the document cannot hold
    unanswered.Text = QStringLiteral("A question without answers");
    five.insert(1, unanswered);
    QList<Question> questions;
    for (int i = 0; i < 500; ++i)
        questions.append(five);

    QList<Finding> builtFindings;
    const QByteArray whole = BuiltWhole(questions, builtFindings);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<Finding> findings;
    TestDocumentWriter writer(buffer, findings);
    writer.Begin(QStringLiteral("bank & co"));
    for (const Question& question : questions)
        writer.Add(question);
    // Before End, all but the last stretch of the document is written out.
    const QByteArray before = buffer.data();
    EXPECT_TRUE(whole.startsWith(before));
    EXPECT_GT(before.size(), whole.size() - (1 << 17));
    writer.End();

    EXPECT_EQ(buffer.data(), whole);
    EXPECT_EQ(writer.TaskCount(), 2000);
    EXPECT_EQ(findings.size(), builtFindings.size());
}

TEST(TestDocumentWriter, WritesABankWithoutTasksAsTheEmptyDocument)
{
    const test::PinnedSeams seams;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<Finding> findings;
    TestDocumentWriter writer(buffer, findings);
    writer.Begin(QStringLiteral("empty"));
    Question unanswered;
    unanswered.Text = QStringLiteral("A question without answers");
    writer.Add(unanswered);
    writer.End();
    EXPECT_EQ(buffer.data(), BuildTestDocument(QStringLiteral("empty"))->SaveToBytes());
    EXPECT_EQ(writer.TaskCount(), 0);
}

}  // namespace
}  // namespace quizmelt
