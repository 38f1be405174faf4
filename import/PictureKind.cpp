/*
 * Tells a picture's file kind from its first bytes or from its name. PictureExtensionOfBytes tries
 * the fixed signatures in table order, then the WebP container test, then the SVG text test.
 * PictureExtensionOfName accepts only a short extension of letters and digits after the last dot.
 */
#include "PictureKind.h"

#include <algorithm>
#include <string_view>

namespace quizmelt {

namespace {

using namespace std::string_view_literals;

struct Signature {
    std::string_view Start;  // the bytes a file of the kind begins with
    const char* Extension;
};

// The first matching entry wins, and several entries may give the same extension.
constexpr Signature kSignatures[] = {
    {"\x89PNG\r\n\x1a\n"sv, ".png"},
    {"\xff\xd8\xff"sv, ".jpg"},
    {"GIF87a"sv, ".gif"},
    {"GIF89a"sv, ".gif"},
    {"BM"sv, ".bmp"},
    {"II*\0"sv, ".tif"},
    {"MM\0*"sv, ".tif"},
    {"\0\0\1\0"sv, ".ico"},
};

constexpr qsizetype kSvgLookahead = 1024;

bool IsWebp(QByteArrayView bytes)
{
    // The size check comes first so that both slices stay within the bytes. The four bytes between
    // the two tags are not checked.
    return bytes.size() >= 12 && bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WEBP";
}

// An SVG file is text: after an optional UTF-8 mark and blanks, markup whose
// first kilobyte holds the start of the svg element.
bool IsSvg(QByteArrayView bytes)
{
    // Only the first 1024 bytes are examined, whatever the file's size.
    QByteArrayView head = bytes.first(std::min(bytes.size(), kSvgLookahead));
    if (head.startsWith("\xef\xbb\xbf"))
        head = head.sliced(3);
    // Bytes up to 0x20 count as blanks. Bytes with the high bit set do not, because the cast to
    // unsigned char puts them above 0x20.
    const auto text = std::find_if(head.begin(), head.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 0x20; });
    head = head.sliced(text - head.begin());
    // The "<svg" may come after other markup, such as a declaration, as long as the text starts
    // with "<". The search is case-sensitive.
    return head.startsWith('<') && head.indexOf("<svg") >= 0;
}

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

}  // namespace

QString PictureExtensionOfBytes(QByteArrayView bytes)
{
    for (const Signature& signature : kSignatures) {
        if (bytes.startsWith(QByteArrayView(signature.Start.data(), signature.Start.size())))
            return QString::fromLatin1(signature.Extension);
    }
    if (IsWebp(bytes))
        return QStringLiteral(".webp");
    if (IsSvg(bytes))
        return QStringLiteral(".svg");
    return QString();
}

QString PictureExtensionOfName(QStringView fileName)
{
    constexpr qsizetype kLongest = 8;
    // Only the last dot counts: "a.tar.gz" gives ".gz", while "photo." and "x.jp g" give nothing.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const QStringView extension = fileName.sliced(dot + 1);
    if (extension.isEmpty() || extension.size() > kLongest
        || !std::all_of(extension.begin(), extension.end(), IsAsciiLetterOrDigit))
        return QString();
    // The extension is returned with its case as written.
    return fileName.sliced(dot).toString();
}

}  // namespace quizmelt
