#include "ConversionDriver.h"

#include "Failure.h"
#include "Paths.h"
#include "SourceNormalizer.h"
#include "TaskBlocks.h"
#include "TestDocument.h"
#include "TextPrimitives.h"

namespace quizmelt {

void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target)
{
    if (SameFile(taskFile, target))
        throw Failure(QStringLiteral("The test document would replace the task file"));
}

void ConvertSourceText(TConversionInput input,
                       const std::function<void(const TNormalisedText&)>& showNormalised)
{
    // Where each line came from matters only to whoever shows the text.
    TNormalisedText normalised;
    if (showNormalised)
        normalised = NormalizeSourceTextWithOrigins(input.SourceText);
    else
        normalised.Text = NormalizeSourceText(input.SourceText);
    input.SourceText = QString();  // a large text need not be held twice
    if (showNormalised)
        showNormalised(normalised);
    normalised.LineOrigins = {};
    const QList<QStringView> blocks = SplitTaskBlocks(TrimBlanksView(normalised.Text));
    BuildTestDocument(blocks, input.OpenedFileName, input.Dir, input.FileName);
}

}  // namespace quizmelt
