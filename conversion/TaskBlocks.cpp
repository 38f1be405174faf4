/*
 * Cuts the text into views at every doubled CR LF break.
 */
#include "TaskBlocks.h"

#include "TextPrimitives.h"

namespace quizmelt {

QList<QStringView> SplitTaskBlocks(QStringView text)
{
    return SplitText(text, u"\r\n\r\n");
}

}  // namespace quizmelt
