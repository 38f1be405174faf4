#include "ConvertCommand.h"

#include "Engine.h"
#include "Files.h"

#include <QFileInfo>

namespace quizmelt {

namespace {

QuestionSource SourceOf(const QString& input, const ConvertOptions& options)
{
    QuestionSource source;
    source.Path = input;
    source.From = options.From ? *options.From : FormatOfFile(input);
    source.Decoding = options.Decoding;
    return source;
}

ConvertOutcome Run(const QString& input, const ConvertOptions& options, const QString& output, bool diagnose)
{
    const QuestionSource source = SourceOf(input, options);
    const Conversion conversion = Convert(source, {output, options.To}, diagnose);
    ConvertOutcome outcome;
    outcome.Findings = conversion.Findings;
    if (conversion.Read == 0 && source.From != Format::Tasks)
        outcome.Failure = QStringLiteral("Nothing to convert: no question could be brought in");
    return outcome;
}

}  // namespace

QString DefaultOutputPath(const QString& inputPath, Format to)
{
    // The extension is what follows the last dot of the file's name, a name
    // that begins with its only dot included.
    const qsizetype slash = inputPath.lastIndexOf(u'/');
    const qsizetype dot = inputPath.lastIndexOf(u'.');
    const QString stem = dot > slash ? inputPath.first(dot) : inputPath;
    return stem + u'.' + RowOf(to).Extension;
}

ConvertOutcome ConvertFile(const QString& input, const ConvertOptions& options)
{
    const QString output = options.Output.isEmpty() ? DefaultOutputPath(input, options.To) : options.Output;
    // Any other format than the test document may be the teacher's own file
    // under that name: only -o names it to be replaced.
    if (options.To != Format::Examora && options.Output.isEmpty() && QFileInfo::exists(output))
        throw Failure(QStringLiteral("File \"%1\" exists already: only a file that -o names is "
                                     "replaced by %2")
                          .arg(AbsolutePathAsJoined(output), RowOf(options.To).Description));
    return Run(input, options, output, options.Diagnose);
}

ConvertOutcome CheckFile(const QString& input, const ConvertOptions& options)
{
    // Findings decide the status of a check, printed or not.
    return Run(input, options, QString(), true);
}

}  // namespace quizmelt
