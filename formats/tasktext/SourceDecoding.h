#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quizmelt {

// The open dialog's filters, numbered as the user sees them.
enum class SourceFilter {
    Qst = 1,        // "*.qst": byte-order mark, otherwise UTF-8 or Windows-1251
    Text = 2,       // "*.txt": the same
    Utf8Text = 3,   // "*.txt" as UTF-8, a UTF-8 mark skipped
};

// The text of a task file's bytes as the filter decodes them, cut at its first
// NUL, with every line break made CR LF. Without a byte-order mark, filters 1
// and 2 read the bytes as UTF-8 when all of them are well-formed UTF-8, and as
// Windows-1251 otherwise. Throws Failure `File "PATH" is not valid UTF-8 (line
// L, column C)`, in the installed translation, when UTF-8 is required and the
// bytes are not, L and C being the place of the first bad byte in the text
// after the byte-order mark.
QString DecodeSourceBytes(const QByteArray& bytes, SourceFilter filter, const QString& path);

struct NormalizedText;

// The text of the file at path as DecodeSourceBytes gives it, read and decoded
// a piece at a time, so that the file's bytes are never held whole beside the
// text. Nothing when the whole file must be decoded at once: bytes with a
// UTF-16 mark, or bytes that are not well-formed UTF-8. Throws Failure as
// InputFile does.
std::optional<QString> DecodeSourceFileInPieces(const QString& path, SourceFilter filter);

// The normalized text of a task file's bytes, the same as normalizing the text
// of DecodeSourceBytes, but decoded and normalized a piece at a time, so that
// the decoded text is never held whole beside the normalized one. Nothing when
// the whole text must be decoded at once: bytes with a UTF-16 mark, or bytes
// that are not well-formed UTF-8 (Windows-1251 text, or the failure of a
// filter that requires UTF-8). withOrigins: the line origins are kept too.
std::optional<NormalizedText> NormalizeSourceBytes(QByteArrayView bytes, SourceFilter filter, bool withOrigins);

// Offset of the first byte that starts no well-formed UTF-8 sequence, or -1.
qsizetype FirstInvalidUtf8Byte(QByteArrayView bytes);

// Where a byte stands in a text, both counted from 1 as an editor counts them.
struct TextPlace {
    qsizetype Line = 1;    // CR LF, a lone CR and a lone LF each end a line
    qsizetype Column = 1;  // characters (UTF-16 code units) before it in its line, plus one
};

// The place of the byte at offset in UTF-8 bytes that are well-formed before it.
TextPlace PlaceOfByte(QByteArrayView bytes, qsizetype offset);

// CR LF, a lone CR and a lone LF each become CR LF.
QString WithCrLfLineBreaks(QString text);

}  // namespace quizmelt
