#pragma once

#include "FeedRefusal.h"
#include "MarkupGate.h"
#include "RawStartTag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

namespace quizmelt {

// How the bytes of a test document become text.
struct DocumentEncoding {
    QStringDecoder Decoder;      // turns what cannot be decoded into U+0000
    qsizetype MarkLength = 0;    // the byte order mark's bytes, not to be decoded
};

// The encoding of a document that begins with these bytes, found as XML 1.0
// tells a reader to: a byte order mark; else the first bytes of "<?xml" in a
// 16- or 32-bit encoding; else the encoding its XML declaration names, read
// by Qt's XML reader; else UTF-8. Throws Failure, in the words of refusalText,
// when that reader refuses the declaration, for instance for an encoding it
// does not support.
DocumentEncoding FindDocumentEncoding(QByteArrayView firstBytes, FeedRefusalText refusalText);

// A test document read in pieces of a few kilobytes and decoded in the
// encoding it declares; a character that cannot be decoded becomes U+0000.
class DocumentPieces {
public:
    DocumentPieces(QIODevice& document, FeedRefusalText refusalText)
        : document_(document), refusalText_(refusalText)
    {
    }

    // The text of the next piece, valid until the next call; empty at the end
    // of the document, when the device gives no more bytes. The two halves of
    // a surrogate pair come in one piece. Throws Failure when the device
    // fails, or when the XML declaration is refused.
    QStringView Next();

    // Whether any bytes so far were not valid in the encoding.
    bool HadInvalidBytes() const { return encoding_ && encoding_->Decoder.hasError(); }
    // Whether the decoder may pass on a surrogate that is not one of a pair:
    // every one but UTF-8's, which counts such bytes as not valid.
    bool MayPassLoneSurrogates() const;
    QString EncodingName() const;

private:
    void Read(QByteArray& bytes, qint64 size);
    void ReadFirst();

    QIODevice& document_;
    FeedRefusalText refusalText_;
    std::optional<DocumentEncoding> encoding_;
    // Kept from one piece to the next: a document of gigabytes passes through
    // them without a new allocation for each piece.
    QByteArray bytes_;
    QString text_;
    std::optional<QChar> carried_;  // the first half of a pair that the last piece ended in
};

// A test document handed to Qt's XML reader in pieces, as the reader asks for
// more, so that a document of any size is never held whole. The pieces are
// decoded here rather than by the reader, which keeps the characters of each
// start tag at hand as they stand in the document.
class DocumentFeed {
public:
    // Refusals are told in the words of refusalText.
    DocumentFeed(QIODevice& document, FeedRefusalText refusalText);

    // The next token. Throws Failure when the document is not well-formed XML,
    // cannot be read, holds one text or tag longer than the reader should
    // keep, or is refused before the reader sees it (MarkupGate); the reader
    // is then not to be used again.
    QXmlStreamReader::TokenType Next();

    const QXmlStreamReader& Reader() const { return reader_; }

    // The 1-based line on which the last token begins.
    qsizetype TokenLine() const { return tokenLine_; }

    // The characters of the last token, a start tag, as they stand in the
    // document; empty when they are no longer at hand.
    QStringView RawStartTag() const { return window_.TagEndingAt(tokenEnd_); }

    // While a limit is set, a text found to run on for more than limit
    // characters as more of the document is read is cut: the rest of it, up to
    // the next "<", is passed over unread, and TextWasCut tells so. A text that
    // arrives whole in one piece of a few kilobytes is not cut.
    void LimitText(qint64 limit) { textLimit_ = limit; }
    void UnlimitText() { textLimit_.reset(); }
    bool TextWasCut() const { return textCut_; }
    void ForgetCut() { textCut_ = false; }

private:
    qsizetype Line() const;
    void FindTokenLine(QXmlStreamReader::TokenType token);
    bool FeedMore();
    bool FeedRest();
    void Feed(const QString& text);
    void CheckDecoded(QStringView text) const;
    void CheckPendingLength();
    QStringView PassOverCutText(QStringView text);
    [[noreturn]] void ThrowNotWellFormed(qsizetype line, const QString& reason) const;

    FeedRefusalText refusalText_;
    DocumentPieces pieces_;
    MarkupGate gate_;
    QXmlStreamReader reader_;
    StartTagWindow window_;
    qint64 tokenEnd_ = 0;  // the reader's character offset after the last token
    qsizetype tokenLine_ = 1;
    qsizetype lineAfterToken_ = 1;
    qsizetype linesPassedOver_ = 0;  // line breaks in text passed over unread
    std::optional<qint64> textLimit_;
    bool textCut_ = false;
    bool passingOver_ = false;
};

}  // namespace quizmelt
