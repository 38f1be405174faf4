// The converter writing a test document back as task text where no file in a
// folder takes it (a pipe, a FIFO), and ended by a signal while it writes:
// pictures go to the cache and are named by full path, and a run that is
// ended leaves none of the pictures it made.

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {
namespace {

QByteArray PictureOf(int task)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + "picture " + QByteArray::number(task);
}

// Tasks 1 to count, each with its picture.
QByteArray DocumentOf(int count)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Examora><Groups><Group><Title>T</Title>"
                          "<Tasks>\n";
    for (int task = 1; task <= count; ++task) {
        document += "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Question " +
                    QByteArray::number(task) + "</PlainText></QuestionText><QuestionImage FileName=\"p.png\">" +
                    PictureOf(task).toBase64() +
                    "</QuestionImage><Variants><VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText>"
                    "</VariantText></Variants></Task>\n";
    }
    return document + "</Tasks></Group></Groups></Examora>\n";
}

class ConverterReadBack : public testing::Test {
protected:
    void SetUp() override
    {
        test::WriteFile(current.Path(QStringLiteral("t.xml")), DocumentOf(3));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), current.Path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_ALL"));
        converter.setProcessEnvironment(environment);
        converter.setProgram(QStringLiteral(QUIZMELT_CONVERT_BINARY));
    }

    QString Cached(const QString& name) const
    {
        return current.Path(QStringLiteral("cache/quizmelt-convert/") + name);
    }

    test::InTemporaryFolder current;
    QProcess converter;
};

// The task text goes into a pipe or a FIFO, which no folder holds: its
// pictures go to the cache and its image lines name them by full path.
TEST_F(ConverterReadBack, PicturesOfTaskTextThatGoesToNoFileGoToTheCache)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(current.Path(QStringLiteral("out.qst"))).constData(), 0600), 0);
    const struct {
        const char* Name;
        QString Output;
        QString Folder;  // in the cache
    } cases[] = {
        {"standard output, a pipe", QStringLiteral("/dev/stdout"), QStringLiteral("stdout_pictures")},
        {"a FIFO", QStringLiteral("out.qst"), QStringLiteral("out_pictures")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The FIFO's reader is there before its writer, as the converter asks.
        const int fifo = ::open(QFile::encodeName(current.Path(QStringLiteral("out.qst"))).constData(),
                                O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fifo, 0);
        converter.setArguments({QStringLiteral("--to=tasks"), QStringLiteral("-o"), c.Output, QStringLiteral("t.xml")});
        converter.start();
        ASSERT_TRUE(converter.waitForFinished(60000));
        QByteArray text = converter.readAllStandardOutput();
        for (char buffer[4096];;) {
            const ssize_t got = ::read(fifo, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, got);
        }
        ::close(fifo);
        EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
        const QString folder = Cached(c.Folder);
        for (int task = 1; task <= 3; ++task) {
            const QString picture = folder + QStringLiteral("/%1.png").arg(task);
            EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("\r\n@%1\r\n").arg(picture)))
                << text.toStdString();
            EXPECT_EQ(test::ReadFile(picture), PictureOf(task));
        }
        EXPECT_FALSE(QFileInfo::exists(current.Path(c.Folder)));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/stdout_pictures")));
    }
}

// Ended by a signal while it writes task text into a FIFO that nobody
// reads, the converter removes the pictures it saved and their folder, and
// ends as the signal ends a program.
TEST_F(ConverterReadBack, ASignalLeavesNoPictureBehind)
{
    test::WriteFile(current.Path(QStringLiteral("t.xml")), DocumentOf(4000));
    const QString fifoPath = current.Path(QStringLiteral("out.qst"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);
    const QString folder = Cached(QStringLiteral("out_pictures"));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Held open and never read: the converter blocks once the FIFO is full.
        const int fifo = ::open(QFile::encodeName(fifoPath).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fifo, 0);
        converter.setArguments({QStringLiteral("--to=tasks"), QStringLiteral("-o"), fifoPath, QStringLiteral("t.xml")});
        converter.start();
        ASSERT_TRUE(converter.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (QDir(folder).entryList(QDir::Files).size() < 500 && waited.elapsed() < 30000)
            QThread::msleep(20);
        ASSERT_GE(QDir(folder).entryList(QDir::Files).size(), 500);
        QThread::msleep(200);
        ASSERT_EQ(converter.state(), QProcess::Running);
        ::kill(pid_t(converter.processId()), signal);
        ASSERT_TRUE(converter.waitForFinished(30000));
        ::close(fifo);
        EXPECT_EQ(converter.exitStatus(), QProcess::CrashExit);
        EXPECT_FALSE(QFileInfo::exists(folder)) << QDir(folder).entryList().size() << " files left";
    }
}

}  // namespace
}  // namespace quizmelt
