#pragma once

#include "GiftFindings.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// What a GIFT answer block asks for, as its answers show it.
enum class GiftBlockKind { Essay, TrueFalse, Numerical, Matching, MultipleChoice, ShortAnswer };

// One answer of a block, its escapes and text format still unresolved.
struct GiftAnswer {
    QChar Sign;                     // "=" or "~"; U+0000 for a numerical answer written without one
    std::optional<double> Weight;   // the percentage between "%" signs after the sign
    QString WeightText;             // that percentage in its shortest decimal spelling
    QStringView Text;               // without blanks at either end, weight and feedback
};

// The credit an answer gives, in percent: its weight, or by its sign when it
// has none: 0 for "~", 100 otherwise.
double CreditPercent(const GiftAnswer& answer);

struct GiftBlock {
    GiftBlockKind Kind = GiftBlockKind::Essay;
    bool True = false;  // the value of a true/false block
    QList<GiftAnswer> Answers;
    bool HasFeedback = false;  // a "#" feedback or "####" general feedback with text
    // Set when the block is broken, with the argument its message takes.
    std::optional<GiftProblem> Problem;
    QString ProblemArgument;
};

// Reads the text between an answer block's braces, which holds no unescaped
// brace. The views of the result point into inner.
GiftBlock ReadGiftBlock(QStringView inner);

}  // namespace quizmelt
