/*
 * Ends a failure message with a full stop; one ending in ")" stays unchanged.
 */
#include "Failure.h"

namespace quizmelt {

QString WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

}  // namespace quizmelt
