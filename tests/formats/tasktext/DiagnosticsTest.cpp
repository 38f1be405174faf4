// Diagnostics of task texts: what each finding says, on which line of the
// user's text, and that looking never changes the test document.

#include "TestSupport.h"

#include "TaskBlockReader.h"
#include "Diagnostics.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

// One finding per line of text: "LINE: severity: message".
QString Listed(const QList<Finding>& findings)
{
    // Each finding becomes one line, and the lines are joined with "\n" and no newline at the end,
    // so a case with several findings is written with "\n" between them and a case without
    // findings expects the empty string.
    QStringList lines;
    for (const Finding& f : findings)
        lines.append(QStringLiteral("%1: %2: %3").arg(f.Line).arg(SeverityName(f.Level), f.Message));
    return lines.join(u'\n');
}

// One row of the table: the name is shown through SCOPED_TRACE when a check fails, and the text
// keeps its own line breaks, which may be "\r\n", "\n" or "\r", because the reported lines are
// counted in this raw text.
struct DiagnosisCase {
    const char* name;
    const char16_t* text;
    const char* expected;  // Listed() of the findings; TASKS stands for the task file's folder
};

const DiagnosisCase kCases[] = {
    {"clean tasks of every kind",
     u"Which?\r\n[pic.png]\r\n- a\r\n+ b\r\n\r\nOrder\r\n2 b\r\n1 a\r\n\r\nSum?\r\n= {x:} 4", ""},
    {"no answer lines", u"Q1\r\n+ a\r\n\r\nJust a question\r\nstill a question",
     "4: error: no answer lines: the task is skipped"},
    {"answer line first", u"+ a\r\n- b",
     "1: error: no question before the first answer line: the task is skipped"},
    {"image line as the only question line", u"  [pic.png] \r\n+ a",
     "1: error: the only question line is an image line: the task is skipped"},
    {"image not found, bracket form", u"[nope.png]\r\n+ a",
     "1: warning: image file \"nope.png\" not found: the line stays in the question"},
    {"image not found, at form", u"Q\r\n@ nope.png\r\n+ a",
     "2: warning: image file \"nope.png\" not found: the line stays in the question"},
    // The current folder's pic.png is no picture: the lookup goes on to the task file's folder.
    {"a picture found after a file that is none", u"Which?\r\n[pic.png]\r\n+ a", ""},
    {"no picture, bracket form", u"Q\r\n[notes.png]\r\n+ a",
     "2: warning: file \"TASKS/notes.png\" is not a picture: the line stays in the question"},
    {"no picture, then missing", u"Q\r\n[@notes.png]\r\n+ a",
     "2: warning: file \"TASKS/notes.png\" is not a picture: the line stays in the question"},
    {"an image line above the last question line is no image line", u"[nope.png]\r\nQ\r\n+ a", ""},
    {"no image form", u"Q\r\n[a]b]\r\n+ a", ""},
    {"no right answer", u"Q\r\n- a\r\n- b",
     "2: warning: no right answer: no written answer begins with \"+\""},
    {"order places repeated, beyond and missing", u"Q\r\n1 a\r\n1 b\r\n5 c\r\n2 d",
     "2: warning: places without an answer: 3, 4\n"
     "3: warning: place 1 is already taken by an answer above\n"
     "4: warning: place 5 is beyond the number of answers (4): the answer gets no place"},
    {"order place ten", u"Q\r\n10. a\r\n1 b",
     "2: warning: place 10 is beyond the number of answers (2): the answer gets no place\n"
     "2: warning: places without an answer: 2"},
    {"order lines that the rules read oddly stay quiet", u"Q\r\n11. y\r\n2) z\r\n0 x", ""},
    {"signs of another kind",
     u"Choice\r\n+ a\r\n3 b\r\n= c\r\n\r\nOrder\r\n1 a\r\n\u2013 b\r\n\r\nInput\r\n= 1\r\n+ 2",
     "3: warning: \"3\" is no choice sign: in this choice task the line is a wrong answer\n"
     "4: warning: \"=\" is no choice sign: in this choice task the line is a wrong answer\n"
     "7: warning: places without an answer: 2\n"
     "8: warning: \"-\" is no place number: in this order task the answer gets no place\n"
     "12: warning: \"+\" is no input sign: in this input task the line is an expected answer"},
    {"blank before an answer sign", u"Q\r\n + a\r\n+ b\r\n\t- c\r\n 0 d",
     "2: warning: blank before the answer sign: the line is read as question text\n"
     "4: warning: blank before the answer sign: the line continues the answer above"},
    {"blank before signs in a block without answers", u"Q\r\n - a\r\n - b",
     "1: error: no answer lines: the task is skipped\n"
     "2: warning: blank before the answer sign: the line is read as question text\n"
     "3: warning: blank before the answer sign: the line is read as question text"},
    {"eleven answers",
     u"Q\r\n+ 1\r\n- 2\r\n- 3\r\n- 4\r\n- 5\r\n- 6\r\n- 7\r\n- 8\r\n- 9\r\n- 10\r\n- 11\r\n- 12",
     "12: warning: this answer and those after it are not written: a task holds at most 10 answers"},
    {"an unwritten answer of another kind still counts for the type",
     u"Q\r\n= 1\r\n= 2\r\n= 3\r\n= 4\r\n= 5\r\n= 6\r\n= 7\r\n= 8\r\n= 9\r\n= 10\r\n+ 11",
     "12: warning: \"+\" is no input sign: in this input task the line is an expected answer\n"
     "12: warning: this answer and those after it are not written: a task holds at most 10 answers"},
    {"only an unwritten answer is right",
     u"Q\r\n- 1\r\n- 2\r\n- 3\r\n- 4\r\n- 5\r\n- 6\r\n- 7\r\n- 8\r\n- 9\r\n- 10\r\n+ 11",
     "2: warning: no right answer: no written answer begins with \"+\"\n"
     "12: warning: this answer and those after it are not written: a task holds at most 10 answers"},
    {"lines counted through removed blank lines and every kind of line break",
     u" \r\n\t\n\nQ\r- a\n\r\n?\r\n \r\n\r\nR\n\r- b",
     "5: warning: no right answer: no written answer begins with \"+\"\n"
     "10: error: no answer lines: the task is skipped\n"
     "12: error: no question before the first answer line: the task is skipped"},
    {"a joined line counts as its first line",
     u"First\\\\\r\nsecond\\\\\r\nthird\r\n- a\r\n\r\nQ\r\n- b\\\\\r\nmore\r\n3 c",
     "4: warning: no right answer: no written answer begins with \"+\"\n"
     "7: warning: no right answer: no written answer begins with \"+\"\n"
     "9: warning: \"3\" is no choice sign: in this choice task the line is a wrong answer"},
    {"a forced break before the answers swallows them",
     u"Q\\\\\r\n+ a\r\n\r\nR\r\n+ b\\\\\r\n\r\n+ c",
     "1: error: no answer lines: the task is skipped"},
    {"a \"?\" line splits a task", u"Q\r\n?\r\n+ a",
     "1: error: no answer lines: the task is skipped\n"
     "3: error: no question before the first answer line: the task is skipped"},
    {"blank text", u" \r\n\t", ""},
    {"only \"?\" lines", u"?\r\n\r\n ? ", ""},
};

