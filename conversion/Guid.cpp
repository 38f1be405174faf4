/*
 * Gives GUID text from a replaceable static function; when none is set, a random QUuid is used,
 * upper-cased and without braces.
 */
#include "Guid.h"

#include <QUuid>

namespace quizmelt {

namespace {

std::function<QString()>& Source()
{
    static std::function<QString()> source;
    return source;
}

}  // namespace

QString NewGuidText()
{
    if (Source())
        return Source()();
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::function<QString()> SetGuidSource(std::function<QString()> source)
{
    return std::exchange(Source(), std::move(source));
}

}  // namespace quizmelt
