#include "ConvertCommand.h"

#include "ConversionDriver.h"
#include "Failure.h"
#include "Files.h"
#include "SourceNormalizer.h"
#include "TextPrimitives.h"

namespace quizmelt {

namespace {

// The task file's text as Open reads it, with the full path it was read from.
struct TaskText {
    QString FullPath;
    QString Text;
};

TaskText ReadTaskText(const QString& inputPath, SourceFilter filter)
{
    const QString fullPath = AbsolutePathAsJoined(inputPath);
    QString text = DecodeSourceBytes(ReadWholeFile(inputPath), filter, fullPath);
    if (IsBlankText(text))
        throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
    return {fullPath, std::move(text)};
}

}  // namespace

QString DefaultOutputPath(const QString& inputPath)
{
    const QString extension = PathExtension(inputPath);
    return inputPath.chopped(extension.size()) + QStringLiteral(".xml");
}

QList<Finding> ConvertTaskFile(const QString& inputPath, const QString& outputPath,
                                SourceFilter filter, bool diagnose)
{
    TaskText task = ReadTaskText(inputPath, filter);
    // Reading happens first, so writing over the task file would lose it for good.
    RefuseToReplaceTaskFile(inputPath, outputPath);
    QList<Finding> findings;
    ConvertSourceText(std::move(task.Text), {outputPath, PathFolder(task.FullPath), task.FullPath},
                      diagnose ? &findings : nullptr);
    return findings;
}

QList<Finding> CheckTaskFile(const QString& inputPath, SourceFilter filter)
{
    const TaskText task = ReadTaskText(inputPath, filter);
    QList<Finding> findings;
    MakeTestDocument(NormalizeSourceTextWithOrigins(task.Text),
                     {QString(), PathFolder(task.FullPath), task.FullPath}, &findings);
    return findings;
}

}  // namespace quizmelt
