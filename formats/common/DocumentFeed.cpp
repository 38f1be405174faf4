#include "DocumentFeed.h"

#include "Failure.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <string_view>
#include <utility>

namespace quizmelt {

namespace {

using namespace std::string_view_literals;

constexpr QStringDecoder::Flags kDecoderFlags =
    QStringDecoder::Flag::ConvertInvalidToNull | QStringDecoder::Flag::ConvertInitialBom;

struct Signature {
    std::string_view Start;
    QStringConverter::Encoding Encoding;
    bool IsMark;  // a byte order mark, left out of the text
};

// Longer signatures first, so that UTF-32LE's mark is not taken for UTF-16LE's.
constexpr Signature kSignatures[] = {
    {"\xff\xfe\0\0"sv, QStringConverter::Utf32LE, true},
    {"\0\0\xfe\xff"sv, QStringConverter::Utf32BE, true},
    {"\xef\xbb\xbf"sv, QStringConverter::Utf8, true},
    {"\xfe\xff"sv, QStringConverter::Utf16BE, true},
    {"\xff\xfe"sv, QStringConverter::Utf16LE, true},
    {"\0\0\0<"sv, QStringConverter::Utf32BE, false},
    {"<\0\0\0"sv, QStringConverter::Utf32LE, false},
    {"\0<\0?"sv, QStringConverter::Utf16BE, false},
    {"<\0?\0"sv, QStringConverter::Utf16LE, false},
};

// The encoding the XML declaration names; empty when there is none, or when
// the declaration does not end within the bytes.
QString DeclaredEncoding(QByteArrayView firstBytes, FeedRefusalText refusalText)
{
    QXmlStreamReader declaration(firstBytes.toByteArray());
    const QXmlStreamReader::TokenType token = declaration.readNext();
    if (token == QXmlStreamReader::StartDocument)
        return declaration.documentEncoding().toString();
    if (declaration.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QString();
    throw Failure(refusalText(FeedRefusal::NotWellFormed,
                              {QString::number(declaration.lineNumber()), declaration.errorString()}));
}

}  // namespace

DocumentEncoding FindDocumentEncoding(QByteArrayView firstBytes, FeedRefusalText refusalText)
{
    for (const Signature& signature : kSignatures) {
        if (firstBytes.startsWith(QByteArrayView(signature.Start.data(), signature.Start.size())))
            return {QStringDecoder(signature.Encoding, kDecoderFlags),
                    signature.IsMark ? qsizetype(signature.Start.size()) : 0};
    }
    const QString declared = DeclaredEncoding(firstBytes, refusalText);
    if (declared.isEmpty())
        return {QStringDecoder(QStringConverter::Utf8, kDecoderFlags), 0};
    QStringDecoder decoder(declared.toLatin1().constData(), kDecoderFlags);
    if (!decoder.isValid())
        throw Failure(refusalText(
            FeedRefusal::NotWellFormed,
            {QStringLiteral("1"), QStringLiteral("Encoding %1 is unsupported").arg(declared)}));
    return {std::move(decoder), 0};
}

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
        const qsizetype carried = carried_ ? 1 : 0;
        if (bytes_.isEmpty()) {
            // A first half that no second follows, at the very end.
            text_.resize(carried);
            if (carried_)
                text_[0] = *std::exchange(carried_, std::nullopt);
            return text_;
        }
        text_.resize(carried + encoding_->Decoder.requiredSpace(bytes_.size()));
        if (carried_)
            text_[0] = *std::exchange(carried_, std::nullopt);
        const QChar* end = encoding_->Decoder.appendToBuffer(text_.data() + carried, bytes_);
        qsizetype size = end - text_.constData();
        // The two halves of a surrogate pair go to the reader together.
        if (size > 0 && text_[size - 1].isHighSurrogate())
            carried_ = text_[--size];
        if (size > 0)
            return QStringView(text_).first(size);
    }
}

bool DocumentPieces::MayPassLoneSurrogates() const
{
    return encoding_ && qstrcmp(encoding_->Decoder.name(), "UTF-8") != 0;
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
        throw Failure(refusalText_(FeedRefusal::Unreadable, {document_.errorString()}));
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
    encoding_.emplace(FindDocumentEncoding(bytes_, refusalText_));
    bytes_.remove(0, encoding_->MarkLength);
}

