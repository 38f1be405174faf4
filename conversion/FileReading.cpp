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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

QByteArray ReadWholeFile(const QString& path)
{
    if (path.isEmpty())
        ThrowCannotOpen(path, ENOENT);
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        ThrowCannotOpen(path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        ThrowCannotOpen(path, errno);
    if (S_ISDIR(info.st_mode))
        ThrowCannotOpen(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        ThrowCannotOpen(path, ENODEV);

    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(filled + 65536);  // the file grew since fstat
        const ssize_t got = ::read(file.get(), bytes.data() + filled,
                                   static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowCannotOpen(path, errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace quizmelt
