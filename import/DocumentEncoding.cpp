/*
 * Picks the decoder for a test document from its first bytes. A listed signature decides at once;
 * otherwise the encoding named in the XML declaration is used, and failing that UTF-8. A byte
 * order mark also gives the number of leading bytes to drop before decoding.
 */
#include "DocumentEncoding.h"

#include "ExamoraMessages.h"
#include "Failure.h"

#include <QXmlStreamReader>

#include <string_view>

namespace quizmelt {

namespace {

using namespace std::string_view_literals;

// Invalid bytes become U+0000 for the caller to find. A leading mark is kept as a character rather
// than skipped, since MarkLength already cuts it off before decoding.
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
QString DeclaredEncoding(QByteArrayView firstBytes)
{
    QXmlStreamReader declaration(firstBytes.toByteArray());
    const QXmlStreamReader::TokenType token = declaration.readNext();
    if (token == QXmlStreamReader::StartDocument)
        return declaration.documentEncoding().toString();
    // A declaration cut short at the end of these bytes names nothing, so UTF-8 is used.
    if (declaration.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QString();
    // Any other error in the first token refuses the document as not well-formed, with the
    // reader's line and message.
    throw Failure(ExamoraRefusalMessage(ExamoraRefusal::NotWellFormed,
                                        {QString::number(declaration.lineNumber()),
                                         declaration.errorString()}));
}

}  // namespace

DocumentEncoding FindDocumentEncoding(QByteArrayView firstBytes)
{
    for (const Signature& signature : kSignatures) {
        // A signature without a mark, the start of the declaration in a wide encoding, leaves
        // MarkLength at 0, so those bytes are decoded as text.
        if (firstBytes.startsWith(QByteArrayView(signature.Start.data(), signature.Start.size())))
            return {QStringDecoder(signature.Encoding, kDecoderFlags),
                    signature.IsMark ? qsizetype(signature.Start.size()) : 0};
    }
    const QString declared = DeclaredEncoding(firstBytes);
    if (declared.isEmpty())
        return {QStringDecoder(QStringConverter::Utf8, kDecoderFlags), 0};
    QStringDecoder decoder(declared.toLatin1().constData(), kDecoderFlags);
    if (!decoder.isValid())
        throw Failure(ExamoraRefusalMessage(
            ExamoraRefusal::NotWellFormed,
            {QStringLiteral("1"), QStringLiteral("Encoding %1 is unsupported").arg(declared)}));
    return {std::move(decoder), 0};
}

}  // namespace quizmelt
