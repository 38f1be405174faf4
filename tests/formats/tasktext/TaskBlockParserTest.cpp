// One task block read as a task: kind, type, question, image and answers.

#include "TestSupport.h"

#include "TaskBlockParser.h"
#include "TextPrimitives.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace quizmelt {
namespace {

// What a test expects of a parsed task. Answers are written "+|text" or
// "-|text" (choice), "PLACE|text" (order), "{CAPTION}|value" or "|value" (input).
struct Expected {
    // Only the type is written in a case; the expected kind follows from it through KindOfType.
    QString type;
    QString question;
    QList<QString> answers;
    QString image = QString();
};

// Lines are joined with CR LF, as in normalized text.
QString Block(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Both TYPE_TASK_ENTER_NUM and TYPE_TASK_ENTER_TEXT map to Input. Any type that is neither order
// nor input counts as Choice.
TaskKind KindOfType(const QString& type)
{
    if (type == u"TYPE_TASK_CHOICE_ORDER")
        return TaskKind::Order;
    if (type.startsWith(u"TYPE_TASK_ENTER"))
        return TaskKind::Input;
    return TaskKind::Choice;
}

// An answer is rendered in the notation that Expected uses, so a whole task compares as one list
// of strings. An order answer without a valid place shows as "-1|text".
QString Describe(TaskKind kind, const TParsedAnswer& answer)
{
    switch (kind) {
    case TaskKind::Choice:
        return (answer.Correct ? QStringLiteral("+|") : QStringLiteral("-|")) + answer.AnswerText;
    case TaskKind::Order:
        return IntText(answer.Place) + u'|' + answer.AnswerText;
    case TaskKind::Input:
        return (answer.HasCaption ? u'{' + answer.CaptionText + u'}' : QString()) + u'|' +
               answer.ValueText;
    }
    return QString();
}

void ExpectTask(const std::optional<TParsedTask>& task, const std::optional<Expected>& expected)
{
    // ASSERT rather than EXPECT is used so the test returns before dereferencing a task that is
    // missing.
    ASSERT_EQ(task.has_value(), expected.has_value());
    if (!task)
        return;
    EXPECT_EQ(task->TaskType, expected->type);
    EXPECT_EQ(task->Kind, KindOfType(expected->type));
    EXPECT_EQ(task->Question, expected->question);
    EXPECT_EQ(task->ImagePath, expected->image);
    QList<QString> answers;
    for (const TParsedAnswer& answer : task->Answers)
        answers.append(Describe(task->Kind, answer));
    EXPECT_EQ(answers, expected->answers);
}

// Example: Numbered("- v", 3) gives "- v1", "- v2" and "- v3".
QStringList Numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(prefix + QString::number(i));
    return lines;
}

TEST(TaskBlockParser, ReadsTheGrammarOfOneTask)
{
    // No image file exists in the current folder, so no line is an image line.
    const test::InTemporaryFolder folder;
    const std::optional<Expected> none;
    const QString single = QStringLiteral("TYPE_TASK_CHOICE_SINGLE");
    const QString multiple = QStringLiteral("TYPE_TASK_CHOICE_MULTIPLE");
    const QString order = QStringLiteral("TYPE_TASK_CHOICE_ORDER");
    const QString num = QStringLiteral("TYPE_TASK_ENTER_NUM");
    const QString text = QStringLiteral("TYPE_TASK_ENTER_TEXT");

    // A question, nine wrong answers and two right ones make eleven answers. The right ones are
    // tenth and eleventh, so answers past ten are still read and make the task multiple.
    QStringList elevenChoices = QStringList{"q"} + Numbered("- v", 9);
    elevenChoices << "+ v10" << "+ v11";
    // There are ten answers here. Because a tenth place exists, "10" is read as a place, "100 y"
    // becomes place 10 with text "0 y", and "11. z" becomes place 1 with text "1. z".
    const QStringList tenOrdered = QStringList{"q", "10. x", "100 y", "11. z"} + Numbered("2 w", 7);

    struct Case {
        const char* name;
        QStringList lines;
        std::optional<Expected> task;
    };
    // Examples: "A? " keeps its trailing blank, so it is no sentence end; lines join with a space,
    // giving two blanks. In "prefixes", one dot after the number is taken, so "2.. x" keeps ". x"
    // and "1.5 kg" keeps "5 kg". In input tasks, any sign line gives a value, and an empty value
    // makes the type TEXT.
    const Case cases[] = {
        // Which lines are question, answer and continuation lines.
        {"first line is an answer line", {"+ a", "q"}, none},
        {"no answer line", {"q", "r"}, none},
        {"a question starting with a digit is an answer line", {"2 + 2?", "= 4"}, none},
        {"blank before the sign", {"q", " + a", "+ b", " - c"},
         Expected{single, "q  + a", {"+|b  - c"}}},
        {"zero is no sign", {"q", "0 x", "+ a", "0 y"}, Expected{single, "q 0 x", {"+|a 0 y"}}},
        {"continuation keeps its blanks", {"q", "+ a", "   b", "c"},
         Expected{single, "q", {"+|a    b c"}}},
        {"figure, en and em dashes on later lines", {"q", "\u2012 a", "\u2013 b", "\u2014 c", "+ d"},
         Expected{single, "q", {"-|a", "-|b", "-|c", "+|d"}}},
        {"dash on the first line stays", {"\u2013 q", "+ a"}, Expected{single, "\u2013 q", {"+|a"}}},
        {"other dashes are no sign", {"q", "\u2015 a", "\u2010 b", "+ c"},
         Expected{single, "q \u2015 a \u2010 b", {"+|c"}}},
        // The question text.
        {"sentence end breaks the line", {"A.", "B", "+ x"}, Expected{single, "A.\r\nB", {"+|x"}}},
        {"other lines join with a space", {"A", "B", "+ x"}, Expected{single, "A B", {"+|x"}}},
        {"a blank after the question mark", {"A? ", "B", "+ x"}, Expected{single, "A?  B", {"+|x"}}},
        {"exclamation and question marks", {"Wow!", "Why?", "+ x"},
         Expected{single, "Wow!\r\nWhy?", {"+|x"}}},
        {"question trimmed", {"  q  ", "+ x"}, Expected{single, "q", {"+|x"}}},
        {"markers stay", {"a^*^*^*^*^b", "+ c^*^*^*^*^d"},
         Expected{single, "a^*^*^*^*^b", {"+|c^*^*^*^*^d"}}},
        {"no bracket form", {"q", "[a]b]", "+ x"}, Expected{single, "q [a]b]", {"+|x"}}},
        {"missing image stays in the question", {"[pic.png]", "+ a"},
         Expected{single, "[pic.png]", {"+|a"}}},
        // Choice tasks.
        {"two right answers", {"q", "+ a", "- b", "+c"}, Expected{multiple, "q", {"+|a", "-|b", "+|c"}}},
        {"no right answer", {"q", "- a", "- b"}, Expected{single, "q", {"-|a", "-|b"}}},
        {"other signs in a choice task are wrong", {"q", "+ a", "3 x", "= y", "1"},
         Expected{single, "q", {"+|a", "-|x", "-|y", "-|"}}},
        {"eleventh answer counts", elevenChoices,
         Expected{multiple, "q", [] {
                      // The nine wrong answers are built in a loop, and the two right ones are
                      // appended after them.
                      QList<QString> answers;
                      for (int i = 1; i <= 9; ++i)
                          answers.append("-|v" + QString::number(i));
                      return answers + QList<QString>{"+|v10", "+|v11"};
                  }()}},
        // Order tasks.
        {"months",
         {"Order", "1. \u044F\u043D\u0432\u0430\u0440\u044C", "3. \u043C\u0430\u0440\u0442",
          "5. \u043C\u0430\u0439", "2. \u0444\u0435\u0432\u0440\u0430\u043B\u044C",
          "4. \u0430\u043F\u0440\u0435\u043B\u044C"},
         Expected{order, "Order",
                  {"1|\u044F\u043D\u0432\u0430\u0440\u044C", "3|\u043C\u0430\u0440\u0442",
                   "5|\u043C\u0430\u0439", "2|\u0444\u0435\u0432\u0440\u0430\u043B\u044C",
                   "4|\u0430\u043F\u0440\u0435\u043B\u044C"}}},
        {"ten places", tenOrdered,
         Expected{order, "q",
                  QList<QString>{"10|x", "10|0 y", "1|1. z"} + Numbered("2|w", 7)}},
        {"place ten in a short task", {"q", "10. x", "1 y"}, Expected{order, "q", {"-1|x", "1|y"}}},
        {"prefixes", {"q", "3) x", "2.. x", "1.5 kg", "+ x", "4", "2."},
         Expected{order, "q", {"3|x", "2|. x", "1|5 kg", "-1|x", "4|", "2|"}}},
        {"place beyond the answers", {"q", "1 a", "2 b", "7 x"}, Expected{order, "q", {"1|a", "2|b", "-1|x"}}},
        {"place equal to the answers", {"q", "3 a", "2 b", "1 c"},
         Expected{order, "q", {"3|a", "2|b", "1|c"}}},
        {"parenthesis then dot", {"q", "1). x", "2 .y"}, Expected{order, "q", {"1|. x", "2|y"}}},
        // Input tasks.
        {"caption", {"q", "= {\u043F\u043B\u043E\u0449\u0430\u0434\u044C:} 12"},
         Expected{num, "q", {"{\u043F\u043B\u043E\u0449\u0430\u0434\u044C:}|12"}}},
        {"empty caption", {"q", "= {} 5"}, Expected{num, "q", {"{}|5"}}},
        {"braces to the end", {"q", "= {a}", "= {a"}, Expected{text, "q", {"|{a}", "|{a"}}},
        {"first closing brace counts", {"q", "={ x }  y ", "= {a}}"},
         Expected{text, "q", {"{x}|y", "{a}|}"}}},
        {"numbers", {"q", "= 5", "= -7", "=$1F", "=  0x10 "}, Expected{num, "q", {"|5", "|-7", "|$1F", "|0x10"}}},
        {"a word", {"q", "= 5", "= five"}, Expected{text, "q", {"|5", "|five"}}},
        {"beyond 32 bits", {"q", "= 2147483648"}, Expected{text, "q", {"|2147483648"}}},
        {"sign alone", {"q", "="}, Expected{text, "q", {"|"}}},
        {"other signs in an input task", {"q", "= 1", "+ 2", "3 4"}, Expected{num, "q", {"|1", "|2", "|4"}}},
        {"a sign alone among numbers", {"q", "= 1", "3"}, Expected{text, "q", {"|1", "|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No task folder is given, so only the current folder, which is empty, could supply an
        // image.
        ExpectTask(ParseTaskBlock(Block(c.lines), QString()), c.task);
    }
}

// A picture's first bytes are all that its lookup reads.
const QByteArray kPicture = "GIF89a";

// current_ stands for the current folder and dir_ for the task file's folder. Some names exist in
// both, with a picture on one side only, so the cases can show which place is tried first.
// here.png is a picture only in dir_; there.png is a picture only in current_.
class TaskImageLookup : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"pic.png", "@pic.png", "@at.png", "sub/inner.png", "both.png", "there.png"})
            Put(current_.Path(name), kPicture);
        for (const char* name : {"Vedrov.jpg", "both.png", "only.png", "here.png", "@dir.png"})
            Put(dir_.filePath(name), kPicture);
        // An empty file is still accepted as an image when found.
        Put(dir_.filePath("empty.png"), QByteArray());
        Put(current_.Path("here.png"), "notes, no picture");
        Put(current_.Path("stray.png"), "notes, no picture");
        Put(dir_.filePath("notes.png"), "notes, no picture");
        Put(dir_.filePath("there.png"), "notes, no picture");
        // A folder named like an image must not be taken for one.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
    }

