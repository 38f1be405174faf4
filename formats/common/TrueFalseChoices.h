#pragma once

#include <QStringView>

namespace quizmelt {

// The texts of the two choices a true/false question becomes, as every reader
// (GIFT, Moodle XML) gives them.
inline constexpr QStringView kTrueChoiceText = u"Верно";
inline constexpr QStringView kFalseChoiceText = u"Неверно";

}  // namespace quizmelt
