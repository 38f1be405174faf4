// The command-line converter as a user runs it: exit status, messages, files.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quizmelt {
namespace {

using test::ProcessResult;

// Unlike the check tests, this wrapper passes no locale, so RunConverter's own default applies;
// the messages expected here are English.
ProcessResult Convert(const QStringList& arguments)
{
    return test::RunConverter(arguments);
}

// One task with a "= 4" answer line. The Cyrillic question is stored as the source literal's UTF-8
// bytes.
const QByteArray kTask = "Сколько будет 2+2?\r\n= 4\r\n";

class ConverterCli : public testing::Test {
protected:
    test::InTemporaryFolder folder;
    // Maps a plain name into the fixture's temporary folder, where the converter's relative
    // arguments are also expected to land.
    QString Path(const char* name) const { return folder.Path(QString::fromUtf8(name)); }
};

TEST_F(ConverterCli, WritesTheDocumentBesideTheTaskFile)
{
    // A byte-order mark precedes the task. The PlainText check below shows it does not end up in
    // the question.
    test::WriteFile(Path("geo.qst"), "\xEF\xBB\xBF" + kTask);
    const ProcessResult run = Convert({QStringLiteral("geo.qst")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    const QByteArray document = test::ReadFile(Path("geo.xml"));
    // The document begins with the XML declaration and root element, separated by CR LF. The Title
    // is the input's name with its extension, and an "=" answer gives TYPE_TASK_ENTER_NUM.
    EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Examora>\r\n"));
    EXPECT_TRUE(document.contains("<Title>geo.qst</Title>"));
    EXPECT_TRUE(document.contains("<Task Type=\"TYPE_TASK_ENTER_NUM\">"));
    EXPECT_TRUE(document.contains(QStringLiteral("<PlainText>Сколько будет 2+2?</PlainText>").toUtf8()));
}

TEST_F(ConverterCli, OutputPathsFollowTheInputOrTheOption)
{
    // Only the last suffix of the file name is replaced: a.b.txt becomes a.b.xml. A name with no
    // suffix gets .xml appended, even inside my.dir, whose dot is not taken as a suffix.
    QDir().mkpath(Path("my.dir"));
    test::WriteFile(Path("my.dir/tasks"), kTask);
    test::WriteFile(Path("a.b.txt"), kTask);
    EXPECT_EQ(Convert({QStringLiteral("my.dir/tasks"), QStringLiteral("a.b.txt")}).status, 0);
    EXPECT_TRUE(QFile::exists(Path("my.dir/tasks.xml")));
    EXPECT_TRUE(QFile::exists(Path("a.b.xml")));

    // With -o the output path changes, but the Title still comes from the input's name.
    EXPECT_EQ(Convert({QStringLiteral("-o"), QStringLiteral("out.xml"), QStringLiteral("a.b.txt")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("out.xml")).contains("<Title>a.b.txt</Title>"));
}

TEST_F(ConverterCli, EncodingChoosesTheDecoding)
{
    test::WriteFile(Path("plain.txt"), kTask);  // UTF-8 without a mark
    // Forcing utf8 on a file without a mark decodes it as UTF-8.
    EXPECT_EQ(Convert({QStringLiteral("--encoding"), QStringLiteral("utf8"), QStringLiteral("plain.txt")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("plain.xml")).contains(QStringLiteral("Сколько").toUtf8()));

    // auto: well-formed UTF-8 without a mark is UTF-8 too.
    EXPECT_EQ(Convert({QStringLiteral("plain.txt")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("plain.xml")).contains(QStringLiteral("Сколько").toUtf8()));

    // A Windows-1251 file is not UTF-8: auto reads it as Windows-1251, utf8 refuses it.
    test::WriteFile(Path("legacy.txt"), "\xD1\xEA\xEE\xEB\xFC\xEA\xEE?\r\n+ \xE4\xE0");
    EXPECT_EQ(Convert({QStringLiteral("legacy.txt")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("legacy.xml")).contains(QStringLiteral("Сколько").toUtf8()));
    // The option is accepted both as "--encoding value" and as "--encoding=value".
    EXPECT_EQ(Convert({QStringLiteral("--encoding=utf8"), QStringLiteral("legacy.txt")}).status, 1);
}

TEST_F(ConverterCli, FailuresAreReportedPerInputAndTheOthersStillConvert)
{
    test::WriteFile(Path("good.txt"), kTask);
    test::WriteFile(Path("blank.txt"), " \r\n\t\r\n");
    test::WriteFile(Path("questions.txt"), "?\r\n\r\n ? \r\n");
    test::WriteFile(Path("bad.txt"), "ab\xC3");
    // Five inputs, and each failure is reported in argument order, from a missing file and blank
    // text through a file that is not UTF-8. good.txt still converts, while any failure makes the
    // status 1.
    const ProcessResult run = Convert({QStringLiteral("--encoding=utf8"), QStringLiteral("missing.txt"),
                             QStringLiteral("blank.txt"), QStringLiteral("questions.txt"),
                             QStringLiteral("bad.txt"), QStringLiteral("good.txt")});
    EXPECT_EQ(run.status, 1);
    // Messages name each input as typed before the colon, and the full path inside the quotes.
    const QString full = folder.Path() + u'/';
    const QStringList expected = {
        QStringLiteral("quizmelt-convert: missing.txt: Cannot open file \"%1missing.txt\". No such file or directory.").arg(full),
        QStringLiteral("quizmelt-convert: blank.txt: Nothing to convert: the text is blank."),
        QStringLiteral("quizmelt-convert: questions.txt: Index out of bounds (1)"),
        QStringLiteral("quizmelt-convert: bad.txt: File \"%1bad.txt\" is not valid UTF-8 (line 1, column 3)").arg(full),
    };
    EXPECT_EQ(run.err, expected.join(u'\n') + u'\n');
    EXPECT_TRUE(QFile::exists(Path("good.xml")));
    // A failed input leaves no output, not even a partial one.
    for (const char* name : {"missing.xml", "blank.xml", "questions.xml", "bad.xml"})
        EXPECT_FALSE(QFile::exists(Path(name))) << name;
}

TEST_F(ConverterCli, NeverWritesOverItsOwnInput)
{
    // tasks.xml holds task text, and --from=tasks makes it read as such, so the default output
    // tasks.xml is the input itself. The converter refuses with status 1 and the file is
    // unchanged.
    test::WriteFile(Path("tasks.xml"), kTask);
    const ProcessResult run = Convert({QStringLiteral("--encoding=utf8"), QStringLiteral("--from=tasks"),
                                       QStringLiteral("tasks.xml")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("quizmelt-convert: tasks.xml: The test document would replace "
                                      "the task file.\n"));
    EXPECT_EQ(test::ReadFile(Path("tasks.xml")), kTask);

    // Another name of the same file is the same file.
    ASSERT_EQ(::link("tasks.xml", "hard.xml"), 0);
    QDir().mkdir(QStringLiteral("sub"));
    // A hard link and a path through ".." both reach the same file, and each is refused without
    // touching it.
    for (const char* target : {"hard.xml", "sub/../tasks.xml"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Convert({QStringLiteral("--from=tasks"), QStringLiteral("-o"), QString::fromUtf8(target),
                           QStringLiteral("tasks.xml")}).status, 1);
        EXPECT_EQ(test::ReadFile(Path("tasks.xml")), kTask);
    }

    // Another format says so in its own words.
    const ProcessResult gift = Convert({QStringLiteral("--from=tasks"), QStringLiteral("--to=gift"), QStringLiteral("-o"),
                                        QStringLiteral("hard.xml"), QStringLiteral("tasks.xml")});
    // With --to=gift the refusal names questions instead of a test document.
    EXPECT_EQ(gift.status, 1);
    EXPECT_EQ(gift.err, QStringLiteral("quizmelt-convert: tasks.xml: The questions would replace the file they "
                                       "come from.\n"));
    EXPECT_EQ(test::ReadFile(Path("tasks.xml")), kTask);
}

// A picture named on an image line lies beside the task file: one of the same
// name in the folder the converter was started in is not embedded instead.
TEST_F(ConverterCli, APictureIsLookedUpBesideTheTaskFileFirst)
{
    // The converter runs from the temporary folder while the task file lies in term/. The two
    // flag.gif files differ in content, so the base64 check shows which one was embedded.
    QDir().mkpath(Path("term"));
    test::WriteFile(Path("term/tasks.qst"), "Which flag?\r\n[flag.gif]\r\n+ this\r\n- that\r\n");
    test::WriteFile(Path("term/flag.gif"), "GIF89a beside the tasks");
    test::WriteFile(Path("flag.gif"), "GIF89a somewhere else");
    EXPECT_EQ(Convert({QStringLiteral("term/tasks.qst")}).status, 0);
    const QByteArray document = test::ReadFile(Path("term/tasks.xml"));
    EXPECT_TRUE(document.contains(QByteArray("GIF89a beside the tasks").toBase64())) << document.toStdString();
}

// A name with a line break or a terminal's escape sequence can neither split a
// message nor reach the terminal raw.
TEST_F(ConverterCli, ControlCharactersOfNamesAreWrittenAsEscapes)
{
    // The name holds a line feed, ESC, a tab, U+0085, DEL and a backslash. The shown form writes
    // them as \n, \e, \t, \x85, \x7F, and the backslash as \\.
    const QString name = QStringLiteral("a\nb\u001B[2J\t\u0085\u007F\\.txt");
    const QString shown = QStringLiteral("a\\nb\\e[2J\\t\\x85\\x7F\\.txt");
    // The image name inside the file carries control characters too, and the warning escapes them
    // the same way.
    test::WriteFile(folder.Path(name), "Q\r\n[x\x1B[31m\x01.png]\r\n+ a\r\n");
    const ProcessResult check = Convert({QStringLiteral("--check"), name});
    EXPECT_EQ(check.out, shown + QStringLiteral(":2: warning: image file \"x\\e[31m\\x01.png\" not "
                                                "found: the line stays in the question\n"));
    const QString missing = QStringLiteral("gone\r\n.txt");
    // A missing name with CR LF is escaped both after the prefix and in the quoted full path.
    const ProcessResult failed = Convert({missing});
    EXPECT_EQ(failed.err, QStringLiteral("quizmelt-convert: gone\\r\\n.txt: Cannot open file "
                                         "\"%1/gone\\r\\n.txt\". No such file or directory.\n")
                              .arg(folder.Path()));
}

TEST_F(ConverterCli, BadUsageExitsWithTwo)
{
    test::WriteFile(Path("a.txt"), kTask);
    test::WriteFile(Path("b.txt"), kTask);
    // The cases are no arguments, an unknown option, an unknown encoding, and -o with two inputs.
    // Each gives status 2 with the prefixed message, and even the valid a.txt is not converted.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--no-such-option"), QStringLiteral("a.txt")},
        {QStringLiteral("--encoding"), QStringLiteral("koi8"), QStringLiteral("a.txt")},
        {QStringLiteral("-o"), QStringLiteral("x.xml"), QStringLiteral("a.txt"), QStringLiteral("b.txt")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProcessResult run = Convert(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quizmelt-convert: ")));
    }
    EXPECT_FALSE(QFile::exists(Path("a.xml")));
    EXPECT_FALSE(QFile::exists(Path("x.xml")));
}

TEST_F(ConverterCli, AnswersHelpAndVersion)
{
    const ProcessResult help = Convert({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--encoding")));
    const ProcessResult version = Convert({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    // QUIZMELT_VERSION joins the literal at compile time, so the output is exactly the program
    // name, a space, the version and a newline.
    EXPECT_EQ(version.out, QStringLiteral("quizmelt-convert " QUIZMELT_VERSION "\n"));
}

}  // namespace
}  // namespace quizmelt
