/*
 * Keeps the clock and the GUID source that tests may replace in function-local statics; LocalNow
 * and NewGuidText call the replacement when one is set and the system otherwise, and each setter
 * swaps in a new one and returns the old.
 */
#include "SystemSeams.h"

#include <QUuid>

namespace quizmelt {

namespace {

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<QString()>& GuidSource()
{
    static std::function<QString()> source;
    return source;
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

QString NewGuidText()
{
    if (GuidSource())
        return GuidSource()();
    // QUuid writes lower-case hexadecimal digits, so toUpper gives the upper-case form the header
    // promises.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::function<QString()> SetGuidSource(std::function<QString()> source)
{
    return std::exchange(GuidSource(), std::move(source));
}

}  // namespace quizmelt
