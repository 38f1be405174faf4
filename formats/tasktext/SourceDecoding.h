#pragma once

#include <QByteArray>
#include <QString>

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
// Windows-1251 otherwise. Throws Failure `File "PATH" is not valid UTF-8 (byte N)` when UTF-8
// is required and the bytes are not, N being the offset of the first bad byte.
QString DecodeSourceBytes(const QByteArray& bytes, SourceFilter filter, const QString& path);

// Offset of the first byte that starts no well-formed UTF-8 sequence, or -1.
qsizetype FirstInvalidUtf8Byte(QByteArrayView bytes);

// CR LF, a lone CR and a lone LF each become CR LF.
QString WithCrLfLineBreaks(QString text);

}  // namespace quizmelt
