/*
 * Turns the findings and refusals met while reading an Examora test document into translated
 * messages. Two tables pair each enum value with its severity and a source text. QT_TRANSLATE_NOOP
 * marks each text so that translation tools collect it under the ExamoraImport context, but
 * nothing is translated until a message is asked for. At that point the entry TextOf gives for the
 * value is passed to TranslatedMessage with the arguments for %1 and %2. Findings become Finding
 * records at a given line, refusals become plain strings, and the document feed's refusals are
 * mapped onto the refusal of the same name.
 */
#include "ExamoraMessages.h"

#include <QCoreApplication>

namespace quizmelt {

namespace {

// This must be the same string as the first argument of every QT_TRANSLATE_NOOP below, because a
// translation is looked up by context and source text together; a different context would leave
// the messages untranslated.
constexpr const char* kContext = "ExamoraImport";

// Arguments fill the placeholders by number, not by where they appear in the text. PlaceNotUsable
// receives {variant number, value}, so variant 2 with place "11" reads: place "11" of variant 2 is
// no number from 1 to 10.
constexpr MessageText<ExamoraFinding> kFindingTexts[] = {
    {ExamoraFinding::NoType, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "the task has no type: the task is skipped")},
    {ExamoraFinding::UnknownType, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "unknown task type \"%1\": the task is skipped")},
    {ExamoraFinding::NoQuestion, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "no question text: the task is skipped")},
    {ExamoraFinding::NoAnswers, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "no answers: the task is skipped")},
    {ExamoraFinding::PictureTooLarge, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "the picture of task %1 is larger than 64 MiB: it is left out")},
    {ExamoraFinding::PictureNotBase64, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "the picture of task %1 is not valid base64: it is left out")},
    {ExamoraFinding::PictureNotPicture, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "the picture of task %1 begins like no known kind of picture file: it is left out")},
    {ExamoraFinding::TypeFromMissingAnswers, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "the type %1 was decided by answers that are not in the document: the task becomes %2")},
    {ExamoraFinding::NoPlace, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport", "variant %1 has no place number: it gets no place")},
    {ExamoraFinding::PlaceNotUsable, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "place \"%2\" of variant %1 is no number from 1 to 10: the variant gets no place")},
    {ExamoraFinding::CorrectNotBoolean, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "CorrectAnswer \"%2\" of variant %1 is neither True nor False: the variant counts as wrong")},
    {ExamoraFinding::UnknownElement, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport", "unknown element \"%1\": its content is left out")},
    {ExamoraFinding::MisplacedElement, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "element \"%1\" does not belong in a task of type %2: its content is left out")},
    {ExamoraFinding::RepeatedElement, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport", "element \"%1\" appears again: the repetition is left out")},
    {ExamoraFinding::AnswersBeyondLimit, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport", "answers after the tenth are left out: a task holds at most 10 answers")},
    {ExamoraFinding::CaptionBlanks, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "the caption of value %1 held a TAB or a line break, which the document gives as a space")},
    {ExamoraFinding::MoreGroups, Severity::Warning,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "the tasks of group %1 follow those of the groups before it: a saved document holds one group")},
};

// Refusals end reading as a whole: their level is always that of an error.
constexpr MessageText<ExamoraRefusal> kRefusalTexts[] = {
    {ExamoraRefusal::NotWellFormed, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "The test document is not well-formed XML: line %1: %2")},
    {ExamoraRefusal::InvalidBytes, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "bytes that are not valid %1")},
    {ExamoraRefusal::NulCharacter, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "a NUL character")},
    {ExamoraRefusal::NotExamora, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "The document is no Examora test document: its root element is \"%1\"")},
    {ExamoraRefusal::DeclaresEntities, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "The test document declares entities (line %1): an Examora test document has none, "
                       "so it is not read")},
    {ExamoraRefusal::DeclaresAttributeLists, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "The test document declares attribute lists (line %1): an Examora test document has none, "
                       "so it is not read")},
    {ExamoraRefusal::UndeclaredEntity, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "The test document refers to the entity \"%1\" (line %2), which is not expanded: "
                       "an Examora test document uses only the five predefined ones")},
    {ExamoraRefusal::TooLong, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "The test document is too large to read: from line %1 on, one text or tag is longer "
                       "than %2 characters")},
    {ExamoraRefusal::TooManyAttributes, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport",
                       "The test document is not read: the tag on line %1 has more than %2 attributes, where "
                       "the tags of an Examora test document have three at most")},
    {ExamoraRefusal::Unreadable, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "The test document cannot be read: %1")},
    {ExamoraRefusal::FolderIsLink, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "The folder is a symbolic link")},
    {ExamoraRefusal::FolderNotOwned, Severity::Error,
     QT_TRANSLATE_NOOP("ExamoraImport", "The folder belongs to another user")},
};

}  // namespace

// Every Examora finding is given the kind FindingKind::Format. The level comes from the table, so
// the callers choose only the kind of finding, its line and its arguments.
Finding MakeExamoraFinding(qsizetype line, ExamoraFinding which, const QStringList& arguments)
{
    const MessageText<ExamoraFinding>& text = TextOf(kFindingTexts, which);
    return {line, text.Level, FindingKind::Format, TranslatedMessage(kContext, text.Source, arguments)};
}

// Only the source text of the entry is used here. A refusal ends the reading as a whole, so no
// line or level is attached to it.
QString ExamoraRefusalMessage(ExamoraRefusal which, const QStringList& arguments)
{
    return TranslatedMessage(kContext, TextOf(kRefusalTexts, which).Source, arguments);
}

QString ExamoraFeedRefusalMessage(FeedRefusal which, const QStringList& arguments)
{
    // Only the eight kinds that the feed and the test document share are mapped. NotExamora,
    // UndeclaredEntity and the two folder refusals have no counterpart in the feed and are reached
    // only through ExamoraRefusalMessage.
    switch (which) {
    case FeedRefusal::NotWellFormed:
        return ExamoraRefusalMessage(ExamoraRefusal::NotWellFormed, arguments);
    case FeedRefusal::InvalidBytes:
        return ExamoraRefusalMessage(ExamoraRefusal::InvalidBytes, arguments);
    case FeedRefusal::NulCharacter:
        return ExamoraRefusalMessage(ExamoraRefusal::NulCharacter, arguments);
    case FeedRefusal::DeclaresEntities:
        return ExamoraRefusalMessage(ExamoraRefusal::DeclaresEntities, arguments);
    case FeedRefusal::DeclaresAttributeLists:
        return ExamoraRefusalMessage(ExamoraRefusal::DeclaresAttributeLists, arguments);
    case FeedRefusal::TooLong:
        return ExamoraRefusalMessage(ExamoraRefusal::TooLong, arguments);
    case FeedRefusal::TooManyAttributes:
        return ExamoraRefusalMessage(ExamoraRefusal::TooManyAttributes, arguments);
    case FeedRefusal::Unreadable:
        return ExamoraRefusalMessage(ExamoraRefusal::Unreadable, arguments);
    }
    // A value outside the listed cases falls back to the not-well-formed message, with the
    // arguments unchanged.
    return ExamoraRefusalMessage(ExamoraRefusal::NotWellFormed, arguments);
}

}  // namespace quizmelt
