#pragma once

#include <QList>

namespace quizmelt {

// How much of a question's grade an answer gives, by its credit in percent.
enum class AnswerCredit { Full, Partial, None };
AnswerCredit CreditOfPercent(double percent);

// Which choices of a choice question are right, as Moodle grades them.
struct ChoiceRights {
    QList<bool> Right;               // for each choice
    QList<qsizetype> CreditLost;     // the choices with credit that are marked wrong
};

// When one answer is to be picked, the first with full credit is right and
// every other wrong, each other one with credit losing it; otherwise every
// choice with credit above zero is right.
ChoiceRights RightChoices(const QList<double>& credits, bool pickOne);

}  // namespace quizmelt
