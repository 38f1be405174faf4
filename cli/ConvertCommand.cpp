#include "ConvertCommand.h"

#include "Engine.h"

namespace quizmelt {

namespace {

// The task file as Open reads it; the converter has nothing to do with a blank one.
TaskFile ReadTaskText(const QString& inputPath, SourceFilter filter)
{
    TaskFile file = ReadTaskFile(inputPath, filter);
    if (IsBlankText(file.Text))
        throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
    return file;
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
    TaskFile task = ReadTaskText(inputPath, filter);
    // Reading happens first, so writing over the task file would lose it for good.
    RefuseToReplaceTaskFile(inputPath, outputPath);
    QList<Finding> findings;
    ConvertSourceText(std::move(task.Text), {outputPath, task.Folder, task.FullPath},
                      diagnose ? &findings : nullptr);
    return findings;
}

QList<Finding> CheckTaskFile(const QString& inputPath, SourceFilter filter)
{
    const TaskFile task = ReadTaskText(inputPath, filter);
    return CheckTaskText(task.Text, {QString(), task.Folder, task.FullPath});
}

}  // namespace quizmelt