// Each test gets a fresh temporary folder holding a "tasks" subfolder, with files laid out so that
// image lookup can go wrong in the current folder and succeed in the task folder.
class Diagnostics : public testing::Test {
protected:
    // The member current is built before this body runs, so its folder already exists when the
    // files are written into it.
    Diagnostics()
    {
        // mkpath comes before the writes because the files below go inside the tasks folder.
        QDir().mkpath(TaskFolder());
        // Only this file starts with the PNG signature bytes, so it is the only file here that
        // counts as a picture; notes.png has a picture's name and plain text bytes.
        test::WriteFile(TaskFolder() + QStringLiteral("/pic.png"), "\x89PNG\r\n\x1A\n");
        test::WriteFile(TaskFolder() + QStringLiteral("/notes.png"), "notes, no picture");
        // The same name in the current folder holds text, so a lookup that stopped at the current
        // folder would report "not a picture" where the table expects no finding.
        test::WriteFile(current.Path(QStringLiteral("pic.png")), "notes in the current folder");
    }

    // This path is passed to the diagnostics and also replaces TASKS in the expected text, so the
    // expectations hold wherever the temporary folder is made.
    QString TaskFolder() const { return current.Path(QStringLiteral("tasks")); }

    test::InTemporaryFolder current;
};

TEST_F(Diagnostics, ReportsEachFindingOnItsSourceLine)
{
    for (const DiagnosisCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The table's texts are null-terminated char16_t strings, so fromUtf16 reads each one up
        // to its terminator.
        const QString text = QString::fromUtf16(c.text);
        // For example, "TASKS/notes.png" becomes "<temporary folder>/tasks/notes.png", the full
        // path the warning names.
        const QString expected =
            QString::fromUtf8(c.expected).replace(QStringLiteral("TASKS"), TaskFolder());
        EXPECT_EQ(Listed(DiagnoseSourceText(text, TaskFolder())), expected);
    }
}

