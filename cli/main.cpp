#include "ConvertCommand.h"
#include "ConverterOutput.h"

#include "Engine.h"
#include "RemovedOnSignal.h"
#include "Translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <new>
#include <optional>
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

// Whether the format is one that --to (writes) or --from takes.
bool Takes(const FormatRow& row, bool writes)
{
    return writes ? row.Writes : row.Reads;
}

// The names of the formats, "tasks|gift|...": those written, or those read.
QString FormatNames(bool writes)
{
    QStringList names;
    for (const FormatRow& row : Formats()) {
        if (Takes(row, writes))
            names.append(row.Name);
    }
    return names.join(u'|');
}

// "tasks (task text), gift (Moodle's GIFT questions), ...", or for the formats
// written "tasks (task text); gift (Moodle's GIFT questions), which leaves out ...; ..."
QString FormatList(bool writes)
{
    QStringList items;
    for (const FormatRow& row : Formats()) {
        if (!Takes(row, writes))
            continue;
        QString item = QStringLiteral("%1 (%2)").arg(row.Name, row.Description);
        if (writes && !row.CannotCarry.isEmpty())
            item += QStringLiteral(", which leaves out %1").arg(row.CannotCarry);
        items.append(item);
    }
    // What a format leaves out is a list of its own: the formats written are
    // set apart more clearly.
    return items.join(writes ? QStringLiteral("; ") : QStringLiteral(", "));
}

// "gift for *.gift, xml or moodle for *.xml by its root element": formats
// that share a file name are told apart by what the file holds.
QString FormatsByName()
{
    QStringList patterns;
    QHash<QString, QStringList> names;
    for (const FormatRow& row : Formats()) {
        for (const QString& pattern : row.Patterns) {
            if (!patterns.contains(pattern))
                patterns.append(pattern);
            names[pattern].append(row.Name);
        }
    }
    QStringList items;
    for (const QString& pattern : patterns) {
        const QStringList& shared = names[pattern];
        items.append(shared.size() == 1
                         ? QStringLiteral("%1 for %2").arg(shared.front(), pattern)
                         : QStringLiteral("%1 for %2 by its root element").arg(shared.join(QStringLiteral(" or ")), pattern));
    }
    return items.join(QStringLiteral(", "));
}

// A conversion needs a few times its task file's size at once, in texts and
// in the document's bytes, whose pages the kernel would fault in one by one.
// The heap is grown to that size at the start, in huge pages where the system
// gives them on request; kept in the heap, the memory then serves every text
// that comes after.
void ReserveHeapFor(const QString& input, Format format)
{
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    // Questions brought in from another format are held as questions and as
    // task text at once: about three times what a task file needs.
    const std::size_t times = format == Format::Tasks ? 5 : 16;
    const std::size_t size = std::size_t(QFileInfo(input).size()) * times;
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
    // Ended by Ctrl+C, kill or a closed terminal, the converter leaves none of
    // the pictures or temporary files of an unfinished task text behind.
    RemoveMadeFilesOnEndingSignals();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quizmelt-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIZMELT_VERSION));
    InstallTranslation(QLocale::system());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts task text files into Examora test documents, or into Moodle XML, GIFT or Aiken. "
        "Question banks in GIFT, Aiken or Moodle XML, and Examora test documents, are brought in as task text first."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("How to decode INPUT (task text, GIFT, Aiken): auto (a byte-order mark "
                       "decides; without one, UTF-8 when the whole file is well-formed UTF-8, "
                       "otherwise Windows-1251) or utf8 (UTF-8 only)."),
        QStringLiteral("auto|utf8"), QStringLiteral("auto"));
    const QCommandLineOption from(
        QStringLiteral("from"),
        QStringLiteral("What INPUT holds: %1. Default: %2, tasks otherwise.")
            .arg(FormatList(false), FormatsByName()),
        FormatNames(false));
    const QCommandLineOption to(
        QStringLiteral("to"),
        QStringLiteral("What to write, as INPUT with the format's extension: %1. Task text is "
                       "UTF-8 with a byte-order mark and CR LF, the pictures its questions carry "
                       "saved beside it in NAME_pictures (in the user's cache when it goes to no "
                       "file in a folder, such as /dev/stdout); GIFT, Aiken and Moodle XML are UTF-8 "
                       "with LF. What a format cannot carry is reported for each question. Any "
                       "other file than a test document is replaced only when -o names it.")
            .arg(FormatList(true)),
        FormatNames(true), RowOf(Format::Examora).Name);
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write to FILE (one INPUT only)."), QStringLiteral("FILE"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Write no file; print what bringing in and converting INPUT would skip or "
                       "write otherwise than meant, and exit with 1 when there is anything."));
    const QCommandLineOption quiet(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Print no findings; failures are still printed."));
    parser.addOptions({encoding, from, to, output, check, quiet});
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 QStringLiteral("Files of tasks or questions; each gives INPUT.xml "
                                                "(with --to, INPUT with that format's extension)."),
                                 QStringLiteral("INPUT..."));

    if (!parser.parse(QCoreApplication::arguments()))
        return BadUsage(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    ConvertOptions options;
    const QString encodingName = parser.value(encoding);
    if (encodingName != u"auto" && encodingName != u"utf8")
        return BadUsage(parser, QStringLiteral("unknown encoding \"%1\"").arg(encodingName));
    options.Decoding = encodingName == u"utf8" ? TextDecoding::Utf8 : TextDecoding::Auto;
    if (parser.isSet(from)) {
        const std::optional<Format> format = FormatNamed(parser.value(from));
        if (!format || !RowOf(*format).Reads)
            return BadUsage(parser, QStringLiteral("unknown format \"%1\"").arg(parser.value(from)));
        options.From = format;
    }
    const QString toName = parser.value(to);
    const std::optional<Format> toFormat = FormatNamed(toName);
    if (!toFormat || !RowOf(*toFormat).Writes)
        return BadUsage(parser, QStringLiteral("unknown output \"%1\"").arg(toName));
    options.To = *toFormat;
    options.Output = parser.value(output);
    options.Diagnose = !parser.isSet(quiet);
    const QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        return BadUsage(parser, QStringLiteral("no INPUT given"));
    if (parser.isSet(output) && inputs.size() > 1)
        return BadUsage(parser, QStringLiteral("-o takes a single INPUT"));
    if (parser.isSet(output) && parser.isSet(check))
        return BadUsage(parser, QStringLiteral("-o and --check exclude each other"));

    int status = 0;
    for (const QString& input : inputs) {
        ReserveHeapFor(input, options.From ? *options.From : FormatOfFile(input));
        try {
            const bool checking = parser.isSet(check);
            const ConvertOutcome outcome = checking ? CheckFile(input, options) : ConvertFile(input, options);
            if (options.Diagnose)
                PrintFindings(input, outcome.Findings, checking ? stdout : stderr);
            if (!outcome.Failure.isEmpty()) {
                PrintError(QStringLiteral("%1: %2").arg(input, WithFullStop(outcome.Failure)));
                status = kFailed;
            }
            if (checking && !outcome.Findings.isEmpty())
                status = kFailed;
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
