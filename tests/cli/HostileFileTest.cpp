// The converter opening what is no task file, and saving where no document can
// go: each ends in a clear message, and no file is lost or left half written.

#include "HostileSupport.h"

#include "Failure.h"
#include "Files.h"
#include "XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quizmelt {
namespace {

const QByteArray kEarlier = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Examora/>\r\n";
const QByteArray kTask = "Сколько будет 2+2?\r\n= 4\r\n";

struct ConverterRun {
    int status;
    QString err;
};

// Runs quizmelt-convert; childSetup runs in the child before the program starts.
ConverterRun Convert(const QStringList& arguments, const std::function<void()>& childSetup = nullptr)
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(QUIZMELT_CONVERT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the converter crashed";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

class HostileFile : public testing::Test {
protected:
    test::InTemporaryFolder folder;
    const QString current = QDir::currentPath() + u'/';

    QStringList Entries(const QString& path = QStringLiteral(".")) const
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                        | QDir::NoDotAndDotDot,
                                    QDir::Name);
    }

    // The converter fails with exactly one message that starts as given, and
    // the folder holds what it held before.
    void ExpectFailureLeavingAllAsItWas(const QStringList& arguments, const QString& messageStart,
                                        const std::function<void()>& childSetup = nullptr)
    {
        const QStringList before = Entries();
        const ConverterRun run = Convert(arguments, childSetup);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.startsWith(messageStart)) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral(".\n"))) << "no reason given";
        EXPECT_EQ(run.err.count(u'\n'), 1);
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(test::ReadFile(QStringLiteral("out.xml")), kEarlier);
    }
};

TEST_F(HostileFile, OpeningWhatIsNoTaskFileEndsInAMessage)
{
    test::WriteFile(QStringLiteral("out.xml"), kEarlier);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.txt")));
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    ASSERT_EQ(::symlink("loop.txt", "loop.txt"), 0);
    const QString inputs[] = {QStringLiteral("folder.txt"), QStringLiteral("fifo.txt"),
                              QStringLiteral("loop.txt"), QStringLiteral("/dev/zero")};
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QString shown = input.startsWith(u'/') ? input : current + input;
        ExpectFailureLeavingAllAsItWas(
            {QStringLiteral("-o"), QStringLiteral("out.xml"), input},
            QStringLiteral("quizmelt-convert: %1: Cannot open file \"%2\". ").arg(input, shown));
    }
}

TEST_F(HostileFile, OpeningAFileWithoutReadPermissionEndsInAMessage)
{
    folder.LetEveryoneIn();
    test::WriteFile(QStringLiteral("secret.txt"), kTask);
    ASSERT_EQ(::chmod("secret.txt", 0), 0);
    const QString message = test::AsOrdinaryUser([] {
        ReadWholeFile(QStringLiteral("secret.txt"));
        return QStringLiteral("read");
    });
    EXPECT_EQ(message, QStringLiteral("Cannot open file \"%1secret.txt\". Permission denied").arg(current));
}

TEST_F(HostileFile, ATargetThatCannotBeCreatedKeepsEverythingAsItWas)
{
    test::WriteFile(QStringLiteral("out.xml"), kEarlier);
    test::WriteFile(QStringLiteral("tasks.txt"), kTask);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("taken.xml")));
    struct Case {
        QString target;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("taken.xml"), current + QStringLiteral("taken.xml")},
        {QStringLiteral("missing/out.xml"), current + QStringLiteral("missing/out.xml")},
        {QStringLiteral("out.xml/inner.xml"), current + QStringLiteral("out.xml/inner.xml")},
        // A folder where nothing can be made, even by root.
        {QStringLiteral("/proc/quizmelt.xml"), QStringLiteral("/proc/quizmelt.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ExpectFailureLeavingAllAsItWas(
            {QStringLiteral("-o"), c.target, QStringLiteral("tasks.txt")},
            QStringLiteral("quizmelt-convert: tasks.txt: Cannot create file \"%1\". ").arg(c.shown));
        EXPECT_TRUE(Entries(QStringLiteral("taken.xml")).isEmpty());
    }
}

// A document is never written in place, where a full disk, a kill or a second
// save would leave it cut off: a folder that takes no new files takes no
// document, even over a document there that could be written.
TEST_F(HostileFile, AFolderThatTakesNoNewFilesKeepsTheEarlierDocument)
{
    folder.LetEveryoneIn();
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("locked")));
    test::WriteFile(QStringLiteral("locked/out.xml"), kEarlier);
    ASSERT_EQ(::chmod("locked/out.xml", 0666), 0);
    ASSERT_EQ(::chmod("locked", 0555), 0);
    for (const QString& target : {QStringLiteral("locked/out.xml"), QStringLiteral("locked/new.xml")}) {
        SCOPED_TRACE(target.toStdString());
        const QString message = test::AsOrdinaryUser([&target] {
            const auto document = TXmlDocument::CreateName("Examora");
            document->XmlFormat = xfReadable;
            document->Root()->NodeNew("Tasks");
            document->SaveToFile(target);
            return QStringLiteral("saved");
        });
        EXPECT_EQ(message, QStringLiteral("Cannot create file \"%1%2\". Permission denied").arg(current, target));
    }
    ::chmod("locked", 0755);
    EXPECT_EQ(test::ReadFile(QStringLiteral("locked/out.xml")), kEarlier);
    EXPECT_EQ(Entries(QStringLiteral("locked")), QStringList{QStringLiteral("out.xml")});
}

