/*
 * Grades Moodle answer credits and picks the right choices from them; full credit means 100
 * percent or more, and zero or less means none.
 */
#include "AnswerCredit.h"

#include <algorithm>

namespace quizmelt {

namespace {

constexpr double kFullCredit = 100.0;

}  // namespace

AnswerCredit CreditOfPercent(double percent)
{
    if (percent >= kFullCredit)
        return AnswerCredit::Full;
    return percent > 0 ? AnswerCredit::Partial : AnswerCredit::None;
}

ChoiceRights RightChoices(const QList<double>& credits, bool pickOne)
{
    ChoiceRights rights;
    const auto firstFull = std::find_if(credits.begin(), credits.end(),
                                        [](double credit) { return CreditOfPercent(credit) == AnswerCredit::Full; });
    for (qsizetype i = 0; i < credits.size(); ++i) {
        const bool hasCredit = credits[i] > 0;
        // Example with pickOne: credits 50, 100, 100 make only the second right, and the first and
        // third go to CreditLost; with no full credit none is right.
        const bool right = pickOne ? credits.begin() + i == firstFull : hasCredit;
        if (!right && hasCredit)
            rights.CreditLost.append(i);
        rights.Right.append(right);
    }
    return rights;
}

}  // namespace quizmelt
