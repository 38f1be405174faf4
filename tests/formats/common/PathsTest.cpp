// Path parts on Linux ("/" only) and with Windows separators (backslash and
// drive colon), and what counts as an existing file.

#include "TestSupport.h"

#include "TextPrimitives.h"

#include <gtest/gtest.h>


namespace quizmelt {
namespace {

struct PathCase {
    const char* path;
    const char* result;
};

// Runs one path operation in the given style over every case, with the paths written as UTF-8
// literals.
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
    // In Posix style "/" is appended unless the path already ends in one, and an empty path
    // becomes "/". A backslash is an ordinary character here, so "a\\" gains a "/".
    ExpectAll(&WithTrailingBackslash, posix, {
        {"/home/u/Tests", "/home/u/Tests/"},
        {"/home/u/Tests/", "/home/u/Tests/"},
        {"/", "/"},
        {"", "/"},
        {"Tests", "Tests/"},
        {"C:", "C:/"},
        {"a\\", "a\\/"},
    });
    ExpectAll(&PathFileName, posix, {
        {"/home/u/Geo.qst", "Geo.qst"},
        {"/Geo.qst", "Geo.qst"},
        {"Geo.qst", "Geo.qst"},
        {"C:Geo.qst", "C:Geo.qst"},
        {"a\\Geo.qst", "a\\Geo.qst"},
        {"/home/u/", ""},
        {"", ""},
    });
    // Only the separator just before the name is dropped, and a lone root stays. "/Geo.qst" gives
    // "/" and "a//Geo.qst" gives "a/"; a path without "/" gives "".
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
    // The extension runs from the last dot after the last "/", dot included. ".hidden" is
    // extension entirely. "a.b\\c" gives ".b\\c" because a backslash does not separate here.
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
    // In Windows style a backslash is appended. "/" does not count, so "C:/x" still gains one, and
    // a bare drive "C:" gains one too.
    ExpectAll(&WithTrailingBackslash, windows, {
        {"C:\\Tests", "C:\\Tests\\"},
        {"C:\\", "C:\\"},
        {"", "\\"},
        {"C:/x", "C:/x\\"},
        {"C:", "C:\\"},
    });
    ExpectAll(&PathFileName, windows, {
        {"C:\\Tests\\Geo.qst", "Geo.qst"},
        {"C:Geo.qst", "Geo.qst"},
        {"C:\\Tests\\", ""},
        {"Geo.qst", "Geo.qst"},
        {"a/b.qst", "a/b.qst"},
        {"", ""},
    });
    // A colon ends the folder, so "C:Geo.qst" gives "C:". A drive root "C:\\" and
    // "\\\\server\\share" are kept whole, and "/" separates nothing.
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
    // "a.b:c" gives "" because the colon separates the name "c", which has no dot.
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

}  // namespace
}  // namespace quizmelt