TEST_F(HostileFile, AFullDiskKeepsTheEarlierDocumentAndLeavesNoTemporaryFile)
{
    test::WriteFile(QStringLiteral("out.xml"), kEarlier);
    // A question of 300 kB: the document outgrows the limit in its first chunk and after it.
    test::WriteFile(QStringLiteral("tasks.txt"), QByteArray(300000, 'q') + "\r\n+ a\r\n");
    for (const rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(100000)}) {
        SCOPED_TRACE(limit);
        ExpectFailureLeavingAllAsItWas(
            {QStringLiteral("-o"), QStringLiteral("out.xml"), QStringLiteral("tasks.txt")},
            QStringLiteral("quizmelt-convert: tasks.txt: Stream write error."), [limit] {
                // As on a full disk: writes past the limit fail instead of killing the process.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit fileSize{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
            });
    }
}

TEST_F(HostileFile, RunningOutOfMemoryEndsInAMessageAndTheNextInputStillConverts)
{
#ifdef QUIZMELT_SANITIZED
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    // One task of two million answers takes some 700 MB; a small task file some 10 MB.
    QByteArray huge = "q\n";
    huge += QByteArray("+ a\n").repeated(2000000);
    test::WriteFile(QStringLiteral("huge.txt"), huge);
    test::WriteFile(QStringLiteral("small.txt"), kTask);
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit addressSpace{300u << 20, 300u << 20};
        ::setrlimit(RLIMIT_AS, &addressSpace);
    });
    process.start(QStringLiteral(QUIZMELT_CONVERT_BINARY),
                  {QStringLiteral("--quiet"), QStringLiteral("huge.txt"), QStringLiteral("small.txt")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the converter crashed";
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("quizmelt-convert: huge.txt: Out of memory.\n"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("huge.xml")));
    EXPECT_TRUE(test::ReadFile(QStringLiteral("small.xml")).contains("TYPE_TASK_ENTER_NUM"));
#endif
}

// A device or a pipe named as the target is written into; replacing it by a
// file would destroy it (as root, /dev/null itself).
TEST_F(HostileFile, ADeviceOrAPipeAsTargetIsWrittenIntoNotReplaced)
{
    const auto document = TXmlDocument::CreateName("Examora");
    const QByteArray bytes = document->SaveToBytes();
    // Copies of /dev/null and /dev/full where root may make them, so that a
    // fault cannot replace the machine's own.
    const bool root = ::geteuid() == 0;
    const QString null = root ? QStringLiteral("null") : QStringLiteral("/dev/null");
    const QString full = root ? QStringLiteral("full") : QStringLiteral("/dev/full");
    if (root) {
        ASSERT_EQ(::mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(::mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    ASSERT_EQ(::mkfifo("pipe.xml", 0600), 0);
    const auto saving = [&](const QString& target) {
        try {
            document->SaveToFile(target);
            return QStringLiteral("saved");
        } catch (const Failure& failure) {
            return failure.Message();
        }
    };

    EXPECT_EQ(saving(null), QStringLiteral("saved"));
    EXPECT_EQ(saving(full), QStringLiteral("Stream write error"));
    EXPECT_TRUE(saving(QStringLiteral("pipe.xml"))
                    .startsWith(QStringLiteral("Cannot create file \"%1pipe.xml\". ").arg(current)))
        << "no reader: no waiting for one";
    const int reader = ::open("pipe.xml", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(saving(QStringLiteral("pipe.xml")), QStringLiteral("saved"));
    QByteArray read(bytes.size() + 1, '\0');
    EXPECT_EQ(::read(reader, read.data(), size_t(read.size())), bytes.size());
    ::close(reader);
    EXPECT_EQ(read.left(bytes.size()), bytes);

    for (const QString& path : {null, full, QStringLiteral("pipe.xml")}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << path.toStdString() << " was replaced";
    }
    EXPECT_EQ(Entries(), root ? (QStringList{"full", "null", "pipe.xml"}) : QStringList{"pipe.xml"});

    // The converter writes to its standard output when told so.
    test::WriteFile(QStringLiteral("tasks.txt"), kTask);
    QProcess process;
    process.start(QStringLiteral(QUIZMELT_CONVERT_BINARY),
                  {QStringLiteral("-o"), QStringLiteral("/dev/stdout"), QStringLiteral("tasks.txt")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().contains("<Task Type=\"TYPE_TASK_ENTER_NUM\">"));
}

}  // namespace
}  // namespace quizmelt
