#pragma once

#include <cstddef>

namespace quizmelt {

// One named character reference of HTML: its name without "&" and ";", and the
// one or two characters (Unicode code points) it stands for; Second is 0 for one.
struct HtmlEntity {
    const char* Name;
    char32_t First;
    char32_t Second;
};

// Every named character reference of HTML, sorted by name (byte order).
extern const HtmlEntity kHtmlEntities[];
extern const std::size_t kHtmlEntityCount;

}  // namespace quizmelt
