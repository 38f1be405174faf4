#include "ConversionDriver.h"

#include "SourceNormalizer.h"
#include "TaskBlocks.h"
#include "TestDocument.h"
#include "TextPrimitives.h"

namespace quizmelt {

void ConvertSourceText(const TConversionInput& input,
                       const std::function<void(const QString&)>& showNormalised)
{
    QString normalised = NormalizeSourceText(input.SourceText).Text();
    if (showNormalised)
        showNormalised(normalised);
    const QList<QString> blocks = SplitTaskBlocks(TrimBlanksView(normalised));
    normalised.clear();
    BuildTestDocument(blocks, input.OpenedFileName, input.Dir, input.FileName);
}

}  // namespace quizmelt
