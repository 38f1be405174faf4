#include "ConversionDriver.h"

#include "SourceNormalizer.h"
#include "TaskBlocks.h"
#include "TestDocument.h"
#include "TextPrimitives.h"

namespace quizmelt {

void ConvertSourceText(TConversionInput input,
                       const std::function<void(const QString&)>& showNormalised)
{
    const QString normalised = NormalizeSourceText(input.SourceText);
    input.SourceText = QString();  // a large text need not be held twice
    if (showNormalised)
        showNormalised(normalised);
    const QList<QStringView> blocks = SplitTaskBlocks(TrimBlanksView(normalised));
    BuildTestDocument(blocks, input.OpenedFileName, input.Dir, input.FileName);
}

}  // namespace quizmelt
