#include "RemovedOnSignal.h"

#include "Files.h"

#include <QFile>

#include <cstdlib>
#include <pthread.h>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quizmelt {

namespace {

struct MadeFile {
    char* Path;  // null once forgotten
    bool Folder;
};

// Changed only while the ending signals are held back, so that a handler
// never sees it half changed. Its places are the ids; it is emptied when
// nothing in it is still to be removed.
std::vector<MadeFile> gMade;
std::size_t gStillMade = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t EndingSignals()
{
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signal : kEndingSignals)
        ::sigaddset(&set, signal);
    return set;
}

// Only calls that are safe in a signal handler: rmdir, unlink, sigaction, raise.
extern "C" void RemoveMadeFilesAndEnd(int signal)
{
    for (std::size_t i = gMade.size(); i-- > 0;) {
        const MadeFile& made = gMade[i];
        if (!made.Path)
            continue;
        if (made.Folder)
            ::rmdir(made.Path);
        else
            ::unlink(made.Path);
    }
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    ::sigemptyset(&ending.sa_mask);
    ::sigaction(signal, &ending, nullptr);
    // Delivered as soon as the handler returns, with its default action.
    ::raise(signal);
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const QString& path, Kind kind)
{
    const QByteArray name = QFile::encodeName(AbsolutePathAsJoined(path));
    const EndingSignalsHeld held;
    gMade.push_back({::strdup(name.constData()), kind == Kind::Folder});
    ++gStillMade;
    id_ = qsizetype(gMade.size() - 1);
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : id_(std::exchange(other.id_, -1)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept
{
    if (this != &other) {
        Forget();
        id_ = std::exchange(other.id_, -1);
    }
    return *this;
}

void RemovedOnSignal::Forget()
{
    if (id_ < 0)
        return;
    const EndingSignalsHeld held;
    std::free(gMade[std::size_t(id_)].Path);
    gMade[std::size_t(id_)].Path = nullptr;
    if (--gStillMade == 0)
        gMade.clear();
    id_ = -1;
}

EndingSignalsHeld::EndingSignalsHeld()
{
    const sigset_t set = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void RemoveMadeFilesOnEndingSignals()
{
    struct sigaction handler {};
    handler.sa_handler = RemoveMadeFilesAndEnd;
    handler.sa_mask = EndingSignals();
    for (const int signal : kEndingSignals) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN)
            ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace quizmelt
