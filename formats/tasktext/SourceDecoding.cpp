#include "SourceDecoding.h"

#include "Failure.h"
#include "Files.h"
#include "SourceNormalizer.h"
#include "TextPrimitives.h"
#include "Translation.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>

namespace quizmelt {

namespace {

// Without a mark, filters 1 and 2 read UTF-8 when every byte of the file is
// well-formed UTF-8, and Windows-1251 otherwise: Linux editors write UTF-8
// without a mark, while a Windows-1251 text is almost never well-formed UTF-8.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Utf8OrAnsi };

struct Detected {
    Encoding encoding;
    qsizetype markSize;
};

// Decodes the UTF-8 of ASCII and of letters of two or three bytes (Cyrillic,
// punctuation) from the start of bytes into out, which has room for
// bytes.size() code units, and moves out past them; returns how many bytes it
// took. It stops before the first sequence of another kind (four bytes, a lead
// byte EF, anything not well-formed): from that boundary on, the bytes are
// left to Qt's decoder, and for the sequences taken here every decoder agrees.
qsizetype DecodeCommonUtf8(QByteArrayView bytes, QChar*& out)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* in = begin;
    const unsigned char* const end = in + bytes.size();
    auto* to = reinterpret_cast<char16_t*>(out);
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            // A run of ASCII, most of the markup, goes eight bytes at a time;
            // letters of other scripts are not held up by the test.
            quint64 word;
            if (end - in >= 8 && (std::memcpy(&word, in, 8), (word & 0x8080808080808080ull) == 0)) {
                for (int i = 0; i < 8; ++i)
                    to[i] = in[i];
                to += 8;
                in += 8;
                continue;
            }
            *to++ = lead;
            ++in;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - in < 2 || !continuation(in[1]))
                break;
            *to++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEE) {
            if (end - in < 3 || !continuation(in[1]) || !continuation(in[2]))
                break;
            // Overlong forms and surrogates are not well-formed.
            if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] >= 0xA0))
                break;
            *to++ = char16_t((lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
            in += 3;
        } else {
            break;
        }
    }
    out = reinterpret_cast<QChar*>(to);
    return in - begin;
}

Detected DetectEncoding(QByteArrayView bytes, SourceFilter filter)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {Encoding::Utf8, 3};
    if (filter == SourceFilter::Utf8Text)
        return {Encoding::Utf8, 0};
    if (bytes.startsWith("\xFF\xFE"))
        return {Encoding::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {Encoding::Utf16BE, 2};
    return {Encoding::Utf8OrAnsi, 0};
}

// Code units are copied as they are, lone surrogates included; an odd last byte is dropped.
QString DecodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < units; ++i, in += 2)
        out[i] = littleEndian ? char16_t(in[0] | in[1] << 8) : char16_t(in[0] << 8 | in[1]);
    return text;
}

// The text of well-formed UTF-8, or nothing when some byte is ill-formed;
// firstBad then tells which.
std::optional<QString> DecodeWellFormedUtf8(QByteArrayView bytes, qsizetype& firstBad)
{
    // The file's own mark is already skipped: a U+FEFF after it is text, which
    // QString::fromUtf8 would drop.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The decoder tells that the bytes are ill-formed but not where: that is
    // looked for only then.
    firstBad = decoder.hasError() ? FirstInvalidUtf8Byte(bytes) : -1;
    if (firstBad >= 0)
        return std::nullopt;
    return text;
}

QString DecodeUtf8(QByteArrayView bytes, const QString& path)
{
    qsizetype bad = -1;
    std::optional<QString> text = DecodeWellFormedUtf8(bytes, bad);
    if (!text) {
        const TextPlace place = PlaceOfByte(bytes, bad);
        throw Failure(TranslatedText(
            "Failures", QT_TRANSLATE_NOOP("Failures", "File \"%1\" is not valid UTF-8 (line %2, column %3)"),
            {AbsolutePathAsJoined(path), QString::number(place.Line), QString::number(place.Column)}));
    }
    return std::move(*text);
}

QString DecodeAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString DecodeUtf8OrAnsi(QByteArrayView bytes)
{
    qsizetype bad = -1;
    std::optional<QString> text = DecodeWellFormedUtf8(bytes, bad);
    return text ? std::move(*text) : DecodeAnsi(bytes);
}

QString CutAtNul(QString text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

}  // namespace

qsizetype FirstInvalidUtf8Byte(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        unsigned char low = 0x80;  // bounds of the second byte, which exclude
        unsigned char high = 0xBF; // overlong forms, surrogates and code points past U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > n || s[i + 1] < low || s[i + 1] > high)
            return i;
        for (qsizetype k = 2; k < length; ++k) {
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

TextPlace PlaceOfByte(QByteArrayView bytes, qsizetype offset)
{
    const QByteArrayView before = bytes.first(offset);
    TextPlace place;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != '\r' && before[i] != '\n')
            continue;
        if (before[i] == '\r' && i + 1 < before.size() && before[i + 1] == '\n')
            ++i;
        ++place.Line;
        lineStart = i + 1;
    }
    place.Column = QString::fromUtf8(before.sliced(lineStart)).size() + 1;
    return place;
}

QString WithCrLfLineBreaks(QString text)
{
    const auto hasLoneBreak = [&text] {
        LineCutter lines(text);
        for (QStringView line; lines.Next(line);) {
            if (lines.BreakLength() == 1)
                return true;
        }
        return false;
    };
    if (!hasLoneBreak())
        return text;  // the usual case: a large text is not copied
    QString result;
    result.reserve(text.size() + text.size() / 8);
    LineCutter lines(text);
    for (QStringView line; lines.Next(line);) {
        result += line;
        if (lines.HadBreak())
            result += u"\r\n";
    }
    return result;
}

