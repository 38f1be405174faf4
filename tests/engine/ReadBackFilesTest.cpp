// A test document read back as task text: its pictures are saved beside the
// task text without writing over any file, and a read-back that fails leaves
// none of the files it made; the document's title comes back with it.

#include "TestSupport.h"

#include "Engine.h"
#include "Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace quizmelt {
namespace {

// The picture of a task: a PNG's signature and the task's number.
QByteArray PictureOf(int task, qsizetype padding = 0)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + "picture " + QByteArray::number(task) + QByteArray(padding, 'p');
}

// A test document of tasks 1 to count, each with its picture; one cut short
// ends without its closing tags, after the last task.
QByteArray DocumentOf(int count, bool whole = true, const QByteArray& title = "Term 1",
                      const std::function<QByteArray(int)>& picture = [](int task) { return PictureOf(task); })
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Examora><Groups><Group><Title>" + title +
                          "</Title><Tasks>\n";
    for (int task = 1; task <= count; ++task) {
        document += "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Q" + QByteArray::number(task) +
                    "</PlainText></QuestionText><QuestionImage FileName=\"p.png\">" + picture(task).toBase64() +
                    "</QuestionImage><Variants><VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText>"
                    "</VariantText></Variants></Task>\n";
    }
    return whole ? document + "</Tasks></Group></Groups></Examora>\n" : document;
}

class ReadBackFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The pictures that go to the user's cache go to one of the test's own.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(current.Path(QStringLiteral("cache"))));
    }
    void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }

    QStringList Entries(const QString& folder) const
    {
        return QDir(current.Path(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    test::InTemporaryFolder current;
};

Conversion ToTaskText(const QString& document, const QString& taskText)
{
    QuestionSource source;
    source.Path = document;
    source.From = Format::Examora;
    return Convert(source, {taskText, Format::Tasks});
}

struct InTheWayCase {
    const char* Name;
    QString Document;                     // the file read
    QList<std::pair<QString, QByteArray>> Before;  // files in t_pictures before
    QString FirstImageLine;
    QStringList After;                    // t_pictures afterwards
};

// A picture is saved under its name only where no file has it or the file
// there holds the same bytes; never over another file, the document read
// among them.
TEST_F(ReadBackFiles, PicturesWriteOverNoFile)
{
    const QByteArray other = "an older picture";
    const InTheWayCase cases[] = {
        {"an empty folder", QStringLiteral("t.xml"), {}, QStringLiteral("@t_pictures/1.png"),
         {QStringLiteral("1.png"), QStringLiteral("2.png")}},
        {"another picture of that name", QStringLiteral("t.xml"), {{QStringLiteral("1.png"), other}},
         QStringLiteral("@t_pictures/1-2.png"),
         {QStringLiteral("1-2.png"), QStringLiteral("1.png"), QStringLiteral("2.png")}},
        {"the same picture, saved before", QStringLiteral("t.xml"), {{QStringLiteral("1.png"), PictureOf(1)}},
         QStringLiteral("@t_pictures/1.png"), {QStringLiteral("1.png"), QStringLiteral("2.png")}},
        {"the document read, under the picture's name", QStringLiteral("t_pictures/1.png"),
         {{QStringLiteral("1.png"), DocumentOf(2)}}, QStringLiteral("@t_pictures/1-2.png"),
         {QStringLiteral("1-2.png"), QStringLiteral("1.png"), QStringLiteral("2.png")}},
    };
    for (const InTheWayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(current.Path(QStringLiteral("t_pictures"))).removeRecursively();
        QFile::remove(current.Path(QStringLiteral("t.qst")));
        ASSERT_TRUE(QDir().mkdir(current.Path(QStringLiteral("t_pictures"))));
        test::WriteFile(current.Path(QStringLiteral("t.xml")), DocumentOf(2));
        for (const auto& [name, bytes] : c.Before)
            test::WriteFile(current.Path(QStringLiteral("t_pictures/") + name), bytes);

        ToTaskText(c.Document, QStringLiteral("t.qst"));

        const QString text = QString::fromUtf8(test::ReadFile(current.Path(QStringLiteral("t.qst"))));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + c.FirstImageLine + QStringLiteral("\r\n")))
            << text.toStdString();
        EXPECT_EQ(Entries(QStringLiteral("t_pictures")), c.After);
        for (const auto& [name, bytes] : c.Before)
            EXPECT_EQ(test::ReadFile(current.Path(QStringLiteral("t_pictures/") + name)), bytes) << name.toStdString();
        EXPECT_EQ(test::ReadFile(current.Path(QStringLiteral("t_pictures/2.png"))), PictureOf(2));
    }
}

