#pragma once

#include <QString>

#include <functional>

namespace quizmelt {

// A new GUID as 36 upper-case hexadecimal digits and hyphens, without braces.
QString NewGuidText();

// Replaces the source of NewGuidText (an empty function restores the real one)
// and gives back the one it replaced.
std::function<QString()> SetGuidSource(std::function<QString()> source);

}  // namespace quizmelt
