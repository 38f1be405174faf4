#include "PicturesFolder.h"

#include "Failure.h"
#include "Files.h"
#include "PictureFiles.h"
#include "TextPrimitives.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quizmelt {

namespace {

constexpr int kTemporaryNameTries = 16;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int Get() const { return fd_; }
    // Closes now, for the error it may report.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowCannotCreate(const QString& path, int errorNumber)
{
    throw Failure(CannotCreateFileMessage(path, errorNumber));
}

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason)
{
    throw Failure(CannotCreateFileMessage(path, OwnReason(reason)));
}

// Kept in the context of the test document reader, whose pictures these were
// first: the translations are the same.
QString FolderIsLinkReason()
{
    return QCoreApplication::translate("ExamoraImport", "The folder is a symbolic link");
}

QString FolderNotOwnedReason()
{
    return QCoreApplication::translate("ExamoraImport", "The folder belongs to another user");
}

// The folder, made when missing, opened without following a link at its end.
Descriptor OpenFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        ThrowCannotCreate(folder, errno);
    Descriptor descriptor(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (descriptor.Get() < 0) {
        struct stat info {};
        const int error = errno;
        if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode))
            ThrowCannotCreate(folder, FolderIsLinkReason());
        ThrowCannotCreate(folder, error);
    }
    struct stat info {};
    if (::fstat(descriptor.Get(), &info) != 0)
        ThrowCannotCreate(folder, errno);
    if (info.st_uid != ::geteuid())
        ThrowCannotCreate(folder, FolderNotOwnedReason());
    return descriptor;
}

// A name of ASCII letters and digits, and an extension of them or none:
// anything else could lead out of the folder.
QString SafeName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.first(dot);
    const QString extension = dot < 0 ? QString() : name.sliced(dot);
    const bool safeStem = !stem.isEmpty() && std::all_of(stem.begin(), stem.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    const bool safeExtension = extension.isEmpty() || PictureExtensionOfName(extension) == extension;
    return (safeStem ? stem : QStringLiteral("picture")) + (safeExtension ? extension : QStringLiteral(".bin"));
}

// The system's error number, or 0 when all bytes were written.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return EIO;
        written += got;
    }
    return 0;
}

// A new file of a name no one else can have foreseen, created in the folder
// itself; never an existing file or link.
struct TemporaryFile {
    Descriptor File;
    QByteArray Name;
};

TemporaryFile CreateTemporaryFile(int folder, const QString& name, const QString& path)
{
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        const QByteArray temporary = QFile::encodeName(
            QStringLiteral(".%1.%2").arg(name).arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0')));
        Descriptor file(::openat(folder, temporary.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.Get() >= 0)
            return {std::move(file), temporary};
        if (errno != EEXIST)
            ThrowCannotCreate(path, errno);
    }
    ThrowCannotCreate(path, EEXIST);
}

// The picture written under a temporary name and then renamed over name,
// which replaces a file or link of that name rather than writing through it.
void WritePicture(int folder, const QString& folderPath, const QString& name, const QByteArray& bytes)
{
    const QString path = WithTrailingBackslash(folderPath) + name;
    TemporaryFile temporary = CreateTemporaryFile(folder, name, path);
    const auto fail = [&](int reason) {
        ::unlinkat(folder, temporary.Name.constData(), 0);
        ThrowCannotCreate(path, reason);
    };
    if (const int error = WriteAll(temporary.File.Get(), bytes); error != 0)
        fail(error);
    if (temporary.File.Close() != 0)
        fail(errno);
    if (::renameat(folder, temporary.Name.constData(), folder, QFile::encodeName(name).constData()) != 0)
        fail(errno);
}

}  // namespace

PicturesFolder::PicturesFolder(QList<PictureTarget> targets) : targets_(std::move(targets)) {}

QString PicturesFolder::Save(const Picture& picture)
{
    const QString name = SafeName(picture.Name);
    for (;;) {
        const PictureTarget& target = targets_[current_];
        try {
            const Descriptor descriptor = OpenFolder(target.Folder);
            WritePicture(descriptor.Get(), target.Folder, name, picture.Bytes);
            return target.NamePrefix + name;
        } catch (const Failure&) {
            if (current_ + 1 >= targets_.size())
                throw;
            ++current_;
        }
    }
}

}  // namespace quizmelt
