// What a run has made and not kept is removed when a signal ends it: files
// and then their folder, the newest first, and the process then ends as the
// signal ends it; what was kept, or a signal that is ignored, is left alone.

#include "TestSupport.h"

#include "RemovedOnSignal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace quizmelt {
namespace {

TEST(RemovedOnSignal, AnEndingSignalRemovesWhatIsStillMadeAndEndsTheRun)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const QTemporaryDir dir;
        const QString made = dir.filePath(QStringLiteral("made"));
        const QString kept = dir.filePath(QStringLiteral("kept"));
        EXPECT_EXIT(
            {
                RemoveMadeFilesOnEndingSignals();
                QDir().mkdir(made);
                const RemovedOnSignal folder(made, RemovedOnSignal::Kind::Folder);
                test::WriteFile(made + QStringLiteral("/1.png"), "1");
                const RemovedOnSignal first(made + QStringLiteral("/1.png"), RemovedOnSignal::Kind::File);
                test::WriteFile(kept, "kept");
                RemovedOnSignal keep(kept, RemovedOnSignal::Kind::File);
                keep.Forget();
                std::raise(signal);
                std::_Exit(0);
            },
            testing::KilledBySignal(signal), "");
        EXPECT_FALSE(QFileInfo::exists(made));
        EXPECT_TRUE(QFileInfo::exists(kept));
    }
}

// A folder that holds what was not made by the run stays; a signal ignored
// before the handlers came (nohup) stays ignored.
TEST(RemovedOnSignal, LeavesAFolderThatIsNotEmptyAndAnIgnoredSignal)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    test::WriteFile(folder + QStringLiteral("/notes.txt"), "notes");
    EXPECT_EXIT(
        {
            RemoveMadeFilesOnEndingSignals();
            const RemovedOnSignal registered(folder, RemovedOnSignal::Kind::Folder);
            std::raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/notes.txt")));

    const QString file = dir.filePath(QStringLiteral("made"));
    test::WriteFile(file, "made");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            RemoveMadeFilesOnEndingSignals();
            const RemovedOnSignal registered(file, RemovedOnSignal::Kind::File);
            std::raise(SIGHUP);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(QFileInfo::exists(file));
}

}  // namespace
}  // namespace quizmelt
