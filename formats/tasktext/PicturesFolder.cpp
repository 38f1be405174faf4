/*
 * Saves picture bytes as files in the first of several target folders that takes them, and removes
 * what it made unless told to keep it. Save makes the picture's name safe and hands it to SaveInto
 * for the current target. After a Failure, it moves on to the next target and stays there for
 * later pictures. Open makes or opens each target folder once and keeps its descriptor, so every
 * file is created relative to it. Every folder and file made is recorded in made_ at once, and the
 * destructor removes them until Keep empties that record.
 */
#include "PicturesFolder.h"

#include "Failure.h"
#include "Files.h"
#include "PictureFiles.h"
#include "TextPrimitives.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quizmelt {

namespace {

// How many names a picture may try in one folder, "1.png" to "1-1000.png",
// before the folder counts as taking no more.
constexpr int kNameTries = 1000;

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

// A negative descriptor, one never opened, is ignored.
void CloseFolder(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// The folder, opened without following a link at its end, and whether it was
// made here.
std::pair<int, bool> OpenFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted for a folder already there; if that name is no directory, the open below
    // fails.
    const bool made = ::mkdir(path.constData(), 0777) == 0;
    if (!made && errno != EEXIST)
        ThrowCannotCreate(folder, errno);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // errno is kept before lstat can change it; a symbolic link gets its own reason, any other
    // failure the system's error.
    if (fd < 0) {
        struct stat info {};
        const int error = errno;
        if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode))
            ThrowCannotCreate(folder, FolderIsLinkReason());
        ThrowCannotCreate(folder, error);
    }
    struct stat info {};
    // A folder of another owner is refused with its own reason. A failed fstat throws the system's
    // error, kept before the descriptor is closed.
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        const int error = errno;
        CloseFolder(fd);
        if (info.st_uid != ::geteuid())
            ThrowCannotCreate(folder, FolderNotOwnedReason());
        ThrowCannotCreate(folder, error);
    }
    return {fd, made};
}

bool SameFolder(int fd, const QString& folder)
{
    struct stat opened {};
    struct stat named {};
    // Compares device and inode, so a path that reaches the folder through a link or another
    // spelling still matches.
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(folder).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A name of ASCII letters and digits, and an extension of them or none:
// anything else could lead out of the folder.
QString SafeName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.first(dot);
    const QString extension = dot < 0 ? QString() : name.sliced(dot);
    // The stem is what precedes the last dot: "../x.png" and ".png" both get the stem "picture".
    // The extension stays only where PictureExtensionOfName returns it unchanged; otherwise it
    // becomes ".bin".
    const bool safeStem = !stem.isEmpty() && std::all_of(stem.begin(), stem.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    const bool safeExtension = extension.isEmpty() || PictureExtensionOfName(extension) == extension;
    return (safeStem ? stem : QStringLiteral("picture")) + (safeExtension ? extension : QStringLiteral(".bin"));
}

// The name itself first, then "1-2.png", "1-3.png", ...
QString NameToTry(const QString& name, int attempt)
{
    if (attempt == 1)
        return name;
    // "cat.png" at attempt 3 gives "cat-3.png"; "cat" gives "cat-3".
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype stemEnd = dot < 0 ? name.size() : dot;
    return name.first(stemEnd) + u'-' + QString::number(attempt) + name.sliced(stemEnd);
}

// The system's error number, or 0 when all bytes were written.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        // An interrupted write is retried and a short one continued. A write of zero bytes ends as
        // EIO, so the loop cannot spin.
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

// Whether the folder holds, under name, a file (not a link, a FIFO or a
// device) of exactly these bytes.
bool HoldsSameBytes(int folder, const QByteArray& name, const QByteArray& bytes)
{
    // O_NOFOLLOW fails on a link and O_NONBLOCK keeps a FIFO from blocking the open; both cases
    // count as different.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Sizes must match first; the bytes are then compared in 64 KiB chunks, and a failed read or
    // one that ends early means different.
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == bytes.size();
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; same && at < bytes.size();) {
        const ssize_t got = ::read(fd, buffer.data(), std::size_t(std::min(buffer.size(), bytes.size() - at)));
        if (got < 0 && errno == EINTR)
            continue;
        same = got > 0 && std::equal(buffer.constData(), buffer.constData() + got, bytes.constData() + at);
        at += std::max<ssize_t>(got, 0);
    }
    ::close(fd);
    return same;
}

}  // namespace

