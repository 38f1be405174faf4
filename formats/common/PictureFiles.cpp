#include "PictureFiles.h"

#include "Files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace quizmelt {

namespace {

// An SVG file is text: after an optional UTF-8 mark and blanks, markup whose
// first kilobyte holds the start of the svg element.
bool BeginsLikeSvg(QByteArrayView bytes)
{
    bytes = bytes.first(std::min(bytes.size(), kPictureSniffSize));
    QByteArrayView rest = bytes;
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty() && static_cast<unsigned char>(rest.front()) <= 0x20)
        rest = rest.sliced(1);
    return rest.startsWith('<') && bytes.contains("<svg");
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
        {"BM", ".bmp"},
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
