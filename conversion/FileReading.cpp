/*
 * Reads input files through POSIX descriptors. InputFile opens a path without blocking, admits
 * only regular files, and closes its descriptor when destroyed. ReadWholeFile reads the file to
 * its end into one byte array. Each failure of open, fstat or read is thrown as the same Failure
 * message, made from the path and the errno text.
 */
#include "FileReading.h"

#include "Failure.h"
#include "Paths.h"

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

QString CannotOpenFileMessage(const QString& path, int errorNumber)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(AbsolutePathAsJoined(path), QString::fromLocal8Bit(std::strerror(errorNumber)));
}

InputFile::InputFile(const QString& path) : path_(path)
{
    // An empty path is reported as ENOENT without any system call.
    if (path.isEmpty())
        ThrowCannotOpen(path, ENOENT);
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        ThrowCannotOpen(path, errno);
    struct stat info {};
    int reason = 0;
    if (::fstat(fd_, &info) != 0)
        reason = errno;
    else if (S_ISDIR(info.st_mode))
        reason = EISDIR;
    else if (!S_ISREG(info.st_mode))
        reason = ENODEV;
    // A FIFO, device or socket gets ENODEV. The descriptor is closed here because the destructor
    // never runs when the constructor throws.
    if (reason != 0) {
        ::close(fd_);
        ThrowCannotOpen(path, reason);
    }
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
        // A short read is returned as it is, EINTR retries, and any other error throws.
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
        // Only a read of 0 ends the loop, so a full buffer grows by 65536 bytes for one more read.
        // A file reporting 100 bytes reads 100, grows to 65636, gets 0, and is truncated back to
        // 100; a file reporting 0 is read in 65536-byte steps.
        if (filled == bytes.size())
            bytes.resize(filled + 65536);  // the file grew since it was opened
        const qsizetype got = file.Read(bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace quizmelt
