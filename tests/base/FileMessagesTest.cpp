// The messages of files that cannot be opened, created or written: the
// converter's English as the system words it, and whole Russian sentences
// under the Russian translation, the common reasons in words of our own.

#include "TestSupport.h"

#include "Failure.h"
#include "Files.h"
#include "OutputFile.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quizmelt {
namespace {

// This path is only text for the messages, and no test touches a file there.
const QString kPath = QStringLiteral("/home/teacher/tasks.qst");

// The system's own wording of an errno value. The English messages quote it, and so do Russian
// messages whose reason has no words of our own.
QString SystemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// What writing a few bytes into an output file at path, and keeping them, fails with.
QString WritingFailure(const QString& path)
{
    // OutputFile and Commit report failures by throwing Failure, whose message is returned. A
    // short write is turned into a message here instead, since 10 is the length of the text
    // written. "written" marks success.
    try {
        OutputFile output(path);
        if (output.Device().write("<Examora/>") != 10)
            return WriteFailedMessage(output.Device());
        output.Commit();
        return QStringLiteral("written");
    } catch (const Failure& failure) {
        return failure.Message();
    }
}

// A copy of /dev/full where root may make one, so that a fault cannot harm the machine's own.
QString FullDevice(const test::InTemporaryFolder& folder)
{
    // Only root may call mknod, so other users write to the system's /dev/full, whose writes fail
    // as on a full disk. mknod takes the name relative to the current folder, which must be
    // folder's for the returned path to name the node.
    if (::geteuid() != 0)
        return QStringLiteral("/dev/full");
    EXPECT_EQ(::mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
    return folder.Path(QStringLiteral("full"));
}

// The first write beyond a file size of zero fails, as on a full disk; the
// file is made in a folder that everyone may write into.
QString WritingFailureWithoutRoom(const QString& path)
{
    // The parent folder is created here, and mode 0777 lets the code run by AsOrdinaryUser create
    // the file in it even when root made the folder.
    const QString folder = QFileInfo(path).absolutePath();
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    return test::AsOrdinaryUser([path] {
        // Once RLIMIT_FSIZE is zero, the first write past size zero raises SIGXFSZ, which would
        // end the process. Ignoring the signal makes that write fail with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        return WritingFailure(path);
    });
}

class RussianMessages : public testing::Test {
protected:
    // A QCoreApplication must exist before the translation is installed. argc_ and argv_ are
    // declared before application_, so they are built first and stay valid for the whole life of
    // the application object, as Qt requires.
    RussianMessages() : application_(argc_, argv_)
    {
        EXPECT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));
    }

private:
    int argc_ = 1;
    // 15 bytes hold the 14 letters and the closing zero.
    char name_[15] = "quizmelt_tests";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication application_;
};

TEST(FileMessages, EnglishGivesTheSystemsReasonAsItAlwaysDid)
{
    // Every error here, including those with Russian words of our own, keeps the plain English
    // form when no translation is installed.
    const int errors[] = {ENOENT, EACCES, ENOSPC, EDQUOT, EROFS, EISDIR, EFBIG, ENODEV, ENOTDIR, EIO};
    for (const int error : errors) {
        SCOPED_TRACE(error);
        EXPECT_EQ(CannotOpenFileMessage(kPath, error),
                  QStringLiteral("Cannot open file \"%1\". %2").arg(kPath, SystemText(error)));
        EXPECT_EQ(CannotCreateFileMessage(kPath, error),
                  QStringLiteral("Cannot create file \"%1\". %2").arg(kPath, SystemText(error)));
        // In English a failed write never carries its reason, whatever the error.
        EXPECT_EQ(WriteFailedMessage(kPath, ReasonOfError(error, FileAction::Create)),
                  QStringLiteral("Stream write error"));
    }
}