QString DecodeSourceBytes(const QByteArray& bytes, SourceFilter filter, const QString& path)
{
    const Detected detected = DetectEncoding(bytes, filter);
    const QByteArrayView body = QByteArrayView(bytes).sliced(detected.markSize);
    QString text;
    switch (detected.encoding) {
    case Encoding::Utf8:
        text = DecodeUtf8(body, path);
        break;
    case Encoding::Utf16LE:
        text = DecodeUtf16(body, true);
        break;
    case Encoding::Utf16BE:
        text = DecodeUtf16(body, false);
        break;
    case Encoding::Utf8OrAnsi:
        text = DecodeUtf8OrAnsi(body);
        break;
    }
    return WithCrLfLineBreaks(CutAtNul(std::move(text)));
}

std::optional<NormalizedText> NormalizeSourceBytes(QByteArrayView bytes, SourceFilter filter, bool withOrigins)
{
    const Detected detected = DetectEncoding(bytes, filter);
    if (detected.encoding != Encoding::Utf8 && detected.encoding != Encoding::Utf8OrAnsi)
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(detected.markSize);
    const qsizetype nul = body.indexOf('\0');
    const QByteArrayView text = nul < 0 ? body : body.first(nul);
    // Blanks (U+0000 to U+0020) are single bytes in UTF-8, and a line break
    // byte is never part of a longer sequence: the text is trimmed as bytes
    // and cut into pieces after line breaks, each decoded on its own.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    const qsizetype linesBefore = withOrigins ? LineBreaksBefore(QString::fromLatin1(text.first(start))) : 0;
    PiecewiseNormalizer normalizer(end - start, linesBefore, withOrigins);
    const auto flags = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    constexpr qsizetype kPieceSize = 1 << 20;
    QString piece;
    for (qsizetype at = start; at < end;) {
        qsizetype stop = std::min(at + kPieceSize, end);
        if (stop < end) {
            const qsizetype lf = text.sliced(stop, end - stop).indexOf('\n');
            stop = lf < 0 ? end : stop + lf + 1;
        }
        const QByteArrayView bytesOfPiece = text.sliced(at, stop - at);
        if (piece.size() < decoder.requiredSpace(bytesOfPiece.size()))
            piece.resize(decoder.requiredSpace(bytesOfPiece.size()));
        QChar* pieceEnd = piece.data();
        const qsizetype taken = DecodeCommonUtf8(bytesOfPiece, pieceEnd);
        if (taken < bytesOfPiece.size()) {
            pieceEnd = decoder.appendToBuffer(pieceEnd, bytesOfPiece.sliced(taken));
            if (decoder.hasError())
                return std::nullopt;
        }
        normalizer.Add(QStringView(piece.constData(), pieceEnd - piece.constData()));
        at = stop;
    }
    // The bytes after a NUL are cut off, but decide the encoding all the same.
    if (nul >= 0) {
        QStringDecoder rest(QStringConverter::Utf8, flags);
        const QString decoded = rest.decode(body.sliced(nul));
        if (rest.hasError())
            return std::nullopt;
    }
    return normalizer.Finish();
}

namespace {

// Fills buffer from the file as far as it goes; false when nothing was left.
bool ReadPiece(InputFile& file, QByteArray& buffer, qsizetype kept, qsizetype size)
{
    buffer.resize(size);
    qsizetype filled = kept;
    while (filled < size) {
        const qsizetype got = file.Read(buffer.data() + filled, size - filled);
        if (got == 0)
            break;
        filled += got;
    }
    buffer.truncate(filled);
    return filled > kept;
}

// Where a piece of UTF-8 can end without cutting a sequence: after its last
// ASCII byte, or else before its last lead byte. The same bytes are well-formed
// cut there as whole.
qsizetype PieceEnd(QByteArrayView bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
            return i + 1;
        if (byte >= 0xC0 && i > 0)
            return i;
    }
    return bytes.size();
}

}  // namespace

std::optional<QString> DecodeSourceFileInPieces(const QString& path, SourceFilter filter)
{
    InputFile file(path);
    constexpr qsizetype kPieceSize = 1 << 20;
    QByteArray buffer;
    ReadPiece(file, buffer, 0, kPieceSize);
    const Detected detected = DetectEncoding(buffer, filter);
    if (detected.encoding != Encoding::Utf8 && detected.encoding != Encoding::Utf8OrAnsi)
        return std::nullopt;
    // UTF-8 never takes more code units than bytes.
    QString text;
    text.reserve(qsizetype(file.ReportedSize()) + 1);
    const auto flags = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    qsizetype start = detected.markSize;
    for (bool more = true; more;) {
        const QByteArrayView rest = QByteArrayView(buffer).sliced(start);
        QByteArray next;
        more = ReadPiece(file, next, 0, kPieceSize);
        const QByteArrayView piece = more ? rest.first(PieceEnd(rest)) : rest;
        const qsizetype used = text.size();
        text.resize(used + decoder.requiredSpace(piece.size()));
        const QChar* end = decoder.appendToBuffer(text.data() + used, piece);
        if (decoder.hasError())
            return std::nullopt;
        text.truncate(end - text.constData());
        // The bytes of a sequence cut at the piece's end go on with the next piece.
        buffer = rest.sliced(piece.size()).toByteArray() + next;
        start = 0;
    }
    return WithCrLfLineBreaks(CutAtNul(std::move(text)));
}

}  // namespace quizmelt
