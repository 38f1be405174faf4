#pragma once

#include <QString>

#include <csignal>

namespace quizmelt {

// A file or folder that this run has made and not yet kept. When the run is
// ended by SIGINT, SIGTERM or SIGHUP, the handlers that
// RemoveMadeFilesOnEndingSignals installs remove every one still held (a
// folder only when it is empty, the newest first), and the process then ends
// as the signal would have ended it. Without those handlers it is only noted.
class RemovedOnSignal {
public:
    enum class Kind { File, Folder };

    RemovedOnSignal() = default;
    // path is made absolute against the current folder.
    RemovedOnSignal(const QString& path, Kind kind);
    ~RemovedOnSignal() { Forget(); }
    RemovedOnSignal(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // No longer removed: the file is kept, or its maker has removed it.
    void Forget();

private:
    qsizetype id_ = -1;
};

// Holds back SIGINT, SIGTERM and SIGHUP for its life, so that a file made and
// noted while it lives is never left by a signal that comes in between.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP that remove what runs
// have made and not kept; a signal that is ignored (nohup) stays ignored.
// For a program of one thread, such as the converter.
void RemoveMadeFilesOnEndingSignals();

}  // namespace quizmelt
