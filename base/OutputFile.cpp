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

// Passes the bytes on to the file and keeps the system's error number of a
// write that fails, which the file's own error text, made by Qt, cannot give.
class OutputFile::Writer : public QIODevice {
public:
    Writer(QFileDevice& file, const QString& fileName) : file_(file), fileName_(fileName)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    const QString& FileName() const { return fileName_; }

    // The reason of the first write that failed; of the file's last error when none did.
    FileFailureReason FailureReason() const
    {
        return error_ != 0 ? ReasonOfError(error_, FileAction::Create) : OtherReason(file_.errorString());
    }

    void NoteError(int error)
    {
        if (error_ == 0)
            error_ = error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        errno = 0;
        const qint64 written = file_.write(data, size);
        if (written != size)
            NoteError(errno);
        return written;
    }

private:
    QFileDevice& file_;
    QString fileName_;
    int error_ = 0;
};

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& fileName, const FileFailureReason& reason)
{
    throw Failure(CannotCreateFileMessage(fileName, reason));
}

[[noreturn]] void ThrowCannotCreate(const QString& fileName, int errorNumber)
{
    throw Failure(CannotCreateFileMessage(fileName, errorNumber));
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

// Why no new file can be made in the file's folder, as the system's error
// number; 0 when nothing is seen to stand in the way. Qt's text for a file
// that cannot be made does not tell the reason apart from its wording.
int WhyNoFileCanBeMade(const QString& fileName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

// A device or a pipe is written into as it is: replacing it by a file would
// destroy it, and it holds no earlier document to keep.
std::unique_ptr<QFileDevice> OpenSpecialFile(const QString& fileName)
{
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        ThrowCannotCreate(fileName, errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ThrowCannotCreate(fileName, OtherReason(file->errorString()));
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
        ThrowCannotCreate(fileName, EACCES);
    const QFileInfo target(fileName);
    if (target.isDir())
        ThrowCannotCreate(fileName, EISDIR);
    if (target.exists() && !target.isWritable())
        ThrowCannotCreate(fileName, EACCES);
    if (IsSpecialFile(fileName)) {
        special_ = true;
        file_ = OpenSpecialFile(fileName);
    } else {
        auto file = std::make_unique<QSaveFile>(fileName);
        if (!file->open(QIODevice::WriteOnly)) {
            const int obstacle = WhyNoFileCanBeMade(fileName);
            ThrowCannotCreate(fileName, obstacle != 0 ? ReasonOfError(obstacle, FileAction::Create)
                                                      : OtherReason(file->errorString()));
        }
        // Never the file itself, as a save that writes in place would give.
        if (const QString temporary = TemporaryNameOf(*file);
            !temporary.isEmpty() && temporary != QFileInfo(fileName).canonicalFilePath())
            temporary_ = RemovedOnSignal(temporary, RemovedOnSignal::Kind::File);
        file_ = std::move(file);
    }
    writer_ = std::make_unique<Writer>(*file_, fileName);
}

OutputFile::~OutputFile() = default;

QIODevice& OutputFile::Device()
{
    return *writer_;
}

void OutputFile::Commit()
{
    if (special_)
        return;
    auto& file = static_cast<QSaveFile&>(*file_);
    const auto writeFailed = [this] {
        writer_->NoteError(errno);
        return Failure(WriteFailedMessage(*writer_));
    };
    // A short final write on a full disk is reported by flush(), not always by commit().
    errno = 0;
    if (!file.flush())
        throw writeFailed();
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        if (file.error() == QFileDevice::WriteError) {
            errno = error;
            throw writeFailed();
        }
        ThrowCannotCreate(fileName_, error != 0 ? ReasonOfError(error, FileAction::Create)
                                                : OtherReason(file.errorString()));
    }
    temporary_.Forget();
}

QString WriteFailedMessage(const QIODevice& device)
{
    if (const auto* writer = dynamic_cast<const OutputFile::Writer*>(&device))
        return WriteFailedMessage(writer->FileName(), writer->FailureReason());
    return QStringLiteral("Stream write error");
}

}  // namespace quizmelt
