#pragma once

#include "QuestionImage.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The longest base64 text that can decode to a picture within the bound of
// kPictureSizeLimit bytes: four characters for every started group of three.
inline constexpr qsizetype kLongestPictureText = (kPictureSizeLimit + 2) / 3 * 4;

enum class PictureOutcome {
    None,        // the element held no text: the task has no picture
    Read,
    NotBase64,   // left out: the text is not strict base64
    TooLarge,    // left out: it decodes to more than kPictureSizeLimit bytes
    NotPicture,  // left out: the bytes begin like no picture file
};

struct QuestionPicture {
    PictureOutcome Outcome = PictureOutcome::None;
    QByteArray Bytes;
    QString Extension;  // with its dot
};

// The picture that a QuestionImage element holds as base64 text, under the
// extension of its file name when that is a safe one, with none when the name
// has none, otherwise (or without a name) under the one its first bytes show.
QuestionPicture DecodeQuestionPicture(const QByteArray& base64, QStringView fileName);

}  // namespace quizmelt