// DiagnoseTaskBlock reads a single block, and its line numbers are one lower than the numbers
// DiagnoseSourceText gives for the same lines in the table.
TEST_F(Diagnostics, BlockFindingsCountLinesWithinTheBlock)
{
    const QList<Finding> findings = DiagnoseTaskBlock(u"Q\r\n + a\r\n- b", TaskFolder());
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].Line, 1);
    EXPECT_EQ(findings[0].Kind, FindingKind::BlankBeforeSignInQuestion);
    EXPECT_EQ(findings[1].Line, 2);
    EXPECT_EQ(findings[1].Kind, FindingKind::NoRightAnswer);
}

TEST(LineOrigins, FollowEveryNormalizedLineBackToTheSource)
{
    // The source lines are: 1 and 2 blank; 3 "  A" with the two-backslash ending, joined to 4 "B";
    // 5 and 6 blank; 7 "?"; 8 "C"; 9 the two backslashes alone; 10 empty after the last break.
    const NormalizedText normalized =
        NormalizeSourceTextWithOrigins(u"\r\n\n  A\\\\\nB\r\n\r\n\t\r\n?\rC\r\n\\\\\r\n");
    EXPECT_EQ(normalized.Text, QStringLiteral("A^*^*^*^*^B\r\n\r\nC\r\n^*^*^*^*^\r\n"));
    EXPECT_EQ(normalized.LineOrigins, (QList<qsizetype>{3, 5, 8, 9}));
}

// The normalizer with origins must cut the text as the conversion does.
TEST(LineOrigins, LeaveTheNormalizedTextAsItIs)
{
    const QStringList names = QDir(test::DataPath(QStringLiteral("golden")))
                                  .entryList({QStringLiteral("*.txt")}, QDir::Files);
    // This guards against a pass that checks nothing when the golden folder is missing or holds no
    // .txt file.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = test::DataPath(QStringLiteral("golden/") + name);
        const QString text = DecodeSourceBytes(test::ReadFile(path), SourceFilter::Utf8Text, path);
        const NormalizedText normalized = NormalizeSourceTextWithOrigins(text);
        EXPECT_EQ(normalized.Text, NormalizeSourceText(text));
        // There is exactly one origin for each line break of the normalized text, so every
        // normalized line can be traced back to a source line.
        EXPECT_EQ(normalized.LineOrigins.size(), normalized.Text.count(u'\n'));
    }
}

TEST_F(Diagnostics, SpeakRussianWithTheRussianTranslation)
{
    // QCoreApplication keeps references to argc and argv, so both must outlive the application
    // object, which is why they are locals declared before it.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian, QLocale::Russia)));

    // Only the messages are translated: the line numbers and the severity word "warning" stay as
    // they are in the English listing.
    EXPECT_EQ(Listed(DiagnoseSourceText(u"Q\r\n[nope.png]\r\n- a\r\n3 b", TaskFolder())),
              QStringLiteral("2: warning: файл рисунка «nope.png» не найден: строка остаётся в вопросе\n"
                             "3: warning: нет правильного ответа: ни один записанный ответ не "
                             "начинается с «+»\n"
                             "4: warning: «3» — не знак выбора: в задании с выбором строка "
                             "считается неверным ответом"));
    // Every message of the table has its translation.
    for (const DiagnosisCase& c : kCases) {
        // A case without findings checks nothing here, and each message must hold at least one
        // lowercase Cyrillic letter.
        for (const Finding& finding : DiagnoseSourceText(QString::fromUtf16(c.text), TaskFolder())) {
            SCOPED_TRACE(finding.Message.toStdString());
            EXPECT_TRUE(finding.Message.contains(QRegularExpression(QStringLiteral("[а-я]"))));
        }
    }
}

TEST(Translation, NeedsAnApplicationAndALanguageItKnows)
{
    EXPECT_FALSE(InstallTranslation(QLocale(QLocale::Russian)));  // no application yet
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // Only a language with a translation returns true, so English, the language of the
    // untranslated messages, returns false just as German does.
    EXPECT_FALSE(InstallTranslation(QLocale(QLocale::English)));
    EXPECT_FALSE(InstallTranslation(QLocale(QLocale::German)));
    EXPECT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));
}

}  // namespace
}  // namespace quizmelt