// Runs the work with an ordinary user's rights and gives its failure's
// message; on a full disk, with a file size limit and SIGXFSZ ignored.
QString AsOrdinaryUser(const std::function<void()>& work, rlim_t fullAt = RLIM_INFINITY)
{
    return test::AsOrdinaryUser([&] {
        if (fullAt != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{fullAt, fullAt};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        }
        try {
            work();
        } catch (const Failure& failure) {
            return failure.Message();
        }
        return QStringLiteral("done");
    });
}

// Gives the file, or the folder and all it holds, to the user whose rights
// AsOrdinaryUser takes.
void GiveToOrdinaryUser(const QString& path)
{
    if (::geteuid() != 0)
        return;
    ::lchown(QFile::encodeName(path).constData(), test::kOrdinaryUserId, test::kOrdinaryUserId);
    if (QFileInfo(path).isDir()) {
        for (const QString& name : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            GiveToOrdinaryUser(path + u'/' + name);
    }
}

// A read-back that fails after some pictures were saved leaves no task text
// and none of the pictures it made, nor the folder it made; what was in the
// folder before stays. As an ordinary user, in a folder of that user's.
TEST_F(ReadBackFiles, AFailedReadBackLeavesNothingItMade)
{
    current.LetEveryoneIn();
    const QString work = current.Path(QStringLiteral("work"));
    const QString document = work + QStringLiteral("/t.xml");
    const QString taskText = work + QStringLiteral("/t.qst");
    const QString pictures = work + QStringLiteral("/t_pictures");
    const QString cache = work + QStringLiteral("/cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    const auto toTaskText = [&] { ToTaskText(document, taskText); };
    const auto open = [&] { OpenFile(document, Format::Examora, TextDecoding::Auto); };
    const QString cutShort =
        QStringLiteral("The test document is not well-formed XML: line 6: Premature end of document.");
    const struct {
        const char* Name;
        bool FolderBefore;
        QByteArray Document;
        std::function<void()> Work;
        rlim_t FullAt;
        QString Message;
    } cases[] = {
        {"a document that ends early", true, DocumentOf(3, false), toTaskText, RLIM_INFINITY, cutShort},
        {"a document that ends early, into a folder of its own", false, DocumentOf(3, false), toTaskText,
         RLIM_INFINITY, cutShort},
        {"a task text that the disk cannot take", true, DocumentOf(3), toTaskText, 60,
         QStringLiteral("Stream write error")},
        {"a picture that the disk cannot take, on Open", false,
         DocumentOf(3, true, "Term 1", [](int task) { return PictureOf(task, task == 3 ? 200 : 0); }), open, 100,
         QStringLiteral("Cannot create file \"%1/t_pictures/3.png\". File too large").arg(cache)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(work).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(work));
        test::WriteFile(document, c.Document);
        QStringList before;
        if (c.FolderBefore) {
            ASSERT_TRUE(QDir().mkdir(pictures));
            test::WriteFile(pictures + QStringLiteral("/1.png"), PictureOf(1));
            test::WriteFile(pictures + QStringLiteral("/notes.txt"), "notes");
            before = {QStringLiteral("1.png"), QStringLiteral("notes.txt")};
        }
        GiveToOrdinaryUser(work);

        EXPECT_EQ(AsOrdinaryUser(c.Work, c.FullAt), c.Message);

        EXPECT_FALSE(QFileInfo::exists(taskText));
        EXPECT_EQ(QFileInfo::exists(pictures), c.FolderBefore);
        EXPECT_EQ(QDir(pictures).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(QDir(cache).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// The title of a test document passes from one test document to the next; a
// blank one gives way to the file's name.
TEST_F(ReadBackFiles, ATestDocumentsTitleComesBack)
{
    const struct {
        QByteArray Title;
        QByteArray Written;
    } cases[] = {
        {"Term 1", "<Title>Term 1</Title>"},
        {" \t Контрольная &amp; работа \r\n", "<Title>Контрольная &amp; работа</Title>"},
        {"", "<Title>t.xml</Title>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        test::WriteFile(current.Path(QStringLiteral("t.xml")), DocumentOf(1, true, c.Title));
        QuestionSource source;
        source.Path = QStringLiteral("t.xml");
        source.From = Format::Examora;
        Convert(source, {QStringLiteral("copy.xml"), Format::Examora});
        EXPECT_TRUE(test::ReadFile(current.Path(QStringLiteral("copy.xml"))).contains(c.Written));
        EXPECT_EQ(OpenFile(QStringLiteral("t.xml"), Format::Examora, TextDecoding::Auto).Title,
                  QString::fromUtf8(c.Written.sliced(7).chopped(8))
                      .replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    }
}

}  // namespace
}  // namespace quizmelt
