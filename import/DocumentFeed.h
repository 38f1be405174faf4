#pragma once

#include "DocumentPieces.h"
#include "StartTagWindow.h"

#include <QIODevice>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

namespace quizmelt {

// A test document handed to Qt's XML reader in pieces, as the reader asks for
// more, so that a document of any size is never held whole. The pieces are
// decoded here rather than by the reader, which keeps the characters of each
// start tag at hand as they stand in the document.
class DocumentFeed {
public:
    explicit DocumentFeed(QIODevice& document);

    // The next token. Throws Failure when the document is not well-formed XML,
    // cannot be read, or holds one text or tag longer than the reader should
    // keep; the reader is then not to be used again.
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
    void CheckDecoded(QStringView text) const;
    void CheckPendingLength();
    QStringView PassOverCutText(QStringView text);
    [[noreturn]] void ThrowNotWellFormed(qsizetype line, const QString& reason) const;

    DocumentPieces pieces_;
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
