#include "ConvertCommand.h"

#include "Engine.h"
#include "Files.h"
#include "OutputFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace quizmelt {

namespace {

TaskFormat FormatOf(const QString& input, const ConvertOptions& options)
{
    return options.From ? *options.From : FormatOfFileName(input);
}

QString OutputOf(const QString& input, const ConvertOptions& options)
{
    return options.Output.isEmpty() ? DefaultOutputPath(input, options.To) : options.Output;
}

// The input brought in as task text, the pictures of a test document saved as
// pictures says; nothing when importing it kept no question.
std::optional<TaskFile> ReadInput(const QString& input, const ConvertOptions& options,
                                  const PictureTarget& pictures, ConvertOutcome& outcome)
{
    const TaskFormat format = FormatOf(input, options);
    TaskFile file = ImportTaskFile(input, format, options.Filter, {pictures});
    if (!IsBlankText(file.Text))
        return file;
    if (format == TaskFormat::Tasks)
        throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
    outcome.Findings = file.Findings;
    outcome.Failure = QStringLiteral("Nothing to convert: no question could be brought in");
    return std::nullopt;
}

// The pictures of a document that only passes through on its way to another
// one go to a folder of their own, removed afterwards.
struct PassingPictures {
    QTemporaryDir folder;
    PictureTarget Target() const { return {folder.path(), folder.path() + u'/'}; }
};

// Task text beside which the pictures of a test document are kept: in
// NAME_pictures next to the task file NAME.qst, which names them relative to itself.
PictureTarget PicturesBeside(const QString& taskFile)
{
    const QFileInfo info(taskFile);
    const QString folder = info.completeBaseName() + QStringLiteral("_pictures");
    return {info.absolutePath() + u'/' + folder, folder + u'/'};
}

void WriteTaskText(const QString& text, const QString& path)
{
    OutputFile output(path);
    const QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
    if (output.Device().write(bytes) != bytes.size())
        throw Failure(WriteFailedMessage(output.Device()));
    output.Commit();
}

QList<Finding> WithConversionFindings(const TaskFile& file, QList<Finding> conversion)
{
    MoveToImportedLines(conversion, file.LineOrigins);
    QList<Finding> findings = file.Findings + conversion;
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
    return findings;
}

}  // namespace

QString DefaultOutputPath(const QString& inputPath, OutputKind to)
{
    const QString extension = PathExtension(inputPath);
    return inputPath.chopped(extension.size())
           + (to == OutputKind::Tasks ? QStringLiteral(".qst") : QStringLiteral(".xml"));
}

ConvertOutcome ConvertFile(const QString& input, const ConvertOptions& options)
{
    const QString output = OutputOf(input, options);
    ConvertOutcome outcome;
    if (options.To == OutputKind::Tasks) {
        // That file is often the teacher's own task text: only -o names it to be replaced.
        if (options.Output.isEmpty() && QFileInfo::exists(output))
            throw Failure(QStringLiteral("File \"%1\" exists already: only a file that -o names is "
                                         "replaced by task text").arg(AbsolutePathAsJoined(output)));
        RefuseToReplaceTaskFile(input, output);
        const std::optional<TaskFile> file = ReadInput(input, options, PicturesBeside(output), outcome);
        if (!file)
            return outcome;
        WriteTaskText(file->Text, output);
        outcome.Findings = file->Findings;
    } else {
        const PassingPictures pictures;
        std::optional<TaskFile> file = ReadInput(input, options, pictures.Target(), outcome);
        if (!file)
            return outcome;
        // Reading happens first, so writing over the task file would lose it for good.
        RefuseToReplaceTaskFile(input, output);
        QList<Finding> conversion;
        ConvertSourceText(std::move(file->Text), {output, file->Folder, file->FullPath},
                          options.Diagnose ? &conversion : nullptr);
        outcome.Findings = WithConversionFindings(*file, conversion);
    }
    if (!options.Diagnose)
        outcome.Findings.clear();
    return outcome;
}

ConvertOutcome CheckFile(const QString& input, const ConvertOptions& options)
{
    const PassingPictures pictures;
    ConvertOutcome outcome;
    if (const std::optional<TaskFile> file = ReadInput(input, options, pictures.Target(), outcome)) {
        outcome.Findings = WithConversionFindings(
            *file, CheckTaskText(file->Text, {QString(), file->Folder, file->FullPath}));
    }
    return outcome;
}

}  // namespace quizmelt
