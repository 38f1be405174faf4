// Saving the test document: the earlier file is replaced only by a complete
// document, and a failed save leaves it byte for byte and no stray file.

#include "TestSupport.h"

#include "Failure.h"
#include "XmlDocument.h"
#include "XmlDocumentHelper.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quizmelt {
namespace {

// The bytes planted before each save; their text and CR LF let a test tell whether the file was
// left exactly as it was.
const QByteArray kEarlier = "earlier document\r\n";

// A document of about `size` bytes.
std::unique_ptr<TXmlDocument> DocumentOfSize(qsizetype size)
{
    // Each loop step adds one T element of 990 'x' characters and counts 1000 bytes, the length of
    // its readable line: "\t<T>" 4 + 990 + "</T>" 4 + CR LF 2. A size of 300000 gives 300
    // elements, while 100 or 500 gives one.
    auto document = TXmlDocument::CreateName("Examora");
    document->XmlFormat = xfReadable;
    for (qsizetype written = 0; written < size; written += 1000)
        NodeNewUnicode(document->Root(), u"T")->SetValueUnicode(QString(990, QChar(u'x')));
    return document;
}

// Hidden and system entries are listed too, so a leftover temporary file of any name shows up.
// Sorting by name keeps the comparisons with fixed lists stable.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot, QDir::Name);
}

// Gives "saved" when the save returns and the Failure's message when it throws; any other
// exception goes on to the test.
QString SaveFailure(const TXmlDocument& document, const QString& fileName)
{
    try {
        document.SaveToFile(fileName);
        return QStringLiteral("saved");
    } catch (const Failure& failure) {
        return failure.Message();
    }
}

// Saves in a child process whose files may grow to at most limit bytes, as on
// a full disk, and gives back the failure's message.
QString SaveFailureWithFileSizeLimit(const TXmlDocument& document, const QString& fileName,
                                     rlim_t limit)
{
    // The pipe carries the child's message back, since the child shares no memory with the test.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so the save itself reports the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set. A limit of 0 lets no byte be written at all.
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        // _exit ends the child without running the test program's exit handlers or static
        // destructors. A short write to the pipe gives status 1.
        const QByteArray message = SaveFailure(document, fileName).toUtf8();
        const ssize_t written = ::write(pipeEnds[1], message.constData(), size_t(message.size()));
        ::_exit(written == message.size() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // Reading to end of file works only because the parent has closed its own write end; the
    // child's end closes when it exits.
    QByteArray message;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal or exiting with an error gives a message no case expects, so the
    // test fails instead of comparing a partial message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child ended abnormally");
    return QString::fromUtf8(message);
}

// The folder must end up holding out.xml alone, which shows that no temporary file was left beside
// it.
TEST(SaveToFile, ReplacesTheEarlierFileWithTheWholeDocument)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("out.xml"), kEarlier);
    const auto document = DocumentOfSize(300000);
    EXPECT_EQ(SaveFailure(*document, "out.xml"), "saved");
    EXPECT_EQ(test::ReadFile(folder.Path("out.xml")), document->SaveToBytes());
    EXPECT_EQ(Entries(folder.Path()), QStringList{"out.xml"});
}

// The file must keep mode 0640 and link.xml must stay a link to real.xml, with only the target's
// content replaced.
TEST(SaveToFile, KeepsTheEarlierFilesModeAndWritesThroughALink)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("real.xml"), kEarlier);
    ASSERT_EQ(::chmod("real.xml", 0640), 0);
    ASSERT_EQ(::symlink("real.xml", "link.xml"), 0);
    const auto document = DocumentOfSize(100);
    EXPECT_EQ(SaveFailure(*document, "link.xml"), "saved");
    EXPECT_EQ(QFileInfo(folder.Path("link.xml")).symLinkTarget(), folder.Path("real.xml"));
    EXPECT_EQ(test::ReadFile(folder.Path("real.xml")), document->SaveToBytes());
    struct stat info {};
    ASSERT_EQ(::stat("real.xml", &info), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(folder.Path()), (QStringList{"link.xml", "real.xml"}));
}

