#include "DocumentFeed.h"

#include "ExamoraMessages.h"
#include "Failure.h"

#include <algorithm>

namespace quizmelt {

namespace {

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

DocumentFeed::DocumentFeed(QIODevice& document) : pieces_(document)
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
            FindTokenLine(token);
            return token;
        }
        if (reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            ThrowNotWellFormed(Line(), reader_.errorString());
        CheckPendingLength();
        if (!FeedMore())
            ThrowNotWellFormed(Line(), reader_.errorString());
    }
}

// Blanks before the root element and before the document type are no token
// of their own, so the line after the token before is not always the line on
// which a token begins: for these two it is found back from their last line.
void DocumentFeed::FindTokenLine(QXmlStreamReader::TokenType token)
{
    if (token == QXmlStreamReader::StartElement) {
        const QStringView tag = RawStartTag();
        if (!tag.isEmpty())
            tokenLine_ = lineAfterToken_ - LineBreaks(tag);
    } else if (token == QXmlStreamReader::DTD) {
        const QStringView text = reader_.text();
        tokenLine_ = lineAfterToken_ - LineBreaks(text.sliced(std::max<qsizetype>(text.indexOf(u'<'), 0)));
    }
}

// Only text is cut: a tag or other markup, such as the end tag after a text
// just within the limit, is read whole.
void DocumentFeed::CheckPendingLength()
{
    const qint64 pending = reader_.characterOffset() - tokenEnd_;
    if (textLimit_ && !window_.HoldsMarkupAfter(tokenEnd_)) {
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
        const QStringView decoded = pieces_.Next();
        if (decoded.isEmpty())
            return false;
        CheckDecoded(decoded);
        const QStringView text = passingOver_ ? PassOverCutText(decoded) : decoded;
        if (text.isEmpty())
            continue;
        window_.LetGo(tokenEnd_);
        window_.Append(text);
        reader_.addData(text.toString());
        return true;
    }
}

// A character that cannot be decoded has become U+0000, which no XML document
// may hold either.
void DocumentFeed::CheckDecoded(QStringView text) const
{
    const qsizetype bad = text.indexOf(QChar(0));
    const bool invalid = pieces_.HadInvalidBytes();
    if (bad < 0 && !invalid)
        return;
    const qsizetype line = Line() + LineBreaks(bad < 0 ? text : text.first(bad));
    const QString reason = invalid ? ExamoraRefusalMessage(ExamoraRefusal::InvalidBytes, {pieces_.EncodingName()})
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

void DocumentFeed::ThrowNotWellFormed(qsizetype line, const QString& reason) const
{
    throw Failure(ExamoraRefusalMessage(ExamoraRefusal::NotWellFormed, {QString::number(line), reason}));
}

}  // namespace quizmelt
