// What counts as a picture for an image line: the first bytes decide.

#include "TestSupport.h"

#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

QByteArray B(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

TEST(PictureFile, TheFirstBytesTellAPicture)
{
    struct Case {
        const char* name;
        std::string_view bytes;
        bool picture;
    };
    const Case cases[] = {
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, true},
        {"PNG cut short", "\x89PNG\r\n\x1A"sv, false},
        {"PNG with LF for CR LF", "\x89PNG\n\x1A\n"sv, false},
        {"JPEG", "\xFF\xD8\xFF\xE0"sv, true},
        {"JPEG of two bytes", "\xFF\xD8"sv, false},
        {"GIF87a", "GIF87a"sv, true},
        {"GIF89a", "GIF89a\x01\0"sv, true},
        {"GIF88a", "GIF88a"sv, false},
        {"BMP", "BM"sv, true},
        {"TIFF little-endian", "II*\0"sv, true},
        {"TIFF big-endian", "MM\0*"sv, true},
        {"TIFF wrong order", "II\0*"sv, false},
        {"WebP", "RIFF\x10\0\0\0WEBPVP8 "sv, true},
        {"other RIFF", "RIFF\x10\0\0\0WAVEfmt "sv, false},
        {"ICO", "\0\0\1\0\1\0"sv, true},
        {"CUR is no ICO", "\0\0\2\0"sv, false},
        {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"sv, true},
        {"SVG after a declaration", "<?xml version=\"1.0\"?>\n<svg/>"sv, true},
        {"SVG after a mark and blanks", "\xEF\xBB\xBF \t\r\n<svg/>"sv, true},
        {"SVG after control characters", "\x01\x1F<svg/>"sv, true},
        {"no-break space is no blank", "\xC2\xA0<svg/>"sv, false},
        {"markup without svg", "<html><body/></html>"sv, false},
        {"svg not after a <", "text <svg/>"sv, false},
        {"upper-case SVG", "<SVG/>"sv, false},
        {"text", "root:x:0:0:root:/root:/bin/bash\n"sv, false},
        {"environment", "HOME=/root\0PATH=/bin\0"sv, false},
        {"empty", ""sv, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeginsLikePicture(B(c.bytes)), c.picture);
    }
}

TEST(PictureFile, SvgIsLookedForInTheFirst1024BytesOnly)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<!--" + QByteArray(1000, 'x') + "-->";
    EXPECT_TRUE(BeginsLikePicture(head.left(1020) + "<svg/>"));
    EXPECT_FALSE(BeginsLikePicture(head + "<svg/>"));
}

TEST(PictureFile, ALookupPassesOverReadableFilesThatAreNoPictures)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("pic.gif"), "GIF89a");
    test::WriteFile(folder.Path("empty.png"), QByteArray());
    test::WriteFile(folder.Path("notes.png"), "notes");
    struct Case {
        QString path;
        PictureLookup lookup;
    };
    const Case cases[] = {
        {"pic.gif", PictureLookup::Found},
        {"empty.png", PictureLookup::Found},
        {"notes.png", PictureLookup::NotPicture},
        {"missing.png", PictureLookup::Missing},
        {".", PictureLookup::Missing},
        {"/etc/passwd", PictureLookup::NotPicture},
        // The file system reports no size for it; its bytes are what count.
        {"/proc/self/environ", PictureLookup::NotPicture},
        {"/dev/null", PictureLookup::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(LookUpPictureFile(c.path), c.lookup);
    }
}

}  // namespace
}  // namespace quizmelt
