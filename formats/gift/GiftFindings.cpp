/*
 * Maps each GiftProblem to a severity and an untranslated message, and builds the Finding that
 * reports it. kProblemTexts lists every problem in the enum's order, with its level and a source
 * text marked by QT_TRANSLATE_NOOP so the translation tools extract it under the "GiftImport"
 * context. GiftFinding looks up a problem's entry with TextOf, translates it in that context and
 * fills its placeholders from the given arguments. Error entries end with the question being
 * skipped; warning entries say that something is left out or that a question of a kind the
 * document lacks is skipped.
 */
#include "GiftFindings.h"

#include <QCoreApplication>

namespace quizmelt {

namespace {

// This must match the context string in each QT_TRANSLATE_NOOP below, because the translation is
// looked up by both context and source text.
constexpr const char* kContext = "GiftImport";

// One entry for each of the 21 problems, in the enum's order; a new GiftProblem needs its own
// entry here. The %1 and %2 placeholders match the arguments noted on the enum values.
constexpr MessageText<GiftProblem> kProblemTexts[] = {
    {GiftProblem::UnclosedBlock, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "the answer block is not closed with \"}\": the question is skipped")},
    {GiftProblem::BraceInsideBlock, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "\"{\" inside the answer block: the question is skipped")},
    {GiftProblem::CloseOutsideBlock, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "\"}\" outside an answer block: the question is skipped")},
    {GiftProblem::SecondBlock, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "a second answer block: the question is skipped")},
    {GiftProblem::UnclosedTitle, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "the title is not closed with \"::\": the question is skipped")},
    {GiftProblem::TextBeforeAnswers, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport",
                       "\"%1\" stands before the first \"=\" or \"~\" of the answer block: the question is skipped")},
    {GiftProblem::AnswerWithoutText, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "an answer without text: the question is skipped")},
    {GiftProblem::BlockWithoutAnswers, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "the answer block holds no answer: the question is skipped")},
    {GiftProblem::NoNumber, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "\"%1\" is no number: the question is skipped")},
    {GiftProblem::NoQuestionText, Severity::Error,
     QT_TRANSLATE_NOOP("GiftImport", "no question text: the question is skipped")},
    {GiftProblem::MatchingSkipped, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "a matching question cannot be brought along: the question is skipped")},
    {GiftProblem::EssaySkipped, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "an essay question cannot be brought along: the question is skipped")},
    {GiftProblem::DescriptionSkipped, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "a description without answers cannot be brought along: it is skipped")},
    {GiftProblem::FeedbackDropped, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "feedback cannot be brought along: it is left out")},
    {GiftProblem::NoRightAnswer, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "no answer is right: the choice question has no right answer")},
    {GiftProblem::PartialCredit, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "the answer \"%1\" gives partial credit (%2 %): it is left out")},
    {GiftProblem::CreditLost, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport",
                       "the answer \"%1\" gives credit (%2 %), but only one answer can be right: it is marked wrong")},
    {GiftProblem::ToleranceLeftOut, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "the answer %1 allows a tolerance of %2: it is left out")},
    {GiftProblem::RangeLeftOut, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "the answer %1 is a range: it is left out")},
    {GiftProblem::NoAnswerLeft, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "no answer with full credit is left: the question is skipped")},
    {GiftProblem::PictureLeftOut, Severity::Warning,
     QT_TRANSLATE_NOOP("GiftImport", "a picture in the HTML text cannot be brought along: it is left out")},
};

}  // namespace

Finding GiftFinding(qsizetype line, GiftProblem problem, const QStringList& arguments)
{
    // The entry supplies both the severity the finding gets and the source text that is
    // translated.
    const MessageText<GiftProblem>& text = TextOf(kProblemTexts, problem);
    // The caller must pass as many arguments as the message has placeholders: one for
    // TextBeforeAnswers and NoNumber, two for PartialCredit, CreditLost and ToleranceLeftOut, and
    // none for the rest. Every finding made here is of kind Format.
    return {line, text.Level, FindingKind::Format, TranslatedMessage(kContext, text.Source, arguments)};
}

}  // namespace quizmelt
