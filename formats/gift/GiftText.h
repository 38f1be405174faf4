#pragma once

#include <QString>
#include <QStringView>

namespace quizmelt {

// The text formats a GIFT question names in square brackets before its text.
enum class GiftTextFormat { Moodle, Html, Plain, Markdown };

// The position of the first character at or after from that is one of chars
// and not escaped by a backslash; -1 when there is none. from must not fall
// between a backslash and the character it escapes.
qsizetype FindUnescaped(QStringView text, QStringView chars, qsizetype from = 0);

// The text after a "[html]", "[markdown]", "[plain]" or "[moodle]" that opens
// it (blanks before it allowed), format set to what it names; text unchanged
// when it names none.
QStringView TakeTextFormat(QStringView text, GiftTextFormat& format);

// A question or answer text as plain text.
struct GiftPlainText {
    QString Text;             // no blanks at either end; line breaks are LF
    bool HasPicture = false;  // an HTML text showed a picture
};

// The escapes "\~ \= \# \{ \} \: \\" give the character and "\n" a line break;
// any other backslash stays. HTML text becomes the plain text a reader sees; a
// line break written in the file stays one in the other formats and is white
// space in HTML.
GiftPlainText PlainGiftText(QStringView raw, GiftTextFormat format);

// The escapes resolved as PlainGiftText does, for texts that have no format
// (numbers); nothing trimmed.
QString UnescapedGiftText(QStringView raw);

}  // namespace quizmelt
