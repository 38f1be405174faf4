// Imported questions written as task text read back as they were meant: the
// same question, answers, marks and task type; what task text cannot say is
// left out with a warning, never written wrongly.

#include "ReadBack.h"
#include "TestSupport.h"

#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskTextWriter.h"
#include "TextPrimitives.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ExpectReadsBackAsMeant;
using test::TypeOf;

// One answer of a question in a table: a choice, an order item or an input field.
struct AnswerSpec {
    // Read back by every kind as the question text of a choice, the text of an order item, or the
    // value of an input field.
    QString Text;
    // Only Task's choice branch reads this flag; order items and fields ignore it.
    bool Right = false;
    // Only Task's order branch reads this, and only a value above zero becomes a place, so -1 (and
    // 0) give an item with no place.
    int Place = -1;
    // Only Task's input branch reads this; an empty caption is still a caption, unlike
    // std::nullopt.
    std::optional<QString> Caption;
};

// A choice with no place and no caption, so the fields unused by choices keep their defaults.
AnswerSpec AChoice(const QString& text, bool right)
{
    return {text, right, -1, std::nullopt};
}

// An order item: place -1 makes it an item without a place, as the "order without places" cases
// need.
AnswerSpec AnItem(const QString& text, int place)
{
    return {text, false, place, std::nullopt};
}

// An input field without a caption, whose one accepted answer is the value.
AnswerSpec AValue(const QString& value)
{
    return {value, false, -1, std::nullopt};
}

// The caption comes first here but is stored in Caption, while the value goes into Text like every
// other answer.
AnswerSpec ACaptioned(const QString& caption, const QString& value)
{
    return {value, false, -1, caption};
}

// The Choice kind always becomes SingleChoice, even when several answers are right, as in the
// "multiple choice" case. Each field gets exactly one accepted answer, its Text, which Accepting
// can later replace.
Question Task(qsizetype line, TaskKind kind, const QString& question, const QList<AnswerSpec>& answers)
{
    Question task;
    task.Line = line;
    task.Text = question;
    switch (kind) {
    case TaskKind::Choice:
        task.Kind = QuestionKind::SingleChoice;
        for (const AnswerSpec& a : answers)
            task.Choices.append({a.Text, a.Right, std::nullopt});
        break;
    case TaskKind::Order:
        task.Kind = QuestionKind::Order;
        for (const AnswerSpec& a : answers)
            task.Items.append({a.Text, a.Place > 0 ? std::optional<int>(a.Place) : std::nullopt});
        break;
    case TaskKind::Input:
        task.Kind = QuestionKind::TextInput;
        for (const AnswerSpec& a : answers)
            task.Fields.append({a.Caption, {a.Text}});
        break;
    }
    return task;
}

// The task with its field's accepted answers replaced.
Question Accepting(Question task, qsizetype field, const QStringList& accepted)
{
    // The whole list is replaced, so a test sets the field's own value again as the first entry
    // when it should stay. The field index must exist in Fields.
    task.Fields[field].Accepted = accepted;
    // The task was taken by value, so the caller's question stays as it was.
    return task;
}

// A question with two answers, the first right, so that only the question text varies between
// cases.
Question ChoiceTask(qsizetype line, const QString& question)
{
    return Task(line, TaskKind::Choice, question, {AChoice("right", true), AChoice("wrong", false)});
}

// Questions written as task text, the questions written and what was left out.
struct Writing {
    // What WriteForReadBack returns: the text and the questions it wrote, which
    // ExpectReadsBackAsMeant compares.
    test::WrittenTasks Text;
    // Filled by WriteForReadBack through its reference argument while it writes.
    QList<Finding> Findings;
};

// Writes the questions once and keeps both the written text and the findings.
Writing Write(const QList<Question>& questions)
{
    Writing writing;
    writing.Text = test::WriteForReadBack(questions, writing.Findings);
    return writing;
}

QStringList FindingLines(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& f : findings)
        lines.append(QString::number(f.Line) + QStringLiteral(": ") + f.Message);
    return lines;
}

// Each test runs with a temporary folder as the current one; the read-back looks for pictures
// under "tasks" in it.
class TaskTextWriter : public testing::Test {
protected:
    test::InTemporaryFolder current;
    // This uses current, so current must stay declared before folder.
    QString folder = current.Path("tasks");

