// Any bytes a user may open, decoded as the open dialog's filters do and
// converted as Save does, in memory: the result is a well-formed test document
// or one of the conversion's own failures, never a crash, a hang or bad XML.
// The same bytes are brought in as GIFT, Aiken, a test document and Moodle XML, and every
// document made is read back into task text and converted again.

#include "DocumentChecks.h"
#include "ImportFuzzing.h"

#include "Diagnostics.h"
#include "Failure.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskBlockReader.h"
#include "TextPrimitives.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace quizmelt::fuzz {

namespace {

// The images that inputs can name lie in the fixture folder: the task file's
// folder here, and the current folder of every run (fuzz/run.sh, the replay test).
const QString kFixture = QStringLiteral(QUIZMELT_FUZZ_FIXTURE);
const QString kSourcePath = kFixture + QStringLiteral("/tasks.txt");

[[noreturn]] void Fault(const std::string& what)
{
    std::fprintf(stderr, "conversion fault: %s\n", what.c_str());
    std::abort();
}

[[noreturn]] void Fault(const char* what, const QString& message)
{
    Fault(std::string(what) + ": " + message.toStdString());
}

void RequireNoFault(const std::string& fault)
{
    if (!fault.empty())
        Fault(fault);
}

std::optional<QString> Decode(const QByteArray& bytes, SourceFilter filter)
{
    try {
        return DecodeSourceBytes(bytes, filter, kSourcePath);
    } catch (const Failure& failure) {
        // Only text that has to be UTF-8 can be refused: by the filter or by its mark.
        const bool utf8 = filter == SourceFilter::Utf8Text || bytes.startsWith("\xEF\xBB\xBF");
        if (!utf8 || !failure.Message().contains(QStringLiteral("is not valid UTF-8")))
            Fault("decoding failed", failure.Message());
        return std::nullopt;
    }
}

QList<QStringView> Blocks(const QString& normalized)
{
    return SplitTaskBlocks(TrimBlanksView(normalized));
}

// Lines of the source text as its author counts them: at most one more than its line breaks.
qsizetype SourceLineCount(const QString& text)
{
    return text.count(u'\r') + text.count(u'\n') + 1;
}

// The findings name lines of the source text, in order, and never throw.
void Diagnose(const QString& text)
{
    const QList<Finding> findings = DiagnoseSourceText(text, kFixture);
    const qsizetype lines = SourceLineCount(text);
    qsizetype previous = 1;
    for (const Finding& finding : findings) {
        if (finding.Line < previous || finding.Line > lines) {
            Fault("finding on line " + std::to_string(finding.Line) + " after line "
                  + std::to_string(previous) + " of " + std::to_string(lines));
        }
        if (finding.Message.isEmpty())
            Fault("a finding without a message");
        previous = finding.Line;
    }
}

// Keeping track of line origins changes nothing in the text; each line has one, in order.
void CheckLineOrigins(const QString& text, const QString& normalized)
{
    const NormalizedText withOrigins = NormalizeSourceTextWithOrigins(text);
    if (withOrigins.Text != normalized)
        Fault("the normalized texts differ");
    if (withOrigins.LineOrigins.size() != normalized.count(u"\r\n"))
        Fault("not one origin per normalized line");
    const qsizetype lines = SourceLineCount(text);
    qsizetype previous = 1;
    for (qsizetype origin : withOrigins.LineOrigins) {
        if (origin < previous || origin > lines)
            Fault("a line origin out of order or range");
        previous = origin;
    }
}

// Two backslashes before blanks are no forced break, but when a "?" line or a
// blank line after them is trimmed away, they end the normalized text, and a
// second normalization finds them at its very end, where they are one.
bool OnlyTheEndBecameAForcedBreak(const QList<QStringView>& first, const QList<QStringView>& second)
{
    if (first.size() != second.size() || first.isEmpty()
        || !std::equal(first.begin(), first.end() - 1, second.begin()))
        return false;
    const QStringView last = first.back();
    return last.endsWith(u"\\\\") && second.back().endsWith(kLineBreakMarker)
           && second.back().chopped(kLineBreakMarker.size()) == last.chopped(2);
}

void Convert(const QString& text)
{
    // Save does nothing at all for a blank editor.
    if (IsBlankText(text))
        return;
    Diagnose(text);
    const QString normalized = NormalizeSourceText(text);
    CheckLineOrigins(text, normalized);
    if (TrimBlanksView(normalized).isEmpty()) {
        try {
            Blocks(normalized);
        } catch (const Failure& failure) {
            if (failure.Message() != u"Index out of bounds (1)")
                Fault("empty text", failure.Message());
            return;
        }
        Fault("an empty normalized text was split");
    }
    const QList<QStringView> blocks = Blocks(normalized);
    RequireNoFault(TaskBlockFault(blocks));
    // Pressing Save again on the normalized text gives the same blocks.
    const QString again = NormalizeSourceText(normalized);
    if (const QList<QStringView> againBlocks = Blocks(again);
        againBlocks != blocks && !OnlyTheEndBecameAForcedBreak(blocks, againBlocks))
        Fault("normalizing twice changed the task blocks");

    QByteArray bytes;
    try {
        bytes = DocumentOfTaskText(normalized, kFixture, PathFileName(kSourcePath));
    } catch (const Failure& failure) {
        if (!failure.Message().startsWith(QStringLiteral("Cannot open file \"")))
            Fault("conversion failed", failure.Message());
        return;
    }
    RequireNoFault(TestDocumentFault(bytes, blocks.size()));
    // Read back into task text, the document gives the same tasks again.
    RequireNoFault(RoundTripFault(bytes, kFixture));
}

}  // namespace

}  // namespace quizmelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quizmelt;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (SourceFilter filter : {SourceFilter::Qst, SourceFilter::Utf8Text}) {
        if (const std::optional<QString> text = fuzz::Decode(bytes, filter)) {
            fuzz::Convert(*text);
            if (filter == SourceFilter::Qst)
                fuzz::RequireNoFault(fuzz::ImportFault(*text, bytes, fuzz::kFixture));
        }
    }
    return 0;
}
