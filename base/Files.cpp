#include "Files.h"

#include "Failure.h"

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
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    QString folder = QDir::currentPath();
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
    return S_ISREG(info.st_mode);
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString CannotOpenFileMessage(const QString& path, int errorNumber)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(AbsolutePathAsJoined(path), SystemErrorText(errorNumber));
}

QString CannotCreateFileMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(AbsolutePathAsJoined(path), reason);
}

InputFile::InputFile(const QString& path) : path_(path)
{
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
