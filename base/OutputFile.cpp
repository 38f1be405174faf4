#include "OutputFile.h"

#include "Failure.h"
#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& fileName, const QString& reason)
{
    throw Failure(CannotCreateFileMessage(fileName, reason));
}

// True when the path names, links followed, something that is neither a file
// nor a folder: a device such as /dev/null, a FIFO, a socket.
bool IsSpecialFile(const QString& fileName)
{
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0
           && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// A link in a sticky folder that anyone may write into (/tmp) and that belongs
// neither to the user nor to the folder's owner may have been planted there to
// send the document elsewhere: it is not followed, whatever the kernel's own
// setting for such links.
bool IsForeignLinkInSharedFolder(const QString& fileName)
{
    struct stat link {};
    if (::lstat(QFile::encodeName(fileName).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return false;
    struct stat folder {};
    const QByteArray folderName = QFile::encodeName(QFileInfo(fileName).absolutePath());
    if (::stat(folderName.constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// A device or a pipe is written into as it is: replacing it by a file would
// destroy it, and it holds no earlier document to keep.
std::unique_ptr<QFileDevice> OpenSpecialFile(const QString& fileName)
{
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        ThrowCannotCreate(fileName, SystemErrorText(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ThrowCannotCreate(fileName, file->errorString());
    }
    return file;
}

// The name of the temporary file a QSaveFile writes into; empty when it has
// none, as a file made with O_TMPFILE, which no signal can leave behind.
QString TemporaryNameOf(const QFileDevice& file)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(file.handle());
    QByteArray target(4096, '\0');
    const ssize_t size = ::readlink(link.constData(), target.data(), std::size_t(target.size()));
    if (size <= 0 || size >= target.size())
        return QString();
    target.truncate(size);
    if (!target.startsWith('/') || target.endsWith(" (deleted)"))
        return QString();
    return QFile::decodeName(target);
}

}  // namespace

OutputFile::OutputFile(const QString& fileName) : fileName_(fileName)
{
    if (IsForeignLinkInSharedFolder(fileName))
        ThrowCannotCreate(fileName, SystemErrorText(EACCES));
    const QFileInfo target(fileName);
    if (target.isDir())
        ThrowCannotCreate(fileName, SystemErrorText(EISDIR));
    if (target.exists() && !target.isWritable())
        ThrowCannotCreate(fileName, SystemErrorText(EACCES));
    if (IsSpecialFile(fileName)) {
        special_ = true;
        file_ = OpenSpecialFile(fileName);
        return;
    }
    auto file = std::make_unique<QSaveFile>(fileName);
    if (!file->open(QIODevice::WriteOnly))
        ThrowCannotCreate(fileName, file->errorString());
    // Never the file itself, as a save that writes in place would give.
    if (const QString temporary = TemporaryNameOf(*file);
        !temporary.isEmpty() && temporary != QFileInfo(fileName).canonicalFilePath())
        temporary_ = RemovedOnSignal(temporary, RemovedOnSignal::Kind::File);
    file_ = std::move(file);
}

OutputFile::~OutputFile() = default;

QIODevice& OutputFile::Device()
{
    return *file_;
}

void OutputFile::Commit()
{
    if (special_)
        return;
    auto& file = static_cast<QSaveFile&>(*file_);
    // A short final write on a full disk is reported by flush(), not always by commit().
    if (!file.flush())
        throw Failure(QStringLiteral("Stream write error"));
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw Failure(QStringLiteral("Stream write error"));
        ThrowCannotCreate(fileName_, file.errorString());
    }
    temporary_.Forget();
}

}  // namespace quizmelt
