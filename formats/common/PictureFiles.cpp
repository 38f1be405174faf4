#include "PictureFiles.h"

#include "Files.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace quizmelt {

namespace {

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

QByteArrayView SkipBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlankByte(text.front()))
        text = text.sliced(1);
    return text;
}

// The text after the first end, or nullopt when end does not occur.
std::optional<QByteArrayView> After(QByteArrayView text, QByteArrayView end)
{
    const qsizetype at = text.indexOf(end);
    if (at < 0)
        return std::nullopt;
    return text.sliced(at + end.size());
}

// The text after a DOCTYPE that text begins with: its ">" stands outside
// quotes and outside the brackets of an internal subset.
std::optional<QByteArrayView> AfterDoctype(QByteArrayView text)
{
    char quote = 0;
    int depth = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            depth = std::max(depth - 1, 0);
        } else if (c == '>' && depth == 0) {
            return text.sliced(at + 1);
        }
    }
    return std::nullopt;
}

// What may stand before the root element of an XML document: an XML
// declaration or another processing instruction, a comment, a DOCTYPE. The
// text after the one that text begins with; text itself when none does;
// nullopt when it begins but does not end.
std::optional<QByteArrayView> AfterPrologItem(QByteArrayView text)
{
    if (text.startsWith("<?"))
        return After(text.sliced(2), "?>");
    if (text.startsWith("<!--"))
        return After(text.sliced(4), "-->");
    if (text.startsWith("<!DOCTYPE"))
        return AfterDoctype(text.sliced(9));
    return text;
}

bool IsNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
           || u == '-' || u == '.' || u >= 0x80;
}

// Whether the element that text begins with is "svg" or "PREFIX:svg",
// its name followed by a blank, ">" or "/".
bool IsSvgElement(QByteArrayView text)
{
    if (!text.startsWith('<'))
        return false;
    qsizetype end = 1;
    while (end < text.size() && (IsNameByte(text[end]) || text[end] == ':'))
        ++end;
    if (end == text.size())
        return false;
    const char next = text[end];
    if (!IsBlankByte(next) && next != '>' && next != '/')
        return false;
    const QByteArrayView name = text.sliced(1, end - 1);
    if (name == "svg")
        return true;
    const qsizetype colon = name.indexOf(':');
    return colon > 0 && name.sliced(colon) == ":svg";
}

// An SVG file is XML text whose first element is svg: after an optional UTF-8
// mark, blanks and the prolog, all within the first bytes sniffed. A web page
// that holds an svg element further in is no picture.
bool BeginsLikeSvg(QByteArrayView bytes)
{
    QByteArrayView rest = bytes.first(std::min(bytes.size(), kPictureSniffSize));
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    for (;;) {
        rest = SkipBlanks(rest);
        const std::optional<QByteArrayView> after = AfterPrologItem(rest);
        if (!after)
            return false;
        if (after->data() == rest.data())
            return IsSvgElement(rest);
        rest = *after;
    }
}

// A BMP file begins with "BM" and, after its 14-byte file header, the size of
// its info header, one of the sizes its versions have; a text that begins
// with "BM" has no such size there.
bool BeginsLikeBmp(QByteArrayView bytes)
{
    static constexpr quint32 kInfoHeaderSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
    constexpr qsizetype kSizeAt = 14;
    if (!bytes.startsWith("BM") || bytes.size() < kSizeAt + 4)
        return false;
    const quint32 size = qFromLittleEndian<quint32>(bytes.data() + kSizeAt);
    return std::find(std::begin(kInfoHeaderSizes), std::end(kInfoHeaderSizes), size)
           != std::end(kInfoHeaderSizes);
}

struct PictureSignature {
    QByteArrayView Start;  // the bytes a picture of the kind begins with
    const char* Extension;
};

// Up to kPictureSniffSize bytes from the start of the file, or nothing when
// it cannot be opened or read.
std::optional<QByteArray> FirstBytes(const QString& path)
{
    // Non-blocking, so that a file turned into a FIFO since it was looked at cannot wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes(kPictureSniffSize, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    return bytes;
}

}  // namespace

QString PictureExtensionOfBytes(QByteArrayView bytes)
{
    static constexpr PictureSignature kSignatures[] = {
        {"\x89PNG\r\n\x1A\n", ".png"},
        {"\xFF\xD8\xFF", ".jpg"},
        {"GIF87a", ".gif"},
        {"GIF89a", ".gif"},
        {QByteArrayView("II*\0", 4), ".tif"},
        {QByteArrayView("MM\0*", 4), ".tif"},
        {QByteArrayView("\0\0\1\0", 4), ".ico"},
    };
    for (const PictureSignature& signature : kSignatures) {
        if (bytes.startsWith(signature.Start))
            return QString::fromLatin1(signature.Extension);
    }
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "WEBP")
        return QStringLiteral(".webp");
    if (BeginsLikeBmp(bytes))
        return QStringLiteral(".bmp");
    if (BeginsLikeSvg(bytes))
        return QStringLiteral(".svg");
    return QString();
}

bool BeginsLikePicture(QByteArrayView firstBytes)
{
    return !PictureExtensionOfBytes(firstBytes).isEmpty();
}

PictureLookup LookUpPictureFile(const QString& path)
{
    if (!FileIsPresent(path))
        return PictureLookup::Missing;
    const std::optional<QByteArray> bytes = FirstBytes(path);
    if (!bytes || bytes->isEmpty() || BeginsLikePicture(*bytes))
        return PictureLookup::Found;
    return PictureLookup::NotPicture;
}

namespace {

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

}  // namespace

QString PictureExtensionOfName(QStringView fileName)
{
    constexpr qsizetype kLongest = 8;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const QStringView extension = fileName.sliced(dot + 1);
    if (extension.isEmpty() || extension.size() > kLongest
        || !std::all_of(extension.begin(), extension.end(), IsAsciiLetterOrDigit))
        return QString();
    return fileName.sliced(dot).toString();
}

}  // namespace quizmelt
