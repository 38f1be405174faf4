// Questions written as Aiken: the golden bank byte for byte, everything but
// single choice left out with a warning, line breaks joined, and random task
// texts read back by our Aiken reader as the same questions.

#include "TestSupport.h"

#include "AikenImport.h"
#include "AikenWriter.h"
#include "QuestionsText.h"
#include "WriterText.h"
#include "WrittenQuestions.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;
using test::WrittenFile;

// Tests AikenWriter in three ways: against a golden bank, against a table of single questions, and
// by a random round trip. Write produces the written bytes in memory together with the warnings.
// Each warning-free question from random task text is read back with ReadAiken and compared with
// Carried, the part of it that Aiken can hold. Both Carried and WithoutLine zero Line and Number,
// so the place of a question in either text does not affect the comparison.
WrittenFile Write(const QList<Question>& questions)
{
    return test::WriteInMemory<AikenWriter>(questions);
}

test::Imported ReadBack(const QByteArray& aiken)
{
    // The written bytes are decoded as UTF-8 and read under the name "bank".
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) {
        ReadAiken(QString::fromUtf8(aiken), QStringLiteral("bank"), sink, findings);
    });
}

// What Aiken carries of a question written without a warning: the first ten
// choices, characters as a test document writes them.
Question Carried(Question question)
{
    // The text is rebuilt one index at a time with WrittenCharacter, so the expected text holds
    // each character as the writer puts it out. For example, the table expects "Q\x01x" to come
    // out as "Q x".
    const auto asWritten = [](const QString& text) {
        QString written;
        for (qsizetype i = 0; i < text.size(); ++i)
            written += WrittenCharacter(text, i);
        return written;
    };
    question.Line = 0;
    question.Number = 0;
    question.Text = asWritten(question.Text);
    // QList::first needs a count no larger than the list, so the min keeps questions with fewer
    // choices than the limit whole. The eleven-choice question is cut to ten.
    question.Choices = question.Choices.first(std::min(question.Choices.size(), kAnswersWrittenLimit));
    for (Choice& choice : question.Choices)
        choice.Text = asWritten(choice.Text);
    return question;
}

// Used on the question read back, whose text and choices are compared as read, without any
// rewriting.
Question WithoutLine(Question question)
{
    question.Line = 0;
    question.Number = 0;
    return question;
}

TEST(AikenWriter, WritesTheGoldenBankByteForByte)
{
    const QString folder = test::DataPath(QStringLiteral("writers"));
    // The questions come from the task text bank.txt, with pictures looked up in the same folder.
    // The warnings give the line in bank.txt where each question begins.
    const QList<Question> questions =
        test::QuestionsOfTaskText(QString::fromUtf8(test::ReadFile(folder + QStringLiteral("/bank.txt"))), folder);
    const WrittenFile written = Write(questions);
    EXPECT_EQ(written.Bytes.toStdString(), test::ReadFile(folder + QStringLiteral("/bank.aiken.txt")).toStdString());
    EXPECT_EQ(FindingsText(written.Findings),
              "6: warning: Aiken cannot carry a multiple choice question: it is left out\n"
              "12: warning: Aiken cannot carry an order question: it is left out\n"
              "17: warning: Aiken cannot carry an input question: it is left out\n"
              "22: warning: Aiken cannot carry an input question: it is left out\n"
              "25: warning: Aiken cannot carry an input question: it is left out\n"
              "28: warning: Aiken cannot carry the picture: it is left out\n"
              "33: warning: Aiken cannot carry line breaks: the lines of its texts are joined with a blank\n"
              "39: warning: Aiken cannot carry an order question: it is left out\n"
              "43: warning: Aiken cannot carry an input question: it is left out");
}

Question Choices(const char* text, std::initializer_list<std::pair<const char*, bool>> choices)
{
    Question question;
    question.Line = 7;
    question.Text = QString::fromUtf8(text);
    for (const auto& [choiceText, right] : choices)
        question.Choices.append({QString::fromUtf8(choiceText), right, std::nullopt});
    return question;
}

struct WriteCase {
    const char* name;
    Question question;
    const char* aiken;  // what is written of it, "" when it is left out
    const char* findings;
};