namespace {

bool IsHighSurrogate(char16_t u)
{
    return (u & 0xFC00) == 0xD800;
}

bool IsLowSurrogate(char16_t u)
{
    return (u & 0xFC00) == 0xDC00;
}

// Where in text the first surrogate stands that is not one of a pair, or -1.
// The pieces never part a pair: a high one at the very end is lone.
qsizetype FindLoneSurrogate(QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    constexpr qsizetype kBlock = 512;
    for (qsizetype i = 0; i < size;) {
        const qsizetype end = std::min(size, i + kBlock);
        // Most text holds no surrogate at all: a block is first looked at as a whole.
        bool any = false;
        for (qsizetype k = i; k < end; ++k)
            any |= (units[k] & 0xF800) == 0xD800;
        if (!any) {
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            if (IsLowSurrogate(units[i]))
                return i;
            if (!IsHighSurrogate(units[i]))
                continue;
            if (i + 1 == size || !IsLowSurrogate(units[i + 1]))
                return i;
            ++i;
        }
    }
    return -1;
}

}  // namespace

DocumentFeed::DocumentFeed(QIODevice& document, FeedRefusalText refusalText)
    : refusalText_(refusalText), pieces_(document, refusalText), gate_(refusalText)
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
            tokenLine_ = lineAfterToken_ - XmlLineBreaks(tag);
    } else if (token == QXmlStreamReader::DTD) {
        const QStringView text = reader_.text();
        tokenLine_ = lineAfterToken_ - XmlLineBreaks(text.sliced(std::max<qsizetype>(text.indexOf(u'<'), 0)));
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
        throw Failure(refusalText_(FeedRefusal::TooLong,
                                   {QString::number(lineAfterToken_), QString::number(kLongestToken)}));
}

bool DocumentFeed::FeedMore()
{
    for (;;) {
        const QStringView decoded = pieces_.Next();
        if (decoded.isEmpty())
            return FeedRest();
        CheckDecoded(decoded);
        const QStringView text = passingOver_ ? PassOverCutText(decoded) : decoded;
        if (text.isEmpty())
            continue;
        const QString whole = gate_.Take(text);
        if (whole.isEmpty())
            continue;
        Feed(whole);
        return true;
    }
}

// At the end of the document, markup still held back goes to the reader,
// which says what is wrong with it.
bool DocumentFeed::FeedRest()
{
    if (!gate_.Holding())
        return false;
    Feed(gate_.Rest());
    return true;
}

void DocumentFeed::Feed(const QString& text)
{
    window_.LetGo(tokenEnd_);
    window_.Append(text);
    reader_.addData(text);
}

// A character that cannot be decoded has become U+0000, which no XML document
// may hold either; nor may it hold a surrogate that is not one of a pair
// (which a UTF-16 or UTF-32 decoder passes on).
void DocumentFeed::CheckDecoded(QStringView text) const
{
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype lone = pieces_.MayPassLoneSurrogates() ? FindLoneSurrogate(text) : -1;
    const bool invalid = pieces_.HadInvalidBytes();
    if (nul < 0 && lone < 0 && !invalid)
        return;
    const qsizetype bad = nul < 0 ? lone : lone < 0 ? nul : std::min(nul, lone);
    const QString reason = invalid || bad == lone
                               ? refusalText_(FeedRefusal::InvalidBytes, {pieces_.EncodingName()})
                                 : refusalText_(FeedRefusal::NulCharacter, {});
    ThrowNotWellFormed(gate_.LineIn(text, bad < 0 ? text.size() : bad), reason);
}

// The rest of a cut token up to the next "<" is passed over; what follows is fed.
QStringView DocumentFeed::PassOverCutText(QStringView text)
{
    const qsizetype markup = text.indexOf(u'<');
    const QStringView passed = markup < 0 ? text : text.first(markup);
    linesPassedOver_ += XmlLineBreaks(passed);
    gate_.PassOver(passed);
    if (markup < 0)
        return {};
    passingOver_ = false;
    return text.sliced(markup);
}

void DocumentFeed::ThrowNotWellFormed(qsizetype line, const QString& reason) const
{
    throw Failure(refusalText_(FeedRefusal::NotWellFormed, {QString::number(line), reason}));
}

}  // namespace quizmelt
