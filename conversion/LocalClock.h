#pragma once

#include <QDateTime>

#include <functional>

namespace quizmelt {

// The local date and time at which a test document is built.
QDateTime LocalNow();

// Replaces the clock behind LocalNow (an empty function restores the real one)
// and gives back the one it replaced.
std::function<QDateTime()> SetLocalClock(std::function<QDateTime()> clock);

}  // namespace quizmelt
