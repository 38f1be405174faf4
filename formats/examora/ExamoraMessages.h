#pragma once

#include "FeedRefusal.h"
#include "Finding.h"

#include <QString>
#include <QStringList>

namespace quizmelt {

// What reading a test document finds in it, each with its level.
enum class ExamoraFinding {
    NoType,
    UnknownType,
    NoQuestion,
    NoAnswers,
    PictureTooLarge,
    PictureNotBase64,
    PictureNotPicture,
    TypeFromMissingAnswers,
    NoPlace,
    PlaceNotUsable,
    CorrectNotBoolean,
    UnknownElement,
    MisplacedElement,
    RepeatedElement,
    AnswersBeyondLimit,
    CaptionBlanks,
    MoreGroups,
};

// Why a test document, or the folder of its pictures, is refused as a whole.
enum class ExamoraRefusal {
    NotWellFormed,
    InvalidBytes,
    NulCharacter,
    NotExamora,
    DeclaresEntities,
    DeclaresAttributeLists,
    UndeclaredEntity,
    TooLong,
    TooManyAttributes,
    Unreadable,
    FolderIsLink,
    FolderNotOwned,
};

// The finding at line, its message in the installed translation with the
// arguments put in for %1, %2, ...
Finding MakeExamoraFinding(qsizetype line, ExamoraFinding which, const QStringList& arguments = {});

// The message of a refusal in the installed translation, with its arguments.
QString ExamoraRefusalMessage(ExamoraRefusal which, const QStringList& arguments = {});

// The document feed's refusal as the test document's refusal of the same kind.
QString ExamoraFeedRefusalMessage(FeedRefusal which, const QStringList& arguments);

}  // namespace quizmelt
