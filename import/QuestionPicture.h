#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The base64 text of a question picture that decodes to more than this many
// bytes is refused.
inline constexpr qsizetype kLargestPicture = 64 * 1024 * 1024;
// The longest base64 text that can decode to a picture within that bound: four
// characters for every started group of three bytes.
inline constexpr qsizetype kLongestPictureText = (kLargestPicture + 2) / 3 * 4;

enum class PictureOutcome {
    None,        // the element held no text: the task has no picture
    Read,
    NotBase64,   // left out: the text is not strict base64
    TooLarge,    // left out: it decodes to more than kLargestPicture bytes
    NotPicture,  // left out: the bytes begin like no picture file
};

struct QuestionPicture {
    PictureOutcome Outcome = PictureOutcome::None;
    QByteArray Bytes;
    QString Extension;  // with its dot
};

// The picture that a QuestionImage element holds as base64 text, under the
// extension of its file name when that is a safe one, otherwise under the one
// its first bytes show.
QuestionPicture DecodeQuestionPicture(const QByteArray& base64, QStringView fileName);

}  // namespace quizmelt
