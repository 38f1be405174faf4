#pragma once

#include "PictureFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The longest base64 text that can decode to a picture within the bound of
// kPictureSizeLimit bytes: four characters for every started group of three.
inline constexpr qsizetype kLongestPictureText = (kPictureSizeLimit + 2) / 3 * 4;

// The longest text of a QuestionImage element, blanks and line breaks
// included: room for base64 wrapped in short, indented lines.
inline constexpr qsizetype kLongestPictureElementText = kLongestPictureText + kLongestPictureText / 4;

enum class PictureOutcome {
    None,        // the element held no text: the task has no picture
    Read,
    NotBase64,   // left out: the text is not base64, or its length or padding is wrong
    TooLarge,    // left out: it decodes to more than kPictureSizeLimit bytes
    NotPicture,  // left out: the bytes begin like no picture file
};

struct QuestionPicture {
    PictureOutcome Outcome = PictureOutcome::None;
    QByteArray Bytes;
    QString Extension;  // with its dot
};

// Appends the characters of a QuestionImage element's text that are not
// blanks or line breaks, which base64 in XML may hold anywhere (wrapped
// base64 is common); a character beyond Latin-1 becomes "?", no base64.
void AppendBase64Text(QByteArray& base64, QStringView text);

// Whether the text, without blanks, is base64 as XML reads it: groups of four
// characters of the base64 alphabet, the last of which may end in "=" or
// "==", the bits that the padding leaves over all zero.
bool IsXmlBase64(QByteArrayView base64);

// The picture that a QuestionImage element holds as base64 text (as
// AppendBase64Text gathers it), under the extension of its file name when
// that is a safe one, with none when the name has none, otherwise (or without
// a name) under the one its first bytes show.
QuestionPicture DecodeQuestionPicture(const QByteArray& base64, QStringView fileName);

}  // namespace quizmelt
