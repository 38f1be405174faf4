#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// The shortest decimal spelling of a number written as in a numerical
// answer: an optional sign, digits with an optional point ("5", "2.50", ".5",
// "5."), an optional exponent ("1e3", "2E-2"). The result has no exponent, no
// leading or trailing zeros and no "+"; "-" only for a value below zero: "05"
// gives 5, "1e3" 1000, "2.50" 2.5, "-0" 0, ".5" 0.5. nullopt when text is no
// such number, or when its size lies beyond a double's range: 1e309 or more,
// or below 1e-324 without being zero.
std::optional<QString> ShortestDecimal(QStringView text);

}  // namespace quizmelt