    void SetUp() override
    {
        // mkpath also makes "tasks" itself.
        QDir().mkpath(folder + "/pics");
        test::WriteFile(folder + "/pics/1.png", "\x89PNG\r\n\x1A\n");
        // Picture names with a leading blank and an @, which PicturesAreNamedOnImageLines names on
        // image lines.
        test::WriteFile(folder + "/ spaced.png", "GIF89a");
        test::WriteFile(folder + "/@at.png", "GIF89a");
        // Files that a question line could be mistaken for.
        test::WriteFile(folder + "/x", "GIF89a");
        // Named after the word in the "@home" questions, so an @ word really names a file.
        test::WriteFile(folder + "/home", "GIF89a");
    }
};

// Each case is written twice, after a plain first question and alone, and must come back with the
// same text, answers and kind.
TEST_F(TaskTextWriter, EveryQuestionThatCanBeSaidReadsBackAsMeant)
{
    struct Case {
        const char* name;
        Question task;
    };
    const Case cases[] = {
        {"single choice", ChoiceTask(1, "Which?")},
        {"multiple choice", Task(1, TaskKind::Choice, "Which?",
                                 {AChoice("a", true), AChoice("b", true), AChoice("c", false)})},
        {"no right answer", Task(1, TaskKind::Choice, "Which?", {AChoice("a", false)})},
        {"question beginning with signs", ChoiceTask(3, "+5 or -5?")},
        {"question beginning with a digit", ChoiceTask(3, "2 + 2 = ?")},
        {"question beginning with =", ChoiceTask(3, "= is equality")},
        {"question beginning with a dash", ChoiceTask(3, "\u2013 Who said that?")},
        {"sentences on lines of their own", ChoiceTask(1, "First.\r\nSecond?\r\nThird!")},
        {"a line break inside a sentence", ChoiceTask(1, "First\r\nsecond")},
        {"lone CR and LF", ChoiceTask(1, "a.\rb\nc")},
        {"an empty line inside", ChoiceTask(1, "a.\r\n\r\nb")},
        {"blank lines inside", ChoiceTask(1, "a\r\n \t \r\nb")},
        {"a line after a sentence that begins with a sign", ChoiceTask(1, "Sum.\r\n+ 5\r\n1 more")},
        {"a dash after a sentence", ChoiceTask(1, "Said.\r\n\u2014 Yes")},
        {"a ? line inside", ChoiceTask(1, "Why.\r\n?\r\nBecause.")},
        {"a ? first line", ChoiceTask(1, "?\r\nWhat")},
        {"lines beginning with blanks", ChoiceTask(1, "a.\r\n  indented\r\n\tb")},
        {"two backslashes inside", ChoiceTask(1, "a\\\\b\\\\\r\nc\\\\.\r\nd")},
        {"two backslashes at the end", ChoiceTask(1, "Path C:\\\\")},
        {"three backslashes at the end", ChoiceTask(1, "x\\\\\\")},
        {"brackets that name no file alone", ChoiceTask(1, "[x] and [y]")},
        {"empty brackets", ChoiceTask(1, "[]")},
        {"a name in brackets on a later line", ChoiceTask(1, "See.\r\n[x]")},
        {"an @ word first", ChoiceTask(1, "@home is where?")},
        {"an @ word after a sentence", ChoiceTask(1, "Where.\r\n@home is")},
        {"a bracket form after two blanks", ChoiceTask(1, "[x]  is it")},
        {"answers with line breaks and signs",
         Task(1, TaskKind::Choice, "Q", {AChoice("a\r\n+ b", true), AChoice("1\r\n\r\n2", false)})},
        {"answers with backslashes", Task(1, TaskKind::Choice, "Q",
                                          {AChoice("a\\\\", true), AChoice("b\\\\\r\nc\\\\", false)})},
        {"empty answers", Task(1, TaskKind::Choice, "Q", {AChoice("", true), AChoice("", false)})},
        {"order", Task(1, TaskKind::Order, "Order",
                       {AnItem("b", 2), AnItem(".dot", 1), AnItem(") bracket", 3), AnItem("0 zero", 4)})},
        {"order of ten", Task(1, TaskKind::Order, "Order",
                              {AnItem("j", 10), AnItem("a", 1), AnItem("b", 2), AnItem("c", 3),
                               AnItem("d", 4), AnItem("e", 5), AnItem("f", 6), AnItem("g", 7),
                               AnItem("h", 8), AnItem("i", 9)})},
        {"order without places", Task(1, TaskKind::Order, "Order",
                                      {AnItem("a", -1), AnItem("b", 1), AnItem(". c", -1)})},
        {"order of nine, first without a place",
         Task(1, TaskKind::Order, "Order",
              {AnItem("a", -1), AnItem("b", 1), AnItem("c", 2), AnItem("d", 3), AnItem("e", 4),
               AnItem("f", 5), AnItem("g", 6), AnItem("h", 7), AnItem("i", 8)})},
        {"order of ten, a later one without a place",
         Task(1, TaskKind::Order, "Order",
              {AnItem("a", 1), AnItem(".b", -1), AnItem("c", 2), AnItem("d", 3), AnItem("e", 4),
               AnItem("f", 5), AnItem("g", 6), AnItem("h", 7), AnItem("i", 8), AnItem("j", 9)})},
        {"numbers", Task(1, TaskKind::Input, "Sum?", {AValue("4"), AValue("-7"), AValue("$1F")})},
        {"texts", Task(1, TaskKind::Input, "Name?", {AValue("five"), AValue("{x}"), AValue("")})},
        {"captions", Task(1, TaskKind::Input, "Sides?",
                          {ACaptioned("area:", "12"), ACaptioned("", "5"), ACaptioned("a{b", "}"),
                           ACaptioned("two\r\nlines", "v\r\nw")})},
        {"Cyrillic and XML characters",
         Task(1, TaskKind::Choice, "Какой <b>&amp;</b> \"знак\"?", {AChoice("'ё'", true)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each question second, after a plain one, and alone.
        for (const bool alone : {false, true}) {
            QList<Question> questions;
            // Alone, the case's question is the first one written, so a leading answer sign gets
            // the warning that AFirstQuestionBeginningWithASignGetsALineBeforeIt expects.
            if (!alone)
                questions.append(ChoiceTask(1, "First question"));
            questions.append(c.task);
            const Writing writing = Write(questions);
            // front() needs a non-empty question; every case here has text. Only a question
            // written alone with a leading answer sign may bring a finding.
            if (!alone || !IsAnswerSign(c.task.Text.front())) {
                EXPECT_EQ(FindingLines(writing.Findings), QStringList());
            }
            // A fatal check ends the whole test, so the read-back never compares a list of the
            // wrong length.
            ASSERT_EQ(writing.Text.Written.size(), alone ? 1 : 2);
            ExpectReadsBackAsMeant(writing.Text, folder);
        }
    }
}

TEST_F(TaskTextWriter, PicturesAreNamedOnImageLines)
{
    // Relative, with a leading blank, with an @, and absolute paths to files made in SetUp.
    const QStringList paths = {"pics/1.png", " spaced.png", "@at.png", folder + "/pics/1.png"};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // "[x]" and "@home" alone would read as picture names and be left out, but with a picture
        // they must be written without any finding.
        for (const QString& question : {QStringLiteral("Q"), QStringLiteral("[x]"), QStringLiteral("@home")}) {
            Question task = ChoiceTask(4, question);
            task.Image.Path = path;
            const Writing writing = Write({task});
            EXPECT_EQ(FindingLines(writing.Findings), QStringList());
            ExpectReadsBackAsMeant(writing.Text, folder);
        }
    }
}

TEST_F(TaskTextWriter, WhatTaskTextCannotSayIsLeftOutWithAWarning)
{
    struct Case {
        const char* name;
        Question task;
        QString warning;
        int answersKept;  // -1: the question is left out
    };
    const Case cases[] = {
        {"no text", ChoiceTask(7, " \r\n\t"), "7: the question has no text: it is left out", -1},
        {"a lone ?", ChoiceTask(7, " ? "),
         "7: the question is a lone \"?\", which task text reads as a blank line: it is left out", -1},
        {"no answers", Task(7, TaskKind::Choice, "Q", {}),
         "7: the question has no answers left: it is left out", -1},
        {"a picture's name", ChoiceTask(7, "[x]"),
         "7: the question would read as the name of a picture: it is left out", -1},
        {"an @ name", ChoiceTask(7, "@home"),
         "7: the question would read as the name of a picture: it is left out", -1},
        {"names on every line", ChoiceTask(7, "@x\r\n[y]"),
         "7: the question would read as the name of a picture: it is left out", -1},
        {"the marker", ChoiceTask(7, "a^*^*^*^*^b"),
         "7: the question holds a NUL character or characters that task text reads as a forced line break "
         "(\"^*^*^*^*^\"): it is left out", -1},
        {"the marker's pattern at a forced line break", ChoiceTask(7, "a^*\r\n^b"),
         "7: the question holds a NUL character or characters that task text reads as a forced line break "
         "(\"^*^*^*^*^\"): it is left out", -1},
        {"a NUL", Task(7, TaskKind::Choice, "Q", {AChoice(QString("a") + QChar(u'\0'), true)}),
         "7: the question holds a NUL character or characters that task text reads as a forced line break "
         "(\"^*^*^*^*^\"): it is left out", -1},
        {"a value that reads as a caption", Task(7, TaskKind::Input, "Q", {AValue("{x} y"), AValue("5")}),
         "7: answer \"{x} y\" would read as a caption and a value: it is left out", 1},
        {"a caption holding a brace", Task(7, TaskKind::Input, "Q", {ACaptioned("a}b", "1"), AValue("5")}),
         "7: the caption of answer \"1\" cannot be written: the answer is left out", 1},
        {"a caption without a value", Task(7, TaskKind::Input, "Q", {ACaptioned("a", ""), AValue("5")}),
         "7: the caption of answer \"\" cannot be written: the answer is left out", 1},
        {"every answer left out", Task(7, TaskKind::Input, "Q", {AValue("{x} y")}),
         "7: answer \"{x} y\" would read as a caption and a value: it is left out\n"
         "7: the question has no answers left: it is left out", -1},
        {"other accepted answers of a field",
         Accepting(Task(7, TaskKind::Input, "Capital?", {AValue("5"), AValue("Москва")}), 1,
                   {"Москва", "москва", "Moskva\nMoscow"}),
         "7: other accepted answers left out: москва, Moskva Moscow", 2},
        {"a question left out names nothing more",
         Accepting(Task(7, TaskKind::Input, "[x]", {AValue("a")}), 0, {"a", "b"}),
         "7: the question would read as the name of a picture: it is left out", -1},
        {"ten variants, the first without a place",
         Task(7, TaskKind::Order, "Q",
              {AnItem("a", -1), AnItem("b", 1), AnItem("c", 2), AnItem("d", 3), AnItem("e", 4),
               AnItem("f", 5), AnItem("g", 6), AnItem("h", 7), AnItem("i", 8), AnItem("j", 9)}),
         "7: the first variant has no place, which task text cannot say among ten variants: the question is left out",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Writing writing = Write({ChoiceTask(1, "Before"), c.task, ChoiceTask(9, "After")});
        // Joined with line breaks, so several findings of one question must come in the order
        // given.
        EXPECT_EQ(FindingLines(writing.Findings).join(u'\n'), c.warning);
        for (const Finding& f : writing.Findings)
            EXPECT_EQ(f.Level, Severity::Warning);
        // Two questions when the case is left out, three when only some of its answers go.
        ASSERT_EQ(writing.Text.Written.size(), c.answersKept < 0 ? 2 : 3);
        if (c.answersKept >= 0) {
            // Index 1 is the case's question, since "Before" is always written first.
            EXPECT_EQ(writing.Text.Written[1].AnswerCount(), c.answersKept);
        }
        ExpectReadsBackAsMeant(writing.Text, folder);
    }
}

// Trimming takes away the blank before a first question that begins with an
// answer sign: a line that the conversion skips goes before it instead.
TEST_F(TaskTextWriter, AFirstQuestionBeginningWithASignGetsALineBeforeIt)
{
    for (const QString& question : {QStringLiteral("2 + 2?"), QStringLiteral("-1 or 1?"), QStringLiteral("= or =="),
                                    QStringLiteral("+ or -")}) {
        SCOPED_TRACE(question.toStdString());
        const Writing writing = Write({ChoiceTask(3, question), ChoiceTask(9, "-2?")});
        const QString& text = writing.Text.Text;
        // A "-" line and an empty line come before the first question.
        EXPECT_TRUE(text.startsWith(QStringLiteral("-\r\n\r\n"))) << text.toStdString();
        // The warning names the first question's own line, 3, though the "-" line now stands above
        // it.
        EXPECT_EQ(FindingLines(writing.Findings),
                  QStringList{"3: the first question begins with an answer sign, which the first line of a "
                              "task text cannot: a line \"-\" that the conversion skips stands before it"});
        ASSERT_EQ(writing.Text.Written.size(), 2);
        ExpectReadsBackAsMeant(writing.Text, folder);
    }
}

TEST_F(TaskTextWriter, WarningsSpeakRussianWithTheRussianTranslation)
{
    // QCoreApplication keeps argc by reference, so these locals must outlive application, as they
    // do to the end of the test.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    // Installing the translation needs an application object.
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));
    Question picture = ChoiceTask(12, "Q");
    picture.Image.Path = "a\\b.png";
    const Writing writing = Write({
        ChoiceTask(1, "1 first"), ChoiceTask(2, "Plain"), ChoiceTask(3, ""), ChoiceTask(4, "?"),
        Task(5, TaskKind::Choice, "Q", {}), ChoiceTask(6, "[x]"), ChoiceTask(7, "^*^*^*^*^"),
        Task(8, TaskKind::Order, "Q", {AnItem("a", -1), AnItem("b", 1), AnItem("c", 2), AnItem("d", 3),
                                       AnItem("e", 4), AnItem("f", 5), AnItem("g", 6), AnItem("h", 7),
                                       AnItem("i", 8), AnItem("j", 9)}),
        Task(9, TaskKind::Input, "Q", {AValue("{x} y"), ACaptioned("}", "1"), AValue("2")}),
        picture,
        Accepting(Task(13, TaskKind::Input, "Q", {AValue("a")}), 0, {"a", "b"}),
    });
    QSet<QString> messages;
    for (const Finding& f : writing.Findings) {
        SCOPED_TRACE(f.Message.toStdString());
        // A lowercase Cyrillic letter shows the message is the translated one.
        EXPECT_TRUE(f.Message.contains(QRegularExpression(QStringLiteral("[а-я]"))));
        messages.insert(f.Message);
    }
    // A set, so eleven means eleven different messages, not one repeated.
    EXPECT_EQ(messages.size(), 11);
}

// Random questions made of the characters that task text treats specially.
Question RandomTask(QRandomGenerator& random, qsizetype line)
{
    static const QStringList pieces = {
        "a", "Ж", " ", "  ", "\t", "+", "-", "=", "1", "10", "0", "3.", "2)", "[", "]", "@", "{",
        "}", "?", ".", "!", "\\", "\\\\", "\r\n", "\n", "\r", "\u2013", "\u00A0", "&", "<", "x",
        "home", "[x]", "@x", "{x} y", "^*", "*^", "^",
    };
    // Draws 0 to maxPieces pieces, so empty texts occur as well.
    const auto text = [&](int maxPieces) {
        QString s;
        for (int n = random.bounded(maxPieces + 1); n > 0; --n)
            s += pieces[random.bounded(int(pieces.size()))];
        return s;
    };
    // Draws 0, 1 or 2 and casts it to TaskKind.
    const auto kind = static_cast<TaskKind>(random.bounded(3));
    const QString question = text(8);
    // Order tasks get at most ten items, others up to twelve answers, so ten-item orders with no
    // first place can occur.
    const int count = 1 + random.bounded(kind == TaskKind::Order ? 10 : 12);
    QList<AnswerSpec> answers;
    for (int i = 0; i < count; ++i) {
        AnswerSpec answer;
        answer.Text = text(5);
        answer.Right = random.bounded(2) == 1;
        // One answer in four has no place; the others draw 1 to count, so places may repeat or
        // leave gaps.
        answer.Place = random.bounded(4) == 0 ? -1 : 1 + random.bounded(count);
        // About one input field in three gets a caption, which may be empty or hold braces.
        if (kind == TaskKind::Input && random.bounded(3) == 0)
            answer.Caption = text(3);
        answers.append(answer);
    }
    Question task = Task(line, kind, question, answers);
    // One question in five names the picture made in SetUp.
    if (random.bounded(5) == 0)
        task.Image.Path = QStringLiteral("pics/1.png");
    return task;
}

TEST_F(TaskTextWriter, RandomQuestionsReadBackAsMeantOrAreLeftOutWithAWarning)
{
    // A fixed seed, so each run draws the same 300 rounds and a failing round can be repeated.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        QList<Question> questions;
        for (int i = 0; i < 8; ++i)
            questions.append(RandomTask(random, 10 * i + 1));
        const Writing writing = Write(questions);
        // Every question left out has its warning.
        QSet<qsizetype> warned;
        for (const Finding& f : writing.Findings)
            warned.insert(f.Line);
        QSet<qsizetype> written;
        for (const Question& task : writing.Text.Written)
            written.insert(task.Line);
        // Checks only that no question vanishes silently: each is either written or has a finding
        // on its line.
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(written.contains(10 * i + 1) || warned.contains(10 * i + 1)) << i;
        ExpectReadsBackAsMeant(writing.Text, folder);
        // Stops at the first failing round, so one fault is not reported 300 times.
        if (HasFailure())
            break;
    }
}

}  // namespace
}  // namespace quizmelt