// In /tmp on a shared machine anyone may plant a link where a teacher will
// save; such a link is followed only when the user or the folder's owner made it.
TEST(SaveToFile, ALinkInASharedStickyFolderIsFollowedOnlyWhenTrusted)
{
    // The test runs as root, so uid 0 is the saver in every case below.
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link takes root";
    const test::InTemporaryFolder folder;
    const uid_t other = test::kOrdinaryUserId;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // Only the first row's link belongs to neither the saver nor the folder's owner inside a
    // folder that is sticky and writable by everyone, so it alone is refused. The last two rows
    // each lack one of those two folder conditions.
    const Case cases[] = {
        {"another user's link in a shared sticky folder", 01777, 0, other, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"the folder owner's link there", 01777, other, other, true},
        {"a sticky folder that not everyone may write", 01755, 0, other, true},
        {"a shared folder that is not sticky", 0777, 0, other, true},
    };
    const auto document = DocumentOfSize(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the shared folder and rewrites victim.xml, so nothing carries over
        // from the case before.
        QDir(folder.Path("shared")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder.Path("shared")));
        test::WriteFile(folder.Path("victim.xml"), kEarlier);
        // The relative target is resolved from inside shared, so the link points at victim.xml in
        // the temporary folder.
        ASSERT_EQ(::symlink("../victim.xml", "shared/out.xml"), 0);
        // lchown changes the owner of the link itself, not of victim.xml.
        ASSERT_EQ(::lchown("shared/out.xml", c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown("shared", c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod("shared", c.folderMode), 0);
        const QString message = SaveFailure(*document, "shared/out.xml");
        if (c.followed) {
            EXPECT_EQ(message, "saved");
            EXPECT_EQ(test::ReadFile(folder.Path("victim.xml")), document->SaveToBytes());
        } else {
            // A refused link is reported as a file that cannot be created, with its full path, and
            // the file it points at keeps its earlier bytes.
            EXPECT_EQ(message, "Cannot create file \"" + folder.Path("shared/out.xml") +
                                   "\". Permission denied");
            EXPECT_EQ(test::ReadFile(folder.Path("victim.xml")), kEarlier);
        }
        // Either way, shared ends up holding only the link, with no temporary file left in it.
        EXPECT_EQ(Entries(folder.Path("shared")), QStringList{"out.xml"});
    }
}

TEST(SaveToFile, AFullDiskLeavesTheEarlierFileAndNoStrayFile)
{
    const test::InTemporaryFolder folder;
    struct Case {
        const char* name;
        qsizetype documentSize;
        rlim_t limit;
    };
    const Case cases[] = {
        {"fails on the last bytes", 500, 100},
        {"fails in the middle", 300000, 70000},
        {"no byte fits", 3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(folder.Path("out.xml"), kEarlier);
        const auto document = DocumentOfSize(c.documentSize);
        // The limit applies to every file the child writes, so wherever the save writes first, the
        // earlier out.xml must survive whole and no partial file may remain.
        EXPECT_EQ(SaveFailureWithFileSizeLimit(*document, folder.Path("out.xml"), c.limit),
                  "Stream write error");
        EXPECT_EQ(test::ReadFile(folder.Path("out.xml")), kEarlier);
        EXPECT_EQ(Entries(folder.Path()), QStringList{"out.xml"});
    }
}

// The cases are a missing folder given relatively and absolutely, a path through a regular file,
// and a name already taken by a folder.
TEST(SaveToFile, AFileThatCannotBeCreatedFailsWithItsFullPath)
{
    const test::InTemporaryFolder folder;
    // This is read after InTemporaryFolder has moved into the temporary folder, so relative names
    // resolve against it.
    const QString current = QDir::currentPath();
    test::WriteFile(folder.Path("out.xml"), kEarlier);
    ASSERT_TRUE(QDir().mkdir("taken.xml"));
    const auto document = DocumentOfSize(100);
    struct Case {
        QString fileName;
        QString shownPath;
    };
    const Case cases[] = {
        {"missing/out.xml", current + "/missing/out.xml"},
        {current + "/missing/out.xml", current + "/missing/out.xml"},
        {"out.xml/inner.xml", current + "/out.xml/inner.xml"},
        {"taken.xml", current + "/taken.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        const QString message = SaveFailure(*document, c.fileName);
        const QString start = "Cannot create file \"" + c.shownPath + "\". ";
        EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
        // The message must go past the fixed start, so the system's reason follows the path.
        EXPECT_GT(message.size(), start.size()) << "no reason given";
        EXPECT_EQ(test::ReadFile(folder.Path("out.xml")), kEarlier);
        EXPECT_EQ(Entries(folder.Path()), (QStringList{"out.xml", "taken.xml"}));
        // The folder named taken.xml must stay empty, so the save wrote nothing into it.
        EXPECT_TRUE(Entries(folder.Path("taken.xml")).isEmpty());
    }
}

}  // namespace
}  // namespace quizmelt
