// What counts as a picture for an image line: the first bytes decide.

#include "TestSupport.h"

#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

// Keeps every byte, embedded NULs included, which the char-pointer constructor would cut at the
// first NUL.
QByteArray B(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// A BMP file's first 18 bytes: "BM", the rest of its file header, and the size of its info header.
QByteArray Bmp(quint32 infoHeaderSize)
{
    // 2 plus 12 bytes make the 14-byte file header. The info header size follows least significant
    // byte first, so 40 appends 28 00 00 00, giving 18 bytes in all.
    QByteArray bytes = "BM" + QByteArray(12, '\0');
    for (int i = 0; i < 4; ++i)
        bytes.append(char((infoHeaderSize >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(PictureFile, TheFirstBytesTellAPicture)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool picture;
    };
    // PNG needs all 8 signature bytes and JPEG needs FF D8 FF. Only GIF87a and GIF89a count. A BMP
    // counts only with one of the listed header sizes, read little-endian. RIFF counts only with
    // WEBP at offset 8, and ICO only with type 1. An svg element, prefixed or not but lower-case
    // and with its name ended, must be the first element. Before it may come a byte order mark,
    // blanks, control bytes, declarations, comments and a DOCTYPE, even one whose subset quotes
    // ">".
    const Case cases[] = {
        {"PNG", B("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv), true},
        {"PNG cut short", B("\x89PNG\r\n\x1A"sv), false},
        {"PNG with LF for CR LF", B("\x89PNG\n\x1A\n"sv), false},
        {"JPEG", B("\xFF\xD8\xFF\xE0"sv), true},
        {"JPEG of two bytes", B("\xFF\xD8"sv), false},
        {"GIF87a", B("GIF87a"sv), true},
        {"GIF89a", B("GIF89a\x01\0"sv), true},
        {"GIF88a", B("GIF88a"sv), false},
        {"BMP, core header", Bmp(12), true},
        {"BMP, OS/2 short header", Bmp(16), true},
        {"BMP, info header", Bmp(40) + "\x01\0\0\0", true},
        {"BMP, Adobe headers", Bmp(52), true},
        {"BMP, Adobe alpha header", Bmp(56), true},
        {"BMP, OS/2 header", Bmp(64), true},
        {"BMP, version 4", Bmp(108), true},
        {"BMP, version 5", Bmp(124), true},
        {"BMP with another header size", Bmp(41), false},
        {"BMP with a big-endian header size", "BM" + QByteArray(12, '\0') + B("\0\0\0\x28"sv), false},
        {"BMP cut before its header size", Bmp(40).first(17), false},
        {"BM alone", B("BM"sv), false},
        {"a text that begins with BM", B("BMW garage PIN 4711\n"sv), false},
        {"TIFF little-endian", B("II*\0"sv), true},
        {"TIFF big-endian", B("MM\0*"sv), true},
        {"TIFF wrong order", B("II\0*"sv), false},
        {"WebP", B("RIFF\x10\0\0\0WEBPVP8 "sv), true},
        {"other RIFF", B("RIFF\x10\0\0\0WAVEfmt "sv), false},
        {"ICO", B("\0\0\1\0\1\0"sv), true},
        {"CUR is no ICO", B("\0\0\2\0"sv), false},
        {"SVG", B("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"sv), true},
        {"SVG element closed at once", B("<svg>"sv), true},
        {"SVG element of a prefix", B("<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">"sv), true},
        {"SVG after a declaration", B("<?xml version=\"1.0\"?>\n<svg/>"sv), true},
        {"SVG after a mark and blanks", B("\xEF\xBB\xBF \t\r\n<svg/>"sv), true},
        {"SVG after control characters", B("\x01\x1F<svg/>"sv), true},
        {"SVG after comments, a style sheet and a DOCTYPE",
         B("<?xml version=\"1.0\"?><!-- made by hand --><?xml-stylesheet href=\"a.css\"?>\n"
           "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
           "<!-- <html> -->\n<svg width=\"1\"/>"sv),
         true},
        {"SVG after a DOCTYPE with an internal subset",
         B("<!DOCTYPE svg [ <!ENTITY a \"<b>\"> <!ENTITY c '>'> ]><svg/>"sv), true},
        {"no-break space is no blank", B("\xC2\xA0<svg/>"sv), false},
        {"markup without svg", B("<html><body/></html>"sv), false},
        {"a web page holding an inline svg", B("<!DOCTYPE html>\n<html><body><svg width=\"1\"/></body></html>"sv),
         false},
        {"svg not after a <", B("text <svg/>"sv), false},
        {"upper-case SVG", B("<SVG/>"sv), false},
        {"an element whose name begins with svg", B("<svgx/>"sv), false},
        {"an element of another name with a prefix", B("<a:svgx/>"sv), false},
        {"an svg name not ended", B("<svg"sv), false},
        {"an unclosed comment", B("<!-- <svg/>"sv), false},
        {"an unclosed declaration", B("<?xml <svg/>"sv), false},
        {"an unclosed DOCTYPE", B("<!DOCTYPE svg [ <svg/>"sv), false},
        {"text", B("root:x:0:0:root:/root:/bin/bash\n"sv), false},
        {"environment", B("HOME=/root\0PATH=/bin\0"sv), false},
        {"empty", B(""sv), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeginsLikePicture(c.bytes), c.picture);
    }
}

// head is 4089 bytes. With "\n\n<svg>" the ">" ending the name is byte 4096 and is found. A third
// newline pushes that ">" to byte 4097, and the svg is missed.
TEST(PictureFile, SvgIsLookedForInTheFirst4096BytesOnly)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<!--" + QByteArray(4060, 'x') + "-->";
    ASSERT_EQ(head.size(), 4089);
    EXPECT_TRUE(BeginsLikePicture(head + "<svg/>"));
    EXPECT_TRUE(BeginsLikePicture(head + "\n\n<svg>"));  // 4096 bytes
    EXPECT_FALSE(BeginsLikePicture(head + "\n\n\n<svg>"));
    // Here the head alone passes 4096 bytes, so the svg lies wholly beyond the bytes looked at.
    EXPECT_FALSE(BeginsLikePicture("<?xml version=\"1.0\"?>\n<!--" + QByteArray(4070, 'x') + "-->\n<svg/>"));
}

TEST(PictureFile, ALookupPassesOverReadableFilesThatAreNoPictures)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("pic.gif"), "GIF89a");
    test::WriteFile(folder.Path("empty.png"), QByteArray());
    test::WriteFile(folder.Path("notes.png"), "notes");
    test::WriteFile(folder.Path("late.svg"), "<!--" + QByteArray(3000, '-') + "-->\n<svg/>");
    test::WriteFile(folder.Path("page.svg"), "<html><body>" + QByteArray(3000, ' ') + "<svg/></body></html>");
    test::WriteFile(folder.Path("car.bmp"), "BMW garage PIN 4711\n");
    // The cases use the bare names given to folder.Path, besides a few system paths.
    struct Case {
        QString path;
        PictureLookup lookup;
    };
    // An empty file counts as Found, and so does late.svg, whose svg begins about 3000 bytes in.
    // Readable bytes that are no picture give NotPicture, whatever the extension. A folder "." and
    // /dev/null are Missing, while /etc/passwd is NotPicture.
    const Case cases[] = {
        {"pic.gif", PictureLookup::Found},
        {"empty.png", PictureLookup::Found},
        {"notes.png", PictureLookup::NotPicture},
        {"late.svg", PictureLookup::Found},
        {"page.svg", PictureLookup::NotPicture},
        {"car.bmp", PictureLookup::NotPicture},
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
