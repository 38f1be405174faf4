#include "DocumentFeed.h"

#include "ExamoraMessages.h"
#include "conversion/Failure.h"

namespace quizmelt {

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;
// Bytes read before the encoding is decided: enough for any XML declaration.
constexpr qint64 kDeclarationBytes = 4096;
// No single text or tag outside a picture may run on longer than this.
constexpr qint64 kLongestToken = 128 * 1024 * 1024;

// CR LF, a lone CR and a lone LF each end one line, as the XML reader counts them.
qsizetype LineBreaks(QStringView text)
{
    // Pictures' text has none; looking for one is much quicker than counting.
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return 0;
    qsizetype breaks = text.count(u'\n');
    for (qsizetype i = text.indexOf(u'\r'); i >= 0; i = text.indexOf(u'\r', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != u'\n')
            ++breaks;
    }
    return breaks;
}

}  // namespace

DocumentFeed::DocumentFeed(QIODevice& document) : document_(document)
{
    reader_.setNamespaceProcessing(false);
}

qsizetype DocumentFeed::Line() const
{
    return reader_.lineNumber() + linesPassedOver_;
}

QXmlStreamReader::TokenType DocumentFeed::Next()
{
    tokenLine_ = lineAfterToken_;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token != QXmlStreamReader::Invalid) {
            tokenEnd_ = reader_.characterOffset();
            lineAfterToken_ = Line();
            // Blanks before the document type are no token of their own but
            // part of its text: its first line is found back from its last.
            if (token == QXmlStreamReader::DTD) {
                const QStringView text = reader_.text();
                tokenLine_ = lineAfterToken_ - LineBreaks(text.sliced(std::max<qsizetype>(text.indexOf(u'<'), 0)));
            }
            return token;
        }
        if (reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            ThrowNotWellFormed(Line(), reader_.errorString());
        CheckPendingLength();
        if (!FeedMore())
            ThrowNotWellFormed(Line(), reader_.errorString());
    }
}

QStringView DocumentFeed::RawStartTag() const
{
    const qint64 end = tokenEnd_ - windowStart_;
    if (end <= 0 || end > window_.size())
        return {};
    const QStringView before = QStringView(window_).first(end);
    const qsizetype open = before.lastIndexOf(u'<');
    return open < 0 ? QStringView() : before.sliced(open);
}

void DocumentFeed::CheckPendingLength()
{
    const qint64 pending = reader_.characterOffset() - tokenEnd_;
    if (textLimit_) {
        if (pending > *textLimit_) {
            textCut_ = true;
            passingOver_ = true;
        }
        return;
    }
    if (pending > kLongestToken)
        throw Failure(ExamoraRefusalMessage(ExamoraRefusal::TooLong,
                                            {QString::number(lineAfterToken_), QString::number(kLongestToken)}));
}

bool DocumentFeed::FeedMore()
{
    for (;;) {
        if (!ReadNextPiece())
            return false;
        const QStringView decoded = DecodePiece();
        CheckDecoded(decoded);
        const QStringView text = passingOver_ ? PassOverCutText(decoded) : decoded;
        if (text.isEmpty())
            continue;
        KeepPossibleStartTag();
        window_.append(text);
        reader_.addData(text.toString());
        return true;
    }
}

// The buffers of a piece are kept from one piece to the next: a document of
// gigabytes passes through them without a new allocation for each piece.
void DocumentFeed::ReadPiece(QByteArray& bytes, qint64 size)
{
    bytes.resize(size);
    const qint64 got = document_.read(bytes.data(), size);
    if (got < 0)
        throw Failure(ExamoraRefusalMessage(ExamoraRefusal::Unreadable, {document_.errorString()}));
    bytes.resize(got);
}

bool DocumentFeed::ReadNextPiece()
{
    if (encoding_) {
        ReadPiece(piece_, kPieceBytes);
        return !piece_.isEmpty();
    }
    QByteArray first;
    QByteArray more;
    while (first.size() < kDeclarationBytes) {
        ReadPiece(more, kDeclarationBytes - first.size());
        if (more.isEmpty())
            break;
        first += more;
    }
    encoding_.emplace(FindDocumentEncoding(first));
    piece_ = first.sliced(encoding_->MarkLength);
    return !piece_.isEmpty();
}

QStringView DocumentFeed::DecodePiece()
{
    text_.resize(encoding_->Decoder.requiredSpace(piece_.size()));
    const QChar* end = encoding_->Decoder.appendToBuffer(text_.data(), piece_);
    return QStringView(text_).first(end - text_.constData());
}

// A character that cannot be decoded has become U+0000, which no XML document
// may hold either.
void DocumentFeed::CheckDecoded(QStringView text)
{
    const qsizetype bad = text.indexOf(QChar(0));
    const bool invalid = encoding_->Decoder.hasError();
    if (bad < 0 && !invalid)
        return;
    const qsizetype line = Line() + LineBreaks(bad < 0 ? text : text.first(bad));
    const QString reason =
        invalid ? ExamoraRefusalMessage(ExamoraRefusal::InvalidBytes,
                                        {QString::fromLatin1(encoding_->Decoder.name())})
                : ExamoraRefusalMessage(ExamoraRefusal::NulCharacter);
    ThrowNotWellFormed(line, reason);
}

// The rest of a cut token up to the next "<" is passed over; what follows is fed.
QStringView DocumentFeed::PassOverCutText(QStringView text)
{
    const qsizetype markup = text.indexOf(u'<');
    linesPassedOver_ += LineBreaks(markup < 0 ? text : text.first(markup));
    if (markup < 0)
        return {};
    passingOver_ = false;
    return text.sliced(markup);
}

// Every token before the pending one has been read, so the next start tag
// opens at the last "<" fed since the last token ended, or at one still to
// come; the characters before it are let go.
void DocumentFeed::KeepPossibleStartTag()
{
    const qint64 from = std::max<qint64>(tokenEnd_ - 1 - windowStart_, 0);
    const qsizetype open = from < window_.size() ? window_.lastIndexOf(u'<') : -1;
    const qsizetype keep = open >= from ? open : window_.size();
    window_.remove(0, keep);
    windowStart_ += keep;
}

void DocumentFeed::ThrowNotWellFormed(qsizetype line, const QString& reason) const
{
    throw Failure(ExamoraRefusalMessage(ExamoraRefusal::NotWellFormed, {QString::number(line), reason}));
}

}  // namespace quizmelt
