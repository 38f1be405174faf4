#pragma once

#include "DocumentEncoding.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// A test document read in pieces of a few kilobytes and decoded in the
// encoding it declares; a character that cannot be decoded becomes U+0000.
class DocumentPieces {
public:
    explicit DocumentPieces(QIODevice& document) : document_(document) {}

    // The text of the next piece, valid until the next call; empty at the end
    // of the document, when the device gives no more bytes. Throws Failure
    // when the device fails, or when the XML declaration is refused.
    QStringView Next();

    // Whether any bytes so far were not valid in the encoding.
    bool HadInvalidBytes() const { return encoding_ && encoding_->Decoder.hasError(); }
    QString EncodingName() const;

private:
    void Read(QByteArray& bytes, qint64 size);
    void ReadFirst();

    QIODevice& document_;
    std::optional<DocumentEncoding> encoding_;
    // Kept from one piece to the next: a document of gigabytes passes through
    // them without a new allocation for each piece.
    QByteArray bytes_;
    QString text_;
};

}  // namespace quizmelt
