#pragma once

#include <QByteArrayView>
#include <QStringDecoder>

namespace quizmelt {

// How the bytes of a test document become text.
struct DocumentEncoding {
    QStringDecoder Decoder;      // turns what cannot be decoded into U+0000
    qsizetype MarkLength = 0;    // the byte order mark's bytes, not to be decoded
};

// The encoding of a document that begins with these bytes, found as XML 1.0
// tells a reader to: a byte order mark; else the first bytes of "<?xml" in a
// 16- or 32-bit encoding; else the encoding its XML declaration names, read
// by Qt's XML reader; else UTF-8. Throws Failure when that reader refuses the
// declaration, for instance for an encoding it does not support.
DocumentEncoding FindDocumentEncoding(QByteArrayView firstBytes);

}  // namespace quizmelt