PicturesFolder::PicturesFolder(QList<PictureTarget> targets, QStringList avoid)
    : targets_(std::move(targets)), avoid_(std::move(avoid)), open_(std::size_t(targets_.size()))
{
}

PicturesFolder::~PicturesFolder()
{
    // Newest first: the files before the folder they were made in.
    for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
        // A record with a folder descriptor is a file, unlinked relative to that folder. One with
        // -1 is a folder made here, removed by path, which rmdir does only once it is empty.
        // Descriptors are closed last, since unlinkat needs them.
        if (made->Folder >= 0)
            ::unlinkat(made->Folder, made->Name.constData(), 0);
        else
            ::rmdir(QFile::encodeName(made->Path).constData());
    }
    made_.clear();
    for (const OpenTarget& target : open_)
        CloseFolder(target.Descriptor);
}

void PicturesFolder::Keep()
{
    // Forgets the records, so the destructor removes nothing; it still closes the descriptors.
    made_.clear();
}

PicturesFolder::OpenTarget& PicturesFolder::Open(qsizetype target)
{
    OpenTarget& open = open_[std::size_t(target)];
    if (open.Descriptor >= 0)
        return open;
    const QString& folder = targets_[target].Folder;
    const EndingSignalsHeld held;
    const auto [fd, made] = OpenFolder(folder);
    if (made)
        made_.push_back({AbsolutePathAsJoined(folder), -1, {}, {folder, RemovedOnSignal::Kind::Folder}});
    open.Descriptor = fd;
    // A name in avoid_ is skipped here only if its folder is this one by device and inode.
    for (const QString& file : avoid_) {
        const QFileInfo info(AbsolutePathAsJoined(file));
        if (SameFolder(fd, info.absolutePath()))
            open.Avoided.append(info.fileName());
    }
    return open;
}

QString PicturesFolder::SaveInto(qsizetype target, const QString& name, const QByteArray& bytes)
{
    const OpenTarget& open = Open(target);
    const QString folder = WithTrailingBackslash(targets_[target].Folder);
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        const QString tried = NameToTry(name, attempt);
        if (open.Avoided.contains(tried))
            continue;
        const QByteArray encoded = QFile::encodeName(tried);
        const QString path = folder + tried;
        int fd = -1;
        int openError = 0;
        {
            const EndingSignalsHeld held;
            // O_EXCL never overwrites an existing file, and the new file is recorded inside the
            // same EndingSignalsHeld scope as its creation.
            fd = ::openat(open.Descriptor, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
            openError = errno;
            if (fd >= 0)
                made_.push_back({path, open.Descriptor, encoded, {path, RemovedOnSignal::Kind::File}});
        }
        // A taken name is reused when its file holds exactly these bytes, so the same picture
        // saved twice gives one file; otherwise the next name is tried.
        if (fd < 0 && openError == EEXIST) {
            if (HoldsSameBytes(open.Descriptor, encoded, bytes))
                return tried;
            continue;
        }
        if (fd < 0)
            ThrowCannotCreate(path, openError);
        int error = WriteAll(fd, bytes);
        if (::close(fd) != 0 && error == 0)
            error = errno;
        // On a failed write or close, the partial file is unlinked and its record, the last
        // pushed, is dropped before throwing.
        if (error != 0) {
            ::unlinkat(open.Descriptor, encoded.constData(), 0);
            made_.pop_back();
            ThrowCannotCreate(path, error);
        }
        return tried;
    }
    ThrowCannotCreate(folder + name, EEXIST);
}

QString PicturesFolder::Save(const Picture& picture)
{
    const QString name = SafeName(picture.Name);
    // current_ keeps where it got to; only the last target's Failure reaches the caller.
    for (;;) {
        try {
            return targets_[current_].NamePrefix + SaveInto(current_, name, picture.Bytes);
        } catch (const Failure&) {
            if (current_ + 1 >= targets_.size())
                throw;
            ++current_;
        }
    }
}

}  // namespace quizmelt
