#include "ConvertCommand.h"

#include "conversion/ConversionDriver.h"
#include "conversion/Failure.h"
#include "conversion/FileReading.h"
#include "conversion/Paths.h"
#include "conversion/TextPrimitives.h"

#include <QFileInfo>

namespace quizmelt {

namespace {

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

QString DefaultOutputPath(const QString& inputPath)
{
    const QString extension = PathExtension(inputPath);
    return inputPath.chopped(extension.size()) + QStringLiteral(".xml");
}

void ConvertTaskFile(const QString& inputPath, const QString& outputPath, SourceFilter filter)
{
    const QString fullPath = AbsolutePathAsJoined(inputPath);
    QString text = DecodeSourceBytes(ReadWholeFile(inputPath), filter, fullPath);
    if (IsBlankText(text))
        throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
    // Reading happens first, so writing over the task file would lose it for good.
    if (SameFile(inputPath, outputPath))
        throw Failure(QStringLiteral("The test document would replace the task file"));
    ConvertSourceText({std::move(text), outputPath, PathFolder(fullPath), fullPath}, nullptr);
}

}  // namespace quizmelt