    // Parent folders are created first so that "sub/inner.png" can be written.
    static void Put(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        test::WriteFile(path, bytes);
    }

    QString Dir() const { return dir_.path(); }

    test::InTemporaryFolder current_;
    QTemporaryDir dir_;
};

TEST_F(TaskImageLookup, FindsTheImageInTheTaskFilesFolderThenAsNamed)
{
    struct Case {
        const char* name;
        QStringList questionLines;
        QString folder;
        // An empty question means no task is expected.
        QString question;  // empty: no task
        QString image;
    };
    // Examples: "[@pic.png]" finds pic.png by its at form, even though "@pic.png" itself exists.
    // "[@at.png]" keeps "@at.png" because "at.png" is missing. A leading "/" is joined after the
    // folder's own separator, giving "//". "[here.png]" takes the picture in dir_ before the
    // non-picture of the same name in current_.
    const Case cases[] = {
        {"found as named", {"Q", "[pic.png]"}, Dir(), "Q", "pic.png"},
        {"only line of the question", {"[pic.png]"}, QString(), "", ""},
        {"missing", {"Q", "[missing.png]"}, Dir(), "Q [missing.png]", ""},
        {"found in the folder, blanks around", {"Q", "  [ Vedrov.jpg ]\t"}, Dir(), "Q",
         Dir() + "/Vedrov.jpg"},
        {"folder with its separator", {"Q", "[Vedrov.jpg]"}, Dir() + "/", "Q", Dir() + "/Vedrov.jpg"},
        {"the task file's folder first", {"Q", "[both.png]"}, Dir(), "Q", Dir() + "/both.png"},
        {"with no task file, the current folder first", {"Q", "[both.png]"}, QString(), "Q", "both.png"},
        {"an absolute name as named first", {"Q", "[" + current_.Path("both.png") + "]"}, Dir(), "Q",
         current_.Path("both.png")},
        {"at form", {"Q", "@only.png"}, Dir(), "Q", Dir() + "/only.png"},
        {"at form with a blank", {"Q", "@ pic.png"}, QString(), "Q", "pic.png"},
        {"second lookup wins", {"Q", "[@pic.png]"}, QString(), "Q", "pic.png"},
        {"second lookup wins over the task file's folder", {"Q", "[@pic.png]"}, Dir(), "Q", "pic.png"},
        {"first lookup kept, found in the task file's folder", {"Q", "[@dir.png]"}, Dir(), "Q",
         Dir() + "/@dir.png"},
        {"first lookup kept", {"Q", "[@at.png]"}, QString(), "Q", "@at.png"},
        {"bracket form not last", {"Q", "[pic.png] x"}, Dir(), "Q [pic.png] x", ""},
        {"not a bracket form", {"Q", "[a]pic.png]"}, Dir(), "Q [a]pic.png]", ""},
        {"empty brackets", {"Q", "[]"}, Dir(), "Q []", ""},
        {"at alone", {"Q", "@"}, Dir(), "Q @", ""},
        {"empty file still found", {"Q", "[empty.png]"}, Dir(), "Q", Dir() + "/empty.png"},
        {"a folder is no image", {"Q", "[folder.png]"}, Dir(), "Q [folder.png]", ""},
        {"case counts", {"Q", "[PIC.png]"}, Dir(), "Q [PIC.png]", ""},
        {"sub-folder", {"Q", "[sub/inner.png]"}, Dir(), "Q", "sub/inner.png"},
        {"leading separator doubles in the join", {"Q", "[/Vedrov.jpg]"}, Dir(), "Q",
         Dir() + "//Vedrov.jpg"},
        {"empty folder joins to the root", {"Q", "[tmp]"}, QString(), "Q [tmp]", ""},
        {"a picture in the folder, no picture as named", {"Q", "[here.png]"}, Dir(), "Q",
         Dir() + "/here.png"},
        {"no picture in the folder, a picture as named", {"Q", "[there.png]"}, Dir(), "Q", "there.png"},
        {"no picture anywhere", {"Q", "[notes.png]"}, Dir(), "Q [notes.png]", ""},
        {"a private file is no picture", {"Q", "[/etc/passwd]"}, Dir(), "Q [/etc/passwd]", ""},
        {"nor is one that reports no size", {"Q", "@/proc/self/environ"}, Dir(),
         "Q @/proc/self/environ", ""},
        {"not the last question line", {"[pic.png]", "Q"}, Dir(), "[pic.png] Q", ""},
        {"sentence ends before the image line", {"A.", "B?", "[pic.png]"}, Dir(), "A.\r\nB?",
         "pic.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TParsedTask> task =
            ParseTaskBlock(Block(c.questionLines + QStringList{"+ a"}), c.folder);
        if (c.question.isEmpty())
            ExpectTask(task, std::nullopt);
        else
            ExpectTask(task, Expected{"TYPE_TASK_CHOICE_SINGLE", c.question, {"+|a"}, c.image});
    }
    // An image line and no answer is no task either.
    EXPECT_FALSE(ParseTaskBlock(Block({"Q", "[pic.png]"}), Dir()).has_value());
}

// Diagnostics tell the teacher which file was passed over.
TEST_F(TaskImageLookup, NotesTheFirstFilePassedOverAsNoPicture)
{
    struct Case {
        const char* name;
        QString line;
        QString notPicture;
    };
    // For "[there.png]", the file in dir_ is not a picture, and the one in current_ is. The image
    // is found as named, yet the note still points at the file in dir_ that was passed over first.
    const Case cases[] = {
        {"in the folder", "[notes.png]", Dir() + "/notes.png"},
        {"as named", "[stray.png]", "stray.png"},
        {"noted also when a picture is found after it", "[there.png]", Dir() + "/there.png"},
        {"a picture in the folder goes before a file as named", "[here.png]", ""},
        {"a picture needs no note", "[pic.png]", ""},
        {"a missing file needs no note", "[missing.png]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TParsedTask> task = ParseTaskBlock(Block({"Q", c.line, "+ a"}), Dir());
        // Every case here must parse, so the note is compared only on a real task.
        ASSERT_TRUE(task.has_value());
        EXPECT_EQ(task->NotPicturePath, c.notPicture);
    }
}

}  // namespace
}  // namespace quizmelt
