#include "QuestionImage.h"

#include "Failure.h"
#include "Files.h"
#include "SystemSeams.h"
#include "TextPrimitives.h"
#include "Translation.h"
#include "XmlDocumentHelper.h"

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

// A multiple of three bytes: each piece then encodes without padding.
constexpr qsizetype kPieceSize = 3 * 16384;

// The picture's bytes as base64, read and encoded a piece at a time, so that a
// picture costs its base64 once and no copy of its bytes. Empty for an empty
// file.
QByteArray PictureAsBase64(const QString& imagePath)
{
    InputFile file(imagePath);
    const auto tooLarge = [&imagePath] {
        return Failure(TranslatedText(
            "Failures", QT_TRANSLATE_NOOP("Failures", "Picture file \"%1\" is larger than 64 MiB"),
            {AbsolutePathAsJoined(imagePath)}));
    };
    QByteArray base64;
    base64.reserve((std::min(file.ReportedSize(), kPictureSizeLimit) + 2) / 3 * 4);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    qsizetype total = 0;
    qsizetype filled = 0;
    for (;;) {
        const qsizetype got = file.Read(piece.data() + filled, kPieceSize - filled);
        filled += got;
        total += got;
        if (total > kPictureSizeLimit)
            throw tooLarge();
        if (filled == kPieceSize || (got == 0 && filled > 0)) {
            base64 += QByteArray::fromRawData(piece.constData(), filled).toBase64();
            filled = 0;
        }
        if (got == 0)
            return base64;
    }
}

}  // namespace

void EmbedQuestionImage(TXmlNode* task, const QString& imagePath)
{
    const QByteArray base64 = PictureAsBase64(imagePath);
    if (base64.isEmpty())
        return;
    TsdElement* image = NodeNewUnicode(task, u"QuestionImage");
    image->SetValue(base64);
    AttributeAddUnicode(image, u"FileName", NewGuidText() + PathExtension(imagePath));
}

}  // namespace quizmelt
