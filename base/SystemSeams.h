#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace quizmelt {

// What a conversion takes from the system besides files, each through a seam
// that tests can pin: the clock and new GUIDs.

// The local date and time at which a test document is built.
QDateTime LocalNow();

// Replaces the clock behind LocalNow (an empty function restores the real one)
// and gives back the one it replaced.
std::function<QDateTime()> SetLocalClock(std::function<QDateTime()> clock);

// A new GUID as 36 upper-case hexadecimal digits and hyphens, without braces.
QString NewGuidText();

// Replaces the source of NewGuidText (an empty function restores the real one)
// and gives back the one it replaced.
std::function<QString()> SetGuidSource(std::function<QString()> source);

}  // namespace quizmelt