TEST(AikenWriter, WritesSingleChoiceAndLeavesOutTheRestWithAWarning)
{
    Question order = Choices("Q", {});
    order.Kind = QuestionKind::Order;
    order.Items = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    Question input = Choices("Q", {});
    input.Kind = QuestionKind::NumericInput;
    input.Fields = {{std::nullopt, {QStringLiteral("5")}}};
    Question picture = Choices("Q", {{"a", true}, {"b", false}});
    picture.Image.Path = test::DataPath(QStringLiteral("writers/pic.png"));
    // The right answer is the tenth, so it survives the cut to ten answers and the ANSWER line
    // gives J.
    Question eleven = Choices("Q", {{"a", false}, {"b", false}, {"c", false}, {"d", false}, {"e", false},
                                    {"f", false}, {"g", false}, {"h", false}, {"i", false}, {"j", true}, {"k", false}});
    // Texts that look like Aiken lines are written unchanged, because a question's first line is
    // always question text. An empty answer is dropped and the remaining answers are lettered
    // again as A and B. A question text that reads as an ANSWER line is left out, even with the
    // blanks around its colon.
    const WriteCase cases[] = {
        {"single choice", Choices("Q", {{"a", false}, {"b", true}}), "Q\nA. a\nB. b\nANSWER: B\n\n", ""},
        {"the first ten answers", eleven,
         "Q\nA. a\nB. b\nC. c\nD. d\nE. e\nF. f\nG. g\nH. h\nI. i\nJ. j\nANSWER: J\n\n",
         "7: warning: only the first 10 answers are written: the others are left out"},
        {"texts that look like Aiken's lines", Choices("B. x", {{"ANSWER: A", true}, {"C) y", false}}),
         "B. x\nA. ANSWER: A\nB. C) y\nANSWER: A\n\n", ""},
        {"line breaks", Choices("one\ntwo", {{"a\nb", true}, {"c", false}}), "one two\nA. a b\nB. c\nANSWER: A\n\n",
         "7: warning: Aiken cannot carry line breaks: the lines of its texts are joined with a blank"},
        {"a control character", Choices("Q\x01x", {{"a", true}, {"b", false}}), "Q x\nA. a\nB. b\nANSWER: A\n\n",
         ""},
        {"no text", Choices(" ", {{"a", true}, {"b", false}}), "",
         "7: warning: the question has no text: it is left out"},
        {"no answers", Choices("Q", {}), "", "7: warning: the question has no answers: it is left out"},
        {"multiple choice", Choices("Q", {{"a", true}, {"b", true}}), "",
         "7: warning: Aiken cannot carry a multiple choice question: it is left out"},
        {"order", order, "", "7: warning: Aiken cannot carry an order question: it is left out"},
        {"input", input, "", "7: warning: Aiken cannot carry an input question: it is left out"},
        {"one answer", Choices("Q", {{"a", true}}), "",
         "7: warning: Aiken needs at least two answers: the question is left out"},
        {"an empty answer", Choices("Q", {{"a", true}, {"", false}, {"b", false}}),
         "Q\nA. a\nB. b\nANSWER: A\n\n", "7: warning: answer 2 has no text, which Aiken cannot say: it is left out"},
        {"no right answer", Choices("Q", {{"a", false}, {"b", false}}), "",
         "7: warning: none of the first ten answers is right, which Aiken cannot say: the question is left out"},
        {"a question that reads as the ANSWER line", Choices(" ANSWER : A", {{"a", true}, {"b", false}}), "",
         "7: warning: the question would read as an ANSWER line: it is left out"},
        {"a picture", picture, "Q\nA. a\nB. b\nANSWER: A\n\n",
         "7: warning: Aiken cannot carry the picture: it is left out"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is written alone, so the bytes and warnings belong only to that question.
        const WrittenFile written = Write({c.question});
        EXPECT_EQ(written.Bytes.toStdString(), c.aiken);
        EXPECT_EQ(FindingsText(written.Findings), c.findings);
    }
}

TEST(AikenWriter, RandomTaskTextsComeBackAsTheSameQuestions)
{
    const test::InTemporaryFolder folder;
    // The fixed seed gives the same 1000 texts on every run. The loop stops after the first
    // failure, which keeps the trace short.
    test::RandomTaskText texts(20270122);
    int compared = 0;
    for (int round = 0; round < 1000 && !testing::Test::HasFailure(); ++round) {
        const QString text = texts.Next();
        SCOPED_TRACE(text.toStdString());
        for (const Question& question : test::QuestionsOfTaskText(text, folder.Path())) {
            const WrittenFile written = Write({question});
            const test::Imported back = ReadBack(written.Bytes);
            // A warning means the question was left out or changed, so the only check is that at
            // most one question comes back.
            if (!written.Findings.isEmpty()) {
                EXPECT_LE(back.Tasks.size(), 1);
                continue;
            }
            EXPECT_EQ(FindingsText(back.Findings), "") << written.Bytes.toStdString();
            ASSERT_EQ(back.Tasks.size(), 1) << written.Bytes.toStdString();
            // The round trip is compared twice: as questions text and as the task element a test
            // document would hold.
            EXPECT_EQ(QuestionsText({WithoutLine(back.Tasks.front())}), QuestionsText({Carried(question)}))
                << written.Bytes.toStdString();
            EXPECT_EQ(test::TaskElementOf(back.Tasks.front()).toStdString(),
                      test::TaskElementOf(Carried(question)).toStdString());
            ++compared;
        }
    }
    // This makes sure that enough questions were written without a warning and actually compared.
    // Otherwise the test could pass by skipping every question.
    EXPECT_GT(compared, 150) << compared;
}

}  // namespace
}  // namespace quizmelt
