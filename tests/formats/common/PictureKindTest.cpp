// Which picture files a test document's picture can be saved as, told by its
// first bytes and by the extension of its name.

#include "TestSupport.h"

#include "QuestionPicture.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

// Keeps embedded NULs, as B does.
QByteArray Bytes(std::string_view bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

TEST(PictureKind, TellsTheKindByTheFirstBytes)
{
    using namespace std::string_view_literals;
    // Each row pairs bytes with the extension PictureExtensionOfBytes must give, or "" for no
    // kind. JPEG needs only FF D8 FF, and BMP needs all 18 header bytes. The 21-byte declaration
    // plus 4070 spaces puts "<svg" at 4091 and its "/" at byte 4096, so it is found. One more
    // space moves the "/" past 4096, and it is not.
    const struct {
        QByteArray Bytes;
        const char* Extension;
    } cases[] = {
        {Bytes("\x89PNG\r\n\x1a\n"sv), ".png"},
        {Bytes("\x89PNG\r\n\x1a\nIHDR"sv), ".png"},
        {Bytes("\x89PNG\r\n\x1a"sv), ""},
        {Bytes("\x89PNG"sv), ""},
        {Bytes("\xff\xd8\xff\xe0"sv), ".jpg"},
        {Bytes("\xff\xd8\xff"sv), ".jpg"},
        {Bytes("\xff\xd8"sv), ""},
        {Bytes("GIF87a..."sv), ".gif"},
        {Bytes("GIF89a"sv), ".gif"},
        {Bytes("GIF88a"sv), ""},
        {Bytes("GIF"sv), ""},
        {Bytes("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"sv), ".bmp"},
        {Bytes("BM\x36\0"sv), ""},
        {Bytes("B"sv), ""},
        {Bytes("II*\0\x08"sv), ".tif"},
        {Bytes("MM\0*"sv), ".tif"},
        {Bytes("II\0*"sv), ""},
        {Bytes("RIFF\x24\0\0\0WEBPVP8 "sv), ".webp"},
        {Bytes("RIFF\x24\0\0\0WAVE"sv), ""},
        {Bytes("RIFF\x24\0\0\0WEB"sv), ""},
        {Bytes("\0\0\1\0\1\0"sv), ".ico"},
        {Bytes("\0\0\2\0"sv), ""},
        {Bytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"sv), ".svg"},
        {Bytes("\xef\xbb\xbf \r\n\t<?xml version=\"1.0\"?>\n<!-- c -->\n<svg/>"sv), ".svg"},
        {Bytes("\0\x01 <svg/>"sv), ".svg"},
        {Bytes("<html><body>no picture</body></html>"sv), ""},
        {Bytes("x<svg/>"sv), ""},
        {Bytes("\xef\xbb\xbf"sv), ""},
        {"<?xml version=\"1.0\"?>" + QByteArray(4070, ' ') + "<svg/>", ".svg"},
        {"<?xml version=\"1.0\"?>" + QByteArray(4071, ' ') + "<svg/>", ""},
        {Bytes("abc"sv), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases) {
        // The trace shows at most 60 hex characters, since the bytes may be unprintable.
        SCOPED_TRACE(c.Bytes.toHex(' ').left(60).toStdString());
        EXPECT_EQ(PictureExtensionOfBytes(c.Bytes), QString::fromLatin1(c.Extension));
    }
}

TEST(PictureKind, TakesAnExtensionOfOneToEightLettersOrDigitsFromTheName)
{
    // Only the text after the last dot counts, and it must be 1 to 8 ASCII letters or digits. Its
    // dot and case are kept. "png/b", "p g", "pé", an Arabic-Indic digit, nine characters or an
    // empty text after the dot all give "".
    const struct {
        const char16_t* Name;
        const char16_t* Extension;
    } cases[] = {
        {u"00000000-0000-0000-0000-000000000001.png", u".png"},
        {u"picture.JPG", u".JPG"},
        {u"a.b.c.Gif", u".Gif"},
        {u"x.12345678", u".12345678"},
        {u"x.123456789", u""},
        {u"x.", u""},
        {u"noextension", u""},
        {u"", u""},
        {u"../../etc/passwd", u""},
        {u"/tmp/x.png/", u""},
        {u"a.png/b", u""},
        {u"..\\x.sh", u".sh"},
        {u"x.p g", u""},
        {u"x.p\u00e9", u""},
        {u"x.\u0662", u""},
        {u"x.tar.gz", u".gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Name).toStdString());
        EXPECT_EQ(PictureExtensionOfName(QString::fromUtf16(c.Name)), QString::fromUtf16(c.Extension));
    }
}

}  // namespace
}  // namespace quizmelt
