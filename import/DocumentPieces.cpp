#include "DocumentPieces.h"

#include "ExamoraMessages.h"
#include "Failure.h"

namespace quizmelt {

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;
// Bytes read before the encoding is decided: enough for any XML declaration.
constexpr qint64 kDeclarationBytes = 4096;

}  // namespace

QStringView DocumentPieces::Next()
{
    // A piece too short for a whole character decodes to nothing yet.
    for (;;) {
        if (encoding_)
            Read(bytes_, kPieceBytes);
        else
            ReadFirst();
        if (bytes_.isEmpty())
            return {};
        text_.resize(encoding_->Decoder.requiredSpace(bytes_.size()));
        const QChar* end = encoding_->Decoder.appendToBuffer(text_.data(), bytes_);
        if (end != text_.constData())
            return QStringView(text_).first(end - text_.constData());
    }
}

QString DocumentPieces::EncodingName() const
{
    return encoding_ ? QString::fromLatin1(encoding_->Decoder.name()) : QString();
}

void DocumentPieces::Read(QByteArray& bytes, qint64 size)
{
    bytes.resize(size);
    const qint64 got = document_.read(bytes.data(), size);
    if (got < 0)
        throw Failure(ExamoraRefusalMessage(ExamoraRefusal::Unreadable, {document_.errorString()}));
    bytes.resize(got);
}

// The first bytes decide the encoding; the byte order mark is no text.
void DocumentPieces::ReadFirst()
{
    QByteArray more;
    while (bytes_.size() < kDeclarationBytes) {
        Read(more, kDeclarationBytes - bytes_.size());
        if (more.isEmpty())
            break;
        bytes_ += more;
    }
    encoding_.emplace(FindDocumentEncoding(bytes_));
    bytes_.remove(0, encoding_->MarkLength);
}

}  // namespace quizmelt
