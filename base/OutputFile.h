#pragma once

#include "RemovedOnSignal.h"

#include <QString>

#include <memory>

class QIODevice;
class QFileDevice;

namespace quizmelt {

// The file that a test document is saved into. An earlier file of that name
// is replaced only by Commit, once every byte is written: on any failure it
// stays as it was and no temporary file is left. It is never written in
// place, where a full disk, a kill or a second save would leave it cut off,
// so a folder that takes no new files takes no document either. A device or a
// FIFO (/dev/null, a pipe) is written into, never replaced by a file; a link
// that someone else planted in a shared sticky folder such as /tmp is not
// followed. A temporary file that has a name (where the file system makes no
// nameless ones) is removed when a signal ends the run.
class OutputFile {
public:
    // Throws Failure "Cannot create file "FULL PATH". REASON".
    explicit OutputFile(const QString& fileName);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the bytes go; a write that fails there is told by WriteFailedMessage.
    QIODevice& Device();

    // Throws Failure "Stream write error" or "Cannot create file "FULL PATH". REASON".
    void Commit();

private:
    class Writer;
    friend QString WriteFailedMessage(const QIODevice& device);

    QString fileName_;
    RemovedOnSignal temporary_;  // forgotten only after file_ is gone
    std::unique_ptr<QFileDevice> file_;
    std::unique_ptr<Writer> writer_;
    bool special_ = false;
};

// The message of a write into device that failed: "Stream write error"; when
// device is an output file's, in the installed translation, which names the
// file and why.
QString WriteFailedMessage(const QIODevice& device);

}  // namespace quizmelt
