#pragma once

#include "Finding.h"

#include <QStringList>

namespace quizmelt {

// What the GIFT reader reports about a question.
enum class GiftProblem {
    // Errors: the input is broken and the question is skipped.
    UnclosedBlock,
    BraceInsideBlock,
    CloseOutsideBlock,
    SecondBlock,
    UnclosedTitle,
    TextBeforeAnswers,   // %1: the text
    AnswerWithoutText,
    BlockWithoutAnswers,
    NoNumber,            // %1: the text
    NoQuestionText,
    // Warnings: something is left out, or a question of a kind Examora lacks is skipped.
    MatchingSkipped,
    EssaySkipped,
    DescriptionSkipped,
    FeedbackDropped,
    NoRightAnswer,
    PartialCredit,       // %1: the answer, %2: its weight
    CreditLost,          // %1: the answer, %2: its weight
    ToleranceLeftOut,    // %1: the number, %2: the tolerance
    RangeLeftOut,        // %1: the range
    NoAnswerLeft,
    PictureLeftOut,
};

// The finding of problem for the question that begins on line, in the
// language of the installed translation.
Finding GiftFinding(qsizetype line, GiftProblem problem, const QStringList& arguments = {});

}  // namespace quizmelt
