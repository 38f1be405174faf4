#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

namespace quizmelt {

// UTF-16 text as UTF-8 for the document. With foldLineBreaks, CR LF, a lone CR
// and a lone LF each become one LF. U+FFFE, U+FFFF and lone surrogates, which
// XML cannot hold, become U+FFFD.
QByteArray Utf16ToDocumentUtf8(QStringView text, bool foldLineBreaks);

// The document's conversion of a text value: line breaks folded to LF.
inline QByteArray WideToUtf8(QStringView text) { return Utf16ToDocumentUtf8(text, true); }

// Each CR LF pair and each lone CR become one LF.
QByteArray FoldLineBreaks(const QByteArray& text);

// The five markup characters as entity references; C0 controls other than TAB,
// LF and CR, which XML 1.0 forbids, as spaces. The text is copied only when it
// holds one of them.
QByteArray EscapeXmlText(const QByteArray& text);

// EscapeXmlText(Utf16ToDocumentUtf8(text, foldLineBreaks)) in one pass over
// the text.
QByteArray Utf16ToEscapedDocumentUtf8(QStringView text, bool foldLineBreaks);

// "YYYY-MM-DDThh:mm:ssZ": the local time as it stands, milliseconds dropped.
QByteArray DateTimeText(const QDateTime& dateTime);

}  // namespace quizmelt