TEST_F(RussianMessages, TheCommonReasonsAreOurOwnWordsInOneSentence)
{
    struct Case {
        int error;
        FileAction action;
        QString reason;
    };
    // ENOENT reads differently for each action: opening misses the file, while creating misses the
    // folder it would go in.
    const Case cases[] = {
        {ENOENT, FileAction::Open, QStringLiteral("файл не найден")},
        {ENOENT, FileAction::Create, QStringLiteral("папка не найдена")},
        {EACCES, FileAction::Open, QStringLiteral("нет прав доступа")},
        {EACCES, FileAction::Create, QStringLiteral("нет прав доступа")},
        {ENOSPC, FileAction::Create, QStringLiteral("на диске нет места")},
        {EDQUOT, FileAction::Create, QStringLiteral("исчерпана квота на диске")},
        {EROFS, FileAction::Create, QStringLiteral("диск доступен только для чтения")},
        {EISDIR, FileAction::Open, QStringLiteral("это папка, а не файл")},
        {EFBIG, FileAction::Create, QStringLiteral("файл слишком большой")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const FileFailureReason reason = ReasonOfError(c.error, c.action);
        // OwnWords marks reasons that join the sentence after a colon rather than standing apart
        // in parentheses.
        EXPECT_TRUE(reason.OwnWords);
        EXPECT_EQ(reason.Text, c.reason);
        EXPECT_EQ(CannotOpenFileMessage(kPath, reason),
                  QStringLiteral("Не удалось открыть файл «%1»: %2").arg(kPath, c.reason));
        EXPECT_EQ(CannotCreateFileMessage(kPath, reason),
                  QStringLiteral("Не удалось создать файл «%1»: %2").arg(kPath, c.reason));
        EXPECT_EQ(WriteFailedMessage(kPath, reason),
                  QStringLiteral("Не удалось записать файл «%1»: %2").arg(kPath, c.reason));
    }
    // The overloads that take an errno number give the same sentences as ReasonOfError with Open
    // or with Create.
    EXPECT_EQ(CannotOpenFileMessage(kPath, ENOENT),
              QStringLiteral("Не удалось открыть файл «%1»: файл не найден").arg(kPath));
    EXPECT_EQ(CannotCreateFileMessage(kPath, ENOENT),
              QStringLiteral("Не удалось создать файл «%1»: папка не найдена").arg(kPath));
}

// A text from elsewhere may be in any language: it stands apart, not in the sentence.
TEST_F(RussianMessages, OtherReasonsFollowInParentheses)
{
    // ENODEV has no words of our own, so the system's text goes in parentheses after the sentence.
    EXPECT_EQ(CannotOpenFileMessage(kPath, ENODEV),
              QStringLiteral("Не удалось открыть файл «%1» (%2).").arg(kPath, SystemText(ENODEV)));
    EXPECT_EQ(CannotCreateFileMessage(kPath, OtherReason(QStringLiteral("Qt's own words"))),
              QStringLiteral("Не удалось создать файл «%1» (Qt's own words).").arg(kPath));
    EXPECT_EQ(WriteFailedMessage(kPath, OtherReason(QStringLiteral("I/O"))),
              QStringLiteral("Не удалось записать файл «%1» (I/O).").arg(kPath));
    // The path is shown as it is, even where it looks like a place for an argument.
    EXPECT_EQ(CannotOpenFileMessage(QStringLiteral("/a/%2 %1.txt"), ENOENT),
              QStringLiteral("Не удалось открыть файл «/a/%2 %1.txt»: файл не найден"));
}

TEST(FileMessages, AFailedWriteIsAStreamWriteErrorInEnglish)
{
    const test::InTemporaryFolder folder;
    folder.LetEveryoneIn();
    // Both failures, a full device and an exceeded size limit, give the same English text.
    EXPECT_EQ(WritingFailure(FullDevice(folder)), QStringLiteral("Stream write error"));
    EXPECT_EQ(WritingFailureWithoutRoom(folder.Path(QStringLiteral("open/out.xml"))),
              QStringLiteral("Stream write error"));
    // A failed write must leave no out.xml behind.
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("open/out.xml"))));
}

TEST_F(RussianMessages, AFailedWriteNamesTheFileAndWhy)
{
    const test::InTemporaryFolder folder;
    folder.LetEveryoneIn();
    const QString full = FullDevice(folder);
    // The full device fails with ENOSPC, worded as no room on the disk. The size limit's EFBIG
    // reads as the file being too large.
    EXPECT_EQ(WritingFailure(full), QStringLiteral("Не удалось записать файл «%1»: на диске нет места").arg(full));
    const QString out = folder.Path(QStringLiteral("open/out.xml"));
    EXPECT_EQ(WritingFailureWithoutRoom(out),
              QStringLiteral("Не удалось записать файл «%1»: файл слишком большой").arg(out));
}

TEST_F(RussianMessages, AFileThatCannotBeMadeTellsWhy)
{
    const test::InTemporaryFolder folder;
    folder.LetEveryoneIn();
    // The name is relative to the current folder, the temporary one. Mode 0555 leaves locked
    // readable but not writable.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("locked")));
    ASSERT_EQ(::chmod("locked", 0555), 0);
    const QString missing = folder.Path(QStringLiteral("missing/out.xml"));
    EXPECT_EQ(WritingFailure(missing),
              QStringLiteral("Не удалось создать файл «%1»: папка не найдена").arg(missing));
    const QString locked = folder.Path(QStringLiteral("locked/out.xml"));
    // Root ignores mode bits, so the locked case is only refused when it runs as an ordinary user.
    EXPECT_EQ(test::AsOrdinaryUser([&locked] { return WritingFailure(locked); }),
              QStringLiteral("Не удалось создать файл «%1»: нет прав доступа").arg(locked));
    ::chmod("locked", 0755);
}

}  // namespace
}  // namespace quizmelt
