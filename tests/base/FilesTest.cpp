// The file-system helpers every layer shares: absolute paths for messages,
// what counts as a file, and when two names are one file.

#include "TestSupport.h"

#include "Files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {
namespace {

TEST(Files, RelativePathsAreJoinedToTheCurrentFolderAsTheyStand)
{
    // The folder is kept for the current folder it gives the test, which the relative paths below
    // are read against.
    const test::InTemporaryFolder folder;
    const QString current = QDir::currentPath();
    // The current folder is only put in front of the path: "..", doubled slashes and an empty path
    // stay as they are.
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("x.png")), current + QStringLiteral("/x.png"));
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("../x.png")),
              current + QStringLiteral("/../x.png"));
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("/a//b")), QStringLiteral("/a//b"));
    EXPECT_EQ(AbsolutePathAsJoined(QString()), QString());
}

TEST(Files, FileIsPresentOnlyForRegularFilesAfterLinks)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("file.png"), "data");
    test::WriteFile(folder.Path("empty.png"), QByteArray());
    test::WriteFile(folder.Path("locked.png"), "data");
    // Mode 0 makes the file unreadable, yet it still counts as present, so presence does not
    // depend on read rights.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path("locked.png")).constData(), 0), 0);
    ASSERT_TRUE(QDir(folder.Path()).mkdir("sub"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(folder.Path("file.png"), folder.Path("link.png")));
    ASSERT_TRUE(QFile::link(folder.Path("sub"), folder.Path("link-to-sub")));
    ASSERT_TRUE(QFile::link(folder.Path("gone.png"), folder.Path("dangling.png")));

    struct Case {
        QString path;
        bool present;
    };
    // A path counts only when, after links are followed, it names an existing regular file.
    // Folders, a fifo, a device, a dangling link and a name with other letter case do not.
    // "file.png/" fails because a trailing slash demands a folder.
    const Case cases[] = {
        {folder.Path("file.png"), true},
        {"file.png", true},
        {"./sub/../file.png", true},
        {"empty.png", true},
        {"locked.png", true},
        {"link.png", true},
        {"sub", false},
        {folder.Path(), false},
        {"link-to-sub", false},
        {"missing.png", false},
        {"File.png", false},
        {"file.png/", false},
        {"", false},
        {"fifo", false},
        {"/dev/null", false},
        {"dangling.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileIsPresent(c.path), c.present);
    }
}

TEST(Files, SameFileIsJudgedByDeviceAndInode)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("a.txt"), "a");
    test::WriteFile(folder.Path("b.txt"), "a");
    ASSERT_TRUE(QDir(folder.Path()).mkdir("sub"));
    // link takes names relative to the current folder, which makes hard.txt a second name for the
    // same inode.
    ASSERT_EQ(::link("a.txt", "hard.txt"), 0);
    ASSERT_TRUE(QFile::link(folder.Path("a.txt"), folder.Path("soft.txt")));
    struct Case {
        QString other;
        bool same;
    };
    // Every route to the same file matches. b.txt has the same content but is another file.
    const Case cases[] = {
        {"a.txt", true},
        {folder.Path("a.txt"), true},
        {"sub/../a.txt", true},
        {"./a.txt", true},
        {"hard.txt", true},
        {"soft.txt", true},
        {"b.txt", false},
        {"missing.txt", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        // Each case is checked both ways round, so the order of the arguments must not change the
        // answer.
        EXPECT_EQ(SameFile("a.txt", c.other), c.same);
        EXPECT_EQ(SameFile(c.other, "a.txt"), c.same);
    }
    // A missing file is never the same as itself, since there is no device and inode to compare.
    EXPECT_FALSE(SameFile("missing.txt", "missing.txt"));
}

}  // namespace
}  // namespace quizmelt
