#pragma once

#include <QByteArray>
#include <QString>

namespace quizmelt {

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

// The message of the failure above, for a reason of the system's errno.
QString CannotOpenFileMessage(const QString& path, int errorNumber);

}  // namespace quizmelt
