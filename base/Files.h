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

// Why a file could not be opened, created or written, as a failure's message
// gives it: in the program's own words, translated with the message, or in a
// text from elsewhere (the system's, Qt's), which a translated message shows
// apart in parentheses so that no sentence mixes two languages.
struct FileFailureReason {
    QString Text;
    bool OwnWords = false;
};

// What was done to the file when it failed: a missing file and a missing
// folder give the same error number, but not the same reason.
enum class FileAction { Open, Create };

// The reason of the system's error number: own words for the common ones (no
// such file or folder, permission denied, no space left, a read-only file
// system, a folder where a file was meant, a file too large, a quota used up),
// whose English is the system's own; the system's text for the others.
FileFailureReason ReasonOfError(int errorNumber, FileAction action);

// A reason in the program's own words, already translated.
FileFailureReason OwnReason(QString text);
// A reason in a text from elsewhere, shown as it came.
FileFailureReason OtherReason(QString text);

// "Cannot open file "FULL PATH". REASON" in the installed translation.
QString CannotOpenFileMessage(const QString& path, const FileFailureReason& reason);
QString CannotOpenFileMessage(const QString& path, int errorNumber);

// "Cannot create file "FULL PATH". REASON" in the installed translation.
QString CannotCreateFileMessage(const QString& path, const FileFailureReason& reason);
QString CannotCreateFileMessage(const QString& path, int errorNumber);

// "Stream write error" in English; a translation names the file and the reason.
QString WriteFailedMessage(const QString& path, const FileFailureReason& reason);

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
