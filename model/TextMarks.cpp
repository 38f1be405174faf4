/*
 * Finds a line's marks by binary search, so Lines must stay sorted by Line; a line with no entry
 * gives null.
 */
#include "TextMarks.h"

#include <algorithm>

namespace quizmelt {

const LineMarks* TextMarks::Find(qsizetype line) const
{
    const auto found = std::lower_bound(Lines.begin(), Lines.end(), line,
                                        [](const LineMarks& m, qsizetype l) { return m.Line < l; });
    return found != Lines.end() && found->Line == line ? &*found : nullptr;
}

}  // namespace quizmelt
