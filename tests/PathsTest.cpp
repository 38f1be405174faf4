// Path parts on Linux ("/" only) and with Windows separators (backslash and
// drive colon), and what counts as an existing file.

#include "TestSupport.h"

#include "conversion/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {
namespace {

// One case: the path given and the exact string the operation must return.
struct PathCase {
    const char* path;
    const char* result;
};

// Runs the operation on each case in the given style; SCOPED_TRACE names the failing path in the
// report.
void ExpectAll(QString (*operation)(QStringView, PathStyle), PathStyle style,
               std::initializer_list<PathCase> cases)
{
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(operation(QString::fromUtf8(c.path), style), QString::fromUtf8(c.result));
    }
}

TEST(Paths, LinuxStyleSeparatesAtSlashOnly)
{
    const PathStyle posix = PathStyle::Posix;
    // With "/" as the only separator, a separator is appended unless the path already ends in one,
    // so "" gives "/", and "C:" or a trailing backslash get "/" added.
    ExpectAll(&WithTrailingBackslash, posix, {
        {"/home/u/Tests", "/home/u/Tests/"},
        {"/home/u/Tests/", "/home/u/Tests/"},
        {"/", "/"},
        {"", "/"},
        {"Tests", "Tests/"},
        {"C:", "C:/"},
        {"a\\", "a\\/"},
    });
    // The name is whatever follows the last "/", so a path ending in "/" has an empty name and
    // "C:Geo.qst" stays whole.
    ExpectAll(&PathFileName, posix, {
        {"/home/u/Geo.qst", "Geo.qst"},
        {"/Geo.qst", "Geo.qst"},
        {"Geo.qst", "Geo.qst"},
        {"C:Geo.qst", "C:Geo.qst"},
        {"a\\Geo.qst", "a\\Geo.qst"},
        {"/home/u/", ""},
        {"", ""},
    });
    // The last part and one "/" before it are dropped, but a lone root "/" is kept: "a//Geo.qst"
    // gives "a/", and "//Geo.qst" gives "/".
    ExpectAll(&PathFolder, posix, {
        {"/home/u/Geo.qst", "/home/u"},
        {"/home/u/", "/home/u"},
        {"/Geo.qst", "/"},
        {"/", "/"},
        {"Geo.qst", ""},
        {"sub/Geo.qst", "sub"},
        {"a//Geo.qst", "a/"},
        {"//Geo.qst", "/"},
        {"C:Geo.qst", ""},
        {"C:\\Tests\\Geo.qst", ""},
        {"", ""},
    });
    // The extension runs from the last dot after the last "/", dot included; a leading dot counts
    // ("/.hidden" gives ".hidden"), a bare trailing dot gives ".", and case is kept.
    ExpectAll(&PathExtension, posix, {
        {"a/b.tar.gz", ".gz"},
        {"/my.dir/readme", ""},
        {"/my.dir/", ""},
        {"name.", "."},
        {".hidden", ".hidden"},
        {"/pic.JPG", ".JPG"},
        {"C:x.y", ".y"},
        {"a.b\\c", ".b\\c"},
        {"readme", ""},
        {"", ""},
    });
}

TEST(Paths, WindowsStyleSeparatesAtBackslashAndColon)
{
    const PathStyle windows = PathStyle::Windows;
    // In Windows style, "\" is the appended separator; "/" is no separator, so "C:/x" still gets
    // one.
    ExpectAll(&WithTrailingBackslash, windows, {
        {"C:\\Tests", "C:\\Tests\\"},
        {"C:\\", "C:\\"},
        {"", "\\"},
        {"C:/x", "C:/x\\"},
        {"C:", "C:\\"},
    });
    // Both "\" and ":" end a folder part, so "C:Geo.qst" has the name "Geo.qst"; "a/b.qst" stays
    // whole.
    ExpectAll(&PathFileName, windows, {
        {"C:\\Tests\\Geo.qst", "Geo.qst"},
        {"C:Geo.qst", "Geo.qst"},
        {"C:\\Tests\\", ""},
        {"Geo.qst", "Geo.qst"},
        {"a/b.qst", "a/b.qst"},
        {"", ""},
    });
    // A drive or root keeps its separator ("C:\Geo.qst" gives "C:\", "C:Geo.qst" gives "C:"), and
    // a UNC path loses only its last part.
    ExpectAll(&PathFolder, windows, {
        {"C:\\Tests\\Geo.qst", "C:\\Tests"},
        {"C:\\Tests\\", "C:\\Tests"},
        {"C:\\Geo.qst", "C:\\"},
        {"Geo.qst", ""},
        {"C:Geo.qst", "C:"},
        {"\\Geo.qst", "\\"},
        {"\\\\server\\share\\Geo.qst", "\\\\server\\share"},
        {"a\\\\Geo.qst", "a\\\\"},
        {"a/b/Geo.qst", ""},
        {"", ""},
    });
    // A colon after the dot ends the extension search ("a.b:c" gives ""), while "/" does not
    // ("a.b/c" gives ".b/c").
    ExpectAll(&PathExtension, windows, {
        {"a\\b.tar.gz", ".gz"},
        {"C:\\my.dir\\readme", ""},
        {"name.", "."},
        {".hidden", ".hidden"},
        {"C:\\pic.JPG", ".JPG"},
        {"C:.x", ".x"},
        {"a.b:c", ""},
        {"a.b/c", ".b/c"},
        {"", ""},
    });
}

// The temporary folder makes the current folder known for the whole test.
TEST(Paths, RelativePathsAreJoinedToTheCurrentFolderAsTheyStand)
{
    const test::InTemporaryFolder folder;
    const QString current = QDir::currentPath();
    // A relative path gets the current folder and "/" put before it, with ".." left in place and
    // nothing normalized.
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("x.png")), current + QStringLiteral("/x.png"));
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("../x.png")),
              current + QStringLiteral("/../x.png"));
    // An absolute path comes back untouched, doubled slashes included.
    EXPECT_EQ(AbsolutePathAsJoined(QStringLiteral("/a//b")), QStringLiteral("/a//b"));
    // An empty path stays empty rather than becoming the current folder.
    EXPECT_EQ(AbsolutePathAsJoined(QString()), QString());
}

// Builds every kind of entry in a temporary folder: plain, empty and unreadable files, a folder, a
// FIFO, and links to a file, to a folder and to nothing.
TEST(Paths, FileIsPresentOnlyForRegularFilesAfterLinks)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("file.png"), "data");
    test::WriteFile(folder.Path("empty.png"), QByteArray());
    test::WriteFile(folder.Path("locked.png"), "data");
    // Mode 0 takes away every permission; "locked.png" must still count, so presence does not
    // depend on being able to read.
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
    // Only regular files count, reached directly, through "." and "..", or through a link;
    // folders, a FIFO, a device, a dangling link, a trailing "/", an empty path and a name
    // differing in case do not.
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

}  // namespace
}  // namespace quizmelt
