/*
 * Keeps one replaceable clock function in a function-local static; LocalNow calls it when set, and
 * otherwise reads the system's local time.
 */
#include "LocalClock.h"

namespace quizmelt {

namespace {

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

}  // namespace

QDateTime LocalNow()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

std::function<QDateTime()> SetLocalClock(std::function<QDateTime()> clock)
{
    return std::exchange(Clock(), std::move(clock));
}

}  // namespace quizmelt
