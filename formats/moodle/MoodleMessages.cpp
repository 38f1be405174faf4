/*
 * Holds the source text and severity of every message the Moodle reader gives, and turns one of
 * them into a translated string. Each message belongs to one of three tables, kept in the
 * anonymous namespace and keyed by MoodleFinding, MoodleRefusal and FeedRefusal. QT_TRANSLATE_NOOP
 * only marks the texts for extraction under the context "MoodleReader"; the translation happens at
 * call time, when TextOf picks the entry and TranslatedMessage fills in %1, %2 from the caller's
 * arguments. A finding takes its level from the table, while a refusal returns only its text.
 */
#include "MoodleMessages.h"

#include <QCoreApplication>

namespace quizmelt {

namespace {

// This must equal the literal context written in every QT_TRANSLATE_NOOP below: the texts are
// extracted under that literal, so a different context passed to TranslatedMessage would miss
// their translations.
constexpr const char* kContext = "MoodleReader";

// The table lists all twenty MoodleFinding values in enum order, each with the level its finding
// gets. A message's placeholders must match the arguments named in the enum's comments;
// CreditLost, for example, takes the answer's excerpt and a credit such as "50". The level is set
// here, not by callers. NoQuestionText is an Error, while NoAnswerLeft, which also skips the
// question, is a Warning.
constexpr MessageText<MoodleFinding> kFindingTexts[] = {
    {MoodleFinding::TypeSkipped, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "a question of type \"%1\" cannot be brought along: it is skipped")},
    {MoodleFinding::NoQuestionText, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "no question text: the question is skipped")},
    {MoodleFinding::NoAnswers, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "no answers: the question is skipped")},
    {MoodleFinding::NoRightAnswer, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "no answer is right: the choice question has no right answer")},
    {MoodleFinding::CreditLost, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "the answer \"%1\" gives credit (%2 %), but only one answer can be right: it is marked wrong")},
    {MoodleFinding::PartialCredit, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "the answer \"%1\" gives partial credit (%2 %): it is left out")},
    {MoodleFinding::ToleranceLeftOut, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "the answer %1 allows a tolerance of %2: it is left out")},
    {MoodleFinding::NoNumber, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "the answer \"%1\" is no number: it is left out")},
    {MoodleFinding::NoAnswerLeft, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "no answer with full credit is left: the question is skipped")},
    {MoodleFinding::SomeItemsShown, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "Moodle shows %1 of the %2 items of this ordering question: all of them are brought along")},
    {MoodleFinding::ManyItems, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "the ordering question has %1 items: a test document holds the first ten")},
    {MoodleFinding::BlankSkipped, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "a blank of type \"%1\" is neither short answer nor numerical: the question is skipped")},
    {MoodleFinding::FeedbackDropped, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "feedback cannot be brought along: it is left out")},
    {MoodleFinding::HintsDropped, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "hints and the penalty for another try cannot be brought along: they are left out")},
    {MoodleFinding::TagsDropped, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader", "tags cannot be brought along: they are left out")},
    {MoodleFinding::OtherPictures, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "pictures other than the first of the question text cannot be brought along: they are left out")},
    {MoodleFinding::PictureMissing, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "the picture \"%1\" of the question text is not in the file: it is left out")},
    {MoodleFinding::PictureNotBase64, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "the picture \"%1\" is not valid base64: it is left out")},
    {MoodleFinding::PictureTooLarge, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "the picture \"%1\" is larger than 64 MiB: it is left out")},
    {MoodleFinding::PictureNotPicture, Severity::Warning,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "the picture \"%1\" begins like no known kind of picture file: it is left out")},
};

// Refusals end reading as a whole: their level is always that of an error.
constexpr MessageText<MoodleRefusal> kRefusalTexts[] = {
    {MoodleRefusal::NotMoodle, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "The document is no Moodle XML file: its root element is \"%1\"")},
    {MoodleRefusal::UndeclaredEntity, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "The Moodle XML file refers to the entity \"%1\" (line %2), which is not expanded: "
                       "only the five predefined ones are")},
};

// Most of these texts are whole sentences that take a line number and a detail. InvalidBytes and
// NulCharacter are lowercase phrases, not full sentences, and InvalidBytes takes a single
// argument.
constexpr MessageText<FeedRefusal> kFeedRefusalTexts[] = {
    {FeedRefusal::NotWellFormed, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "The Moodle XML file is not well-formed XML: line %1: %2")},
    {FeedRefusal::InvalidBytes, Severity::Error, QT_TRANSLATE_NOOP("MoodleReader", "bytes that are not valid %1")},
    {FeedRefusal::NulCharacter, Severity::Error, QT_TRANSLATE_NOOP("MoodleReader", "a NUL character")},
    {FeedRefusal::DeclaresEntities, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "The Moodle XML file declares entities (line %1): Moodle writes none, so it is not read")},
    {FeedRefusal::DeclaresAttributeLists, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "The Moodle XML file declares attribute lists (line %1): Moodle writes none, "
                       "so it is not read")},
    {FeedRefusal::TooLong, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "The Moodle XML file is too large to read: from line %1 on, one text or tag is longer "
                       "than %2 characters")},
    {FeedRefusal::TooManyAttributes, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader",
                       "The Moodle XML file is not read: the tag on line %1 has more than %2 attributes, where "
                       "the tags Moodle writes have three at most")},
    {FeedRefusal::Unreadable, Severity::Error,
     QT_TRANSLATE_NOOP("MoodleReader", "The Moodle XML file cannot be read: %1")},
};

}  // namespace

// The level comes from the table, and the kind is always FindingKind::Format. The arguments fill
// %1, %2 in order, and an empty list leaves the text as it is.
Finding MakeMoodleFinding(qsizetype line, MoodleFinding which, const QStringList& arguments)
{
    const MessageText<MoodleFinding>& text = TextOf(kFindingTexts, which);
    return {line, text.Level, FindingKind::Format, TranslatedMessage(kContext, text.Source, arguments)};
}

// Only the translated text is returned; the table's level is not passed on.
QString MoodleRefusalMessage(MoodleRefusal which, const QStringList& arguments)
{
    return TranslatedMessage(kContext, TextOf(kRefusalTexts, which).Source, arguments);
}

// The document feed's refusal reasons get the Moodle reader's wording and its translation context
// here.
QString MoodleFeedRefusalMessage(FeedRefusal which, const QStringList& arguments)
{
    return TranslatedMessage(kContext, TextOf(kFeedRefusalTexts, which).Source, arguments);
}

}  // namespace quizmelt
