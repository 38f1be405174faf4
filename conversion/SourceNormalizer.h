#pragma once

#include "StringList.h"

#include <QStringView>

namespace quizmelt {

// Stands for a line break forced by two backslashes at the end of a line.
inline constexpr QStringView kLineBreakMarker = u"^*^*^*^*^";

// The source text trimmed, with CR LF line breaks, forced line breaks turned
// into markers, "?" lines made blank and every run of blank lines between the
// first and the last line shrunk to one empty line.
TStringList NormalizeSourceText(QStringView text);

}  // namespace quizmelt
