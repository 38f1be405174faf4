#include "ConversionDriver.h"

#include "Failure.h"
#include "Paths.h"
#include "SourceNormalizer.h"

namespace quizmelt {

void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target)
{
    if (SameFile(taskFile, target))
        throw Failure(QStringLiteral("The test document would replace the task file"));
}

void ConvertSourceText(QString sourceText, const ConversionTarget& target,
                       QList<TFinding>* findings)
{
    // Where each line came from matters only to the findings.
    const TNormalisedText normalized = findings ? NormalizeSourceTextWithOrigins(sourceText)
                                                : TNormalisedText{NormalizeSourceText(sourceText), {}};
    sourceText = QString();  // a large text need not be held twice
    BuildTestDocument(normalized, target, findings);
}

}  // namespace quizmelt
