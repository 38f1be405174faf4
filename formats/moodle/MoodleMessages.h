#pragma once

#include "FeedRefusal.h"
#include "Finding.h"

#include <QString>
#include <QStringList>

namespace quizmelt {

// What reading a Moodle XML file finds in a question, each with its level.
enum class MoodleFinding {
    TypeSkipped,        // %1: the type
    NoQuestionText,
    NoAnswers,
    NoRightAnswer,
    CreditLost,         // %1: the answer, %2: its credit
    PartialCredit,      // %1: the answer, %2: its credit
    ToleranceLeftOut,   // %1: the number, %2: the tolerance
    NoNumber,           // %1: the answer
    NoAnswerLeft,
    SomeItemsShown,     // %1: how many Moodle shows, %2: how many there are
    ManyItems,          // %1: how many there are
    BlankSkipped,       // %1: the blank's type
    FeedbackDropped,
    HintsDropped,
    TagsDropped,
    OtherPictures,
    PictureMissing,     // %1: the picture's name
    PictureNotBase64,   // %1: the picture's name
    PictureTooLarge,    // %1: the picture's name
    PictureNotPicture,  // %1: the picture's name
};

// Why a Moodle XML file is refused as a whole, beyond what the document feed refuses.
enum class MoodleRefusal { NotMoodle, UndeclaredEntity };

// The finding at line, in the installed translation with its arguments.
Finding MakeMoodleFinding(qsizetype line, MoodleFinding which, const QStringList& arguments = {});

QString MoodleRefusalMessage(MoodleRefusal which, const QStringList& arguments);

// The document feed's refusals, told of a Moodle XML file.
QString MoodleFeedRefusalMessage(FeedRefusal which, const QStringList& arguments);

}  // namespace quizmelt
