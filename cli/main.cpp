#include "ConvertCommand.h"

#include "conversion/Failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace quizmelt;

namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

void PrintError(const QString& text)
{
    std::fputs(qPrintable(QStringLiteral("quizmelt-convert: %1\n").arg(text)), stderr);
}

int BadUsage(const QCommandLineParser& parser, const QString& text)
{
    PrintError(text);
    std::fputs(qPrintable(parser.helpText()), stderr);
    return kBadUsage;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quizmelt-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIZMELT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts task text files into Examora test documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How to decode INPUT: auto (byte-order mark, otherwise Windows-1251) "
                       "or utf8."),
        QStringLiteral("auto|utf8"), QStringLiteral("auto"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the test document to FILE (one INPUT only)."), QStringLiteral("FILE"));
    parser.addOption(encoding);
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 QStringLiteral("Task text files; each gives INPUT.xml."),
                                 QStringLiteral("INPUT..."));

    if (!parser.parse(QCoreApplication::arguments()))
        return BadUsage(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const QString encodingName = parser.value(encoding);
    if (encodingName != u"auto" && encodingName != u"utf8")
        return BadUsage(parser, QStringLiteral("unknown encoding \"%1\"").arg(encodingName));
    const SourceFilter filter = encodingName == u"utf8" ? SourceFilter::Utf8Text : SourceFilter::Qst;
    const QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        return BadUsage(parser, QStringLiteral("no INPUT given"));
    if (parser.isSet(output) && inputs.size() > 1)
        return BadUsage(parser, QStringLiteral("-o takes a single INPUT"));

    int status = 0;
    for (const QString& input : inputs) {
        try {
            const QString target = parser.isSet(output) ? parser.value(output)
                                                        : DefaultOutputPath(input);
            ConvertTaskFile(input, target, filter);
        } catch (const Failure& failure) {
            PrintError(QStringLiteral("%1: %2").arg(input, WithFullStop(failure.Message())));
            status = kFailed;
        }
    }
    return status;
}
