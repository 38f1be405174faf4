#pragma once

#include <QByteArray>
#include <QString>

namespace quizmelt {

// The path made absolute against the current folder by a plain join, not
// tidied: messages show a path as it was joined.
QString AbsolutePathAsJoined(const QString& path);

// True only for an existing regular file, links followed: a folder, a device,
// a FIFO or a socket is no file here. An empty path gives false.
bool FileIsPresent(const QString& path);

// True when both paths name one existing file, links followed, judged by
// device and inode: another spelling, a hard link or a bind mount of the same
// file is the same file.
bool SameFile(const QString& a, const QString& b);

// "Cannot open file "FULL PATH". REASON", the reason the system's text for errno.
QString CannotOpenFileMessage(const QString& path, int errorNumber);

// "Cannot create file "FULL PATH". REASON".
QString CannotCreateFileMessage(const QString& path, const QString& reason);

// The system's text for errno.
QString SystemErrorText(int errorNumber);

// A file opened for reading as task files and pictures are read: a folder, a
// device or a FIFO cannot be opened, so reading never hangs on one. Throws
// Failure "Cannot open file "FULL PATH". REASON" when the file cannot be
// opened or read.
class InputFile {
public:
    explicit InputFile(const QString& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size the file system reports; a file under /proc reports 0 and
    // still holds bytes.
    qint64 ReportedSize() const { return reportedSize_; }

    // Reads at most size bytes into data and gives their number; 0 at the end.
    qsizetype Read(char* data, qsizetype size);

private:
    QString path_;
    int fd_ = -1;
    qint64 reportedSize_ = 0;
};

// All bytes of the file at path, read in one piece. Throws as InputFile does.
QByteArray ReadWholeFile(const QString& path);

}  // namespace quizmelt
