// One conversion run: the fixed header, the group title, one Task element per
// accepted block, and no file when the run fails.

#include "TestSupport.h"

#include "ConvertText.h"
#include "QuestionsText.h"
#include "Diagnostics.h"
#include "SourceDecoding.h"
#include "Failure.h"

#include <QDir>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ConvertSourceText;

QByteArray Document(const QByteArray& title, const QByteArray& tasks)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<Examora>\r\n"
           "\t<Version Editor=\"Dira1RuDOV\">11.0</Version>\r\n"
           "\t<SaveDate>2013-06-11T14:05:09Z</SaveDate>\r\n"
           "\t<TestOptions/>\r\n"
           "\t<Groups>\r\n"
           "\t\t<Group>\r\n"
           "\t\t\t<Title>" + title + "</Title>\r\n" + tasks +
           "\t\t</Group>\r\n"
           "\t</Groups>\r\n"
           "</Examora>\r\n";
}

// The title of a text that was typed rather than opened.
const QByteArray kUntitled =
    "\xD0\x98\xD0\xBC\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82 \xD0\xB8\xD0\xB7 "
    "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB3\xD0\xBE "
    "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0";

const QByteArray kOneTask =
    "\t\t\t<Tasks>\r\n"
    "\t\t\t\t<Task Type=\"TYPE_TASK_ENTER_NUM\">\r\n"
    "\t\t\t\t\t<QuestionText>\r\n"
    "\t\t\t\t\t\t<PlainText>q3</PlainText>\r\n"
    "\t\t\t\t\t</QuestionText>\r\n"
    "\t\t\t\t\t<InputNum>\r\n"
    "\t\t\t\t\t\t<Value>5</Value>\r\n"
    "\t\t\t\t\t</InputNum>\r\n"
    "\t\t\t\t</Task>\r\n"
    "\t\t\t</Tasks>\r\n";

TEST(ConversionDriver, BuildsTheHeaderTitleAndAcceptedTasks)
{
    const test::PinnedSeams seams;
    const test::InTemporaryFolder folder;
    struct Case {
        const char* name;
        QList<QString> blocks;
        QString openedFileName;
        QByteArray document;
    };
    const Case cases[] = {
        {"rejected blocks leave no Task", {"+ a", "no answers", "q3\r\n= 5", "q4"},
         "/home/u/Geo.qst", Document("Geo.qst", kOneTask)},
        {"typed text", {"q3\r\n= 5"}, QString(), Document(kUntitled, kOneTask)},
        {"every block rejected", {"q", "+ a"}, "tasks & more.txt",
         Document("tasks &amp; more.txt", "\t\t\t<Tasks/>\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConvertSourceText(QStringList(c.blocks).join(QStringLiteral("\r\n\r\n")),
                          {folder.Path("out.xml"), QString(), c.openedFileName});
        EXPECT_EQ(test::ReadFile(folder.Path("out.xml")), c.document);
    }
}

// A task that holds a large picture stays a node rather than being settled
// into bytes; its nodes then outlive the arena they were made in.
TEST(ConversionDriver, TasksWithLargePicturesKeepTheirPlaceAndTheirBytes)
{
    const test::PinnedSeams seams;
    const test::InTemporaryFolder folder;
    const QByteArray picture = "\x89PNG\r\n\x1A\n" + QByteArray(300000, '\x7F');
    test::WriteFile(folder.Path("big.png"), picture);
    ConvertSourceText("First\n+ a\n\nSecond\n[big.png]\n+ b\n\nThird\n+ c",
                      {folder.Path("out.xml"), folder.Path(), QString()});
    const QByteArray document = test::ReadFile(folder.Path("out.xml"));
    const qsizetype first = document.indexOf("<PlainText>First</PlainText>");
    const qsizetype image = document.indexOf("<QuestionImage FileName=\"00000000-0000-0000-0000-000000000001.png\">" +
                                             picture.toBase64() + "</QuestionImage>");
    const qsizetype third = document.indexOf("<PlainText>Third</PlainText>");
    EXPECT_GE(first, 0);
    EXPECT_GT(image, first);
    EXPECT_GT(third, image);
}

TEST(ConversionDriver, WritesNoFileOnFailure)
{
    const test::PinnedSeams seams;
    const test::InTemporaryFolder folder;
    const QByteArray earlier = "earlier\r\n";
    struct Case {
        const char* name;
        QString source;
        QString outcome;  // "saved" or the failure's message
    };
    const Case cases[] = {
        {"one task", " q3\n= 5\n\n", "saved"},
        {"question marks only", "?\r\n\r\n?", "Index out of bounds (1)"},
        {"one question mark", "\t?\t", "Index out of bounds (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(folder.Path("out.xml"), earlier);
        QString outcome = QStringLiteral("saved");
        try {
            ConvertSourceText(c.source, {folder.Path("out.xml"), QString(), QString()});
        } catch (const Failure& failure) {
            outcome = failure.Message();
        }
        EXPECT_TRUE(outcome.startsWith(c.outcome)) << outcome.toStdString();
        const QByteArray written = test::ReadFile(folder.Path("out.xml"));
        EXPECT_EQ(written, c.outcome == u"saved" ? Document(kUntitled, kOneTask) : earlier);
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"out.xml"});
    }
}

TEST(DiagnosticsAndConversion, DiagnosingNeverChangesTheDocument)
{
    const QString folder = test::DataPath(QStringLiteral("golden"));
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
    qsizetype findingsSeen = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString source = folder + u'/' + name;
        const QString text = DecodeSourceBytes(test::ReadFile(source), SourceFilter::Utf8Text, source);
        const test::InTemporaryFolder current;
        QList<Finding> findings;
        auto convert = [&](bool diagnose, const QString& output) {
            const test::PinnedSeams seams;  // GUIDs numbered afresh for each conversion
            ConvertSourceText(text, {output, folder, source}, diagnose ? &findings : nullptr);
            return test::ReadFile(output);
        };
        const QByteArray plain = convert(false, current.Path(QStringLiteral("plain.xml")));
        const QByteArray diagnosed = convert(true, current.Path(QStringLiteral("diagnosed.xml")));
        EXPECT_TRUE(plain == diagnosed);
        // The conversion's one reading finds what diagnostics alone find.
        EXPECT_EQ(test::FindingsText(findings), test::FindingsText(DiagnoseSourceText(text, folder)));
        findingsSeen += findings.size();
        EXPECT_EQ(QDir(current.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    }
    EXPECT_GT(findingsSeen, 0);  // the golden texts do hold rejected and doubtful tasks
}

}  // namespace
}  // namespace quizmelt
