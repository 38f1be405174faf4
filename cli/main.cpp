#include "ConvertCommand.h"
#include "ConverterOutput.h"

#include "Engine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

using namespace quizmelt;

namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

int BadUsage(const QCommandLineParser& parser, const QString& text)
{
    PrintError(text);
    std::fputs(qPrintable(parser.helpText()), stderr);
    return kBadUsage;
}

// The texts of a conversion come and go one after another, each of the file's
// size. Kept in the heap, the memory of one is used again for the next;
// handed back to the system, it would come back as fresh pages, each cleared
// and faulted in anew.
void KeepFreedMemoryForReuse()
{
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

// A conversion needs a few times its task file's size at once, in texts and
// in the document's bytes, whose pages the kernel would fault in one by one.
// The heap is grown to that size at the start, in huge pages where the system
// gives them on request; kept in the heap, the memory then serves every text
// that comes after.
void ReserveHeapFor(const QString& input)
{
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const std::size_t size = std::size_t(QFileInfo(input).size()) * 5;
    if (size < 4 * kHugePage)
        return;
    void* block = std::malloc(size);
    if (!block)
        return;
    const auto start = (std::uintptr_t(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (std::uintptr_t(block) + size) & ~(kHugePage - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}

}  // namespace

int main(int argc, char* argv[])
{
    KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quizmelt-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIZMELT_VERSION));
    InstallTranslation(QLocale::system());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts task text files into Examora test documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How to decode INPUT: auto (a byte-order mark decides; without one, "
                       "UTF-8 when the whole file is well-formed UTF-8, otherwise Windows-1251) "
                       "or utf8 (UTF-8 only)."),
        QStringLiteral("auto|utf8"), QStringLiteral("auto"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the test document to FILE (one INPUT only)."), QStringLiteral("FILE"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Write no file; print what converting INPUT would skip or write otherwise "
                       "than meant, and exit with 1 when there is anything."));
    const QCommandLineOption quiet(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Print no findings; failures are still printed."));
    parser.addOption(encoding);
    parser.addOption(output);
    parser.addOption(check);
    parser.addOption(quiet);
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
    if (parser.isSet(output) && parser.isSet(check))
        return BadUsage(parser, QStringLiteral("-o and --check exclude each other"));

    const bool printFindings = !parser.isSet(quiet);
    int status = 0;
    for (const QString& input : inputs) {
        ReserveHeapFor(input);
        try {
            if (parser.isSet(check)) {
                const QList<Finding> findings = CheckTaskFile(input, filter);
                if (printFindings)
                    PrintFindings(input, findings, stdout);
                if (!findings.isEmpty())
                    status = kFailed;
            } else {
                const QString target = parser.isSet(output) ? parser.value(output)
                                                            : DefaultOutputPath(input);
                PrintFindings(input, ConvertTaskFile(input, target, filter, printFindings), stderr);
            }
        } catch (const Failure& failure) {
            PrintError(QStringLiteral("%1: %2").arg(input, WithFullStop(failure.Message())));
            status = kFailed;
        } catch (const std::bad_alloc&) {
            // The conversion's memory is freed on the way out, so the next input still has it.
            PrintError(QStringLiteral("%1: %2").arg(input, WithFullStop(QStringLiteral("Out of memory"))));
            status = kFailed;
        }
    }
    return status;
}
