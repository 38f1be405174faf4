/*
 * Wraps the POSIX file calls the program uses: whole-file reading and checks of presence and
 * identity. It also turns their error numbers into translated failure messages. ReasonOfError maps
 * an error number either to the program's own translatable words or to the system's strerror text.
 * FileMessage then picks the sentence variant that fits that reason. InputFile opens a file
 * read-only without blocking, refuses anything but a regular file, and retries interrupted reads.
 * ReadWholeFile sizes its buffer from the reported size and reads until end of file.
 */
#include "Files.h"

#include "Failure.h"
#include "Translation.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {

namespace {

[[noreturn]] void ThrowCannotOpen(const QString& path, int errorNumber)
{
    throw Failure(CannotOpenFileMessage(path, errorNumber));
}

}  // namespace

QString AbsolutePathAsJoined(const QString& path)
{
    // An empty or absolute path comes back unchanged; "a.txt" in /work becomes "/work/a.txt", with
    // "." and ".." left unresolved.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    QString folder = QDir::currentPath();
    // The root folder already ends in "/", so no second slash is added.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + path;
}

bool FileIsPresent(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // stat follows symbolic links, so a link to a regular file counts as present; a directory or
    // device does not.
    return S_ISREG(info.st_mode);
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    // Two paths name one file when device and inode agree, so hard links and differently spelled
    // paths match; a path that stat cannot examine never matches.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

namespace {

constexpr const char* kContext = "Failures";

// A translatable text and what tells it apart from a like one.
struct Text {
    const char* Source;
    const char* Comment;
};

// A sentence about a file in two forms, which read alike in English: one
// with a reason in the program's own words, one with a reason from elsewhere.
struct FileSentence {
    Text WithOwnReason;
    Text WithOtherReason;
};

// The two variants share the source text and differ only in their comment, so a translation can
// word the sentence to suit either kind of reason.
constexpr FileSentence kCannotOpen = {
    QT_TRANSLATE_NOOP3("Failures", "Cannot open file \"%1\". %2", "the reason in our own words"),
    QT_TRANSLATE_NOOP3("Failures", "Cannot open file \"%1\". %2", "the reason in the system's words"),
};
constexpr FileSentence kCannotCreate = {
    QT_TRANSLATE_NOOP3("Failures", "Cannot create file \"%1\". %2", "the reason in our own words"),
    QT_TRANSLATE_NOOP3("Failures", "Cannot create file \"%1\". %2", "the reason in the system's words"),
};
constexpr FileSentence kWriteFailed = {
    QT_TRANSLATE_NOOP3("Failures", "Stream write error", "the reason in our own words"),
    QT_TRANSLATE_NOOP3("Failures", "Stream write error", "the reason in the system's words"),
};

// A missing file, when opening; a missing folder, when creating.
constexpr Text kNotFoundOpening = QT_TRANSLATE_NOOP3("Failures", "No such file or directory", "opening a file");
constexpr Text kNotFoundCreating = QT_TRANSLATE_NOOP3("Failures", "No such file or directory", "creating a file");

// Pairs an error number with the program's own words for it; ReasonOfError searches these in
// order.
struct OwnReasonText {
    int Error;
    const char* Words;
};

// In English the system's own texts, so that the English messages stay as they were.
constexpr OwnReasonText kOwnReasons[] = {
    {EACCES, QT_TRANSLATE_NOOP("Failures", "Permission denied")},
    {ENOSPC, QT_TRANSLATE_NOOP("Failures", "No space left on device")},
    {EDQUOT, QT_TRANSLATE_NOOP("Failures", "Disk quota exceeded")},
    {EROFS, QT_TRANSLATE_NOOP("Failures", "Read-only file system")},
    {EISDIR, QT_TRANSLATE_NOOP("Failures", "Is a directory")},
    {EFBIG, QT_TRANSLATE_NOOP("Failures", "File too large")},
};

QString FileMessage(const FileSentence& sentence, const QString& path, const FileFailureReason& reason)
{
    const Text& text = reason.OwnWords ? sentence.WithOwnReason : sentence.WithOtherReason;
    // The path is shown absolute, so a relative name still tells where the file was sought.
    return TranslatedText(kContext, text.Source, {AbsolutePathAsJoined(path), reason.Text}, text.Comment);
}

}  // namespace

FileFailureReason ReasonOfError(int errorNumber, FileAction action)
{
    // ENOENT reads differently for opening, where the file is missing, and creating, where its
    // folder is, so it is handled before the table.
    if (errorNumber == ENOENT) {
        const Text& words = action == FileAction::Open ? kNotFoundOpening : kNotFoundCreating;
        return OwnReason(TranslatedText(kContext, words.Source, {}, words.Comment));
    }
    for (const OwnReasonText& reason : kOwnReasons) {
        if (reason.Error == errorNumber)
            return OwnReason(TranslatedText(kContext, reason.Words));
    }
    // Any other number falls back to the system's text in the current locale, marked as not the
    // program's own.
    return OtherReason(SystemErrorText(errorNumber));
}

FileFailureReason OwnReason(QString text)
{
    return {std::move(text), true};
}

FileFailureReason OtherReason(QString text)
{
    return {std::move(text), false};
}

QString CannotOpenFileMessage(const QString& path, const FileFailureReason& reason)
{
    return FileMessage(kCannotOpen, path, reason);
}

QString CannotOpenFileMessage(const QString& path, int errorNumber)
{
    return CannotOpenFileMessage(path, ReasonOfError(errorNumber, FileAction::Open));
}

QString CannotCreateFileMessage(const QString& path, const FileFailureReason& reason)
{
    return FileMessage(kCannotCreate, path, reason);
}

QString CannotCreateFileMessage(const QString& path, int errorNumber)
{
    return CannotCreateFileMessage(path, ReasonOfError(errorNumber, FileAction::Create));
}

QString WriteFailedMessage(const QString& path, const FileFailureReason& reason)
{
    return FileMessage(kWriteFailed, path, reason);
}

InputFile::InputFile(const QString& path) : path_(path)
{
    // An empty path is reported as a missing file rather than passed to open.
    if (path.isEmpty())
        ThrowCannotOpen(path, ENOENT);
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        ThrowCannotOpen(path, errno);
    struct stat info {};
    int reason = 0;
    // fstat on the open descriptor, not stat on the path, so the checks concern the very file that
    // will be read.
    if (::fstat(fd_, &info) != 0)
        reason = errno;
    else if (S_ISDIR(info.st_mode))
        reason = EISDIR;
    else if (!S_ISREG(info.st_mode))
        reason = ENODEV;
    if (reason != 0) {
        ::close(fd_);
        ThrowCannotOpen(path, reason);
    }
    // Only a starting size: ReadWholeFile reads on past it if the file has grown.
    reportedSize_ = info.st_size;
}

InputFile::~InputFile()
{
    ::close(fd_);
}

qsizetype InputFile::Read(char* data, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd_, data, size_t(size));
        // A return of 0 means end of file. A read interrupted by a signal is retried. Any other
        // error ends the command with a failure to open the path.
        if (got >= 0)
            return got;
        if (errno != EINTR)
            ThrowCannotOpen(path_, errno);
    }
}

QByteArray ReadWholeFile(const QString& path)
{
    InputFile file(path);
    QByteArray bytes;
    bytes.resize(qsizetype(file.ReportedSize()));
    qsizetype filled = 0;
    for (;;) {
        // The buffer starts at the reported size and grows by 65536 when full: a 100-byte file
        // grown to 150 fills 100, grows, then reads 50 more.
        if (filled == bytes.size())
            bytes.resize(filled + 65536);  // the file grew since it was opened
        const qsizetype got = file.Read(bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    // Drops the unused tail of the last growth, or the shortfall when the file shrank after
    // opening.
    bytes.truncate(filled);
    return bytes;
}

}  // namespace quizmelt
