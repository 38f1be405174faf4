// Each stage of a conversion on a generated task file of 1 MB (QUIZMELT_BENCH_MB
// changes the size), throughput counted in bytes of the task file.

#include "GeneratedTaskFile.h"
#include "GiftImport.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskBlockReader.h"
#include "TaskTextReader.h"
#include "TaskTextWriter.h"
#include "TestDocument.h"
#include "TextPrimitives.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>

namespace quizmelt {
namespace {

struct Fixture : GeneratedTaskFile {
    NormalizedText normalized;
    QList<QStringView> blocks;

    Fixture() : GeneratedTaskFile("1")
    {
        normalized.Text = NormalizeSourceText(text);
        blocks = SplitTaskBlocks(TrimBlanksView(normalized.Text));
    }

};

// The test document of a normalized text, written into memory.
QByteArray DocumentOf(const NormalizedText& normalized, const QString& folder)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<Finding> findings;
    TestDocumentWriter writer(buffer, findings);
    ReadTaskText(normalized, folder, QString(), writer, nullptr);
    return buffer.data();
}

Bank GiftBank(const QString& gift)
{
    BankSink bank;
    QList<Finding> findings;
    ReadGift(gift, QString(), bank, findings);
    return std::move(bank.Result());
}

QString TasksOf(const Bank& bank)
{
    QList<Finding> findings;
    return WriteTaskText(bank.Questions, findings);
}

const Fixture& Data()
{
    static const Fixture fixture;
    return fixture;
}

void Finish(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * Data().bytes.size());
}

void Decoding(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSourceBytes(Data().bytes, SourceFilter::Qst, QString()));
    Finish(state);
}

void Normalizing(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NormalizeSourceText(Data().text));
    Finish(state);
}

void Splitting(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitTaskBlocks(TrimBlanksView(Data().normalized.Text)));
    Finish(state);
}

void Parsing(benchmark::State& state)
{
    for (auto _ : state) {
        for (QStringView block : Data().blocks)
            benchmark::DoNotOptimize(ParseTaskBlock(block, Data().folder.path()));
    }
    Finish(state);
}

// Parsing each block and writing its task, into memory.
void WritingTheDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentOf(Data().normalized, Data().folder.path()));
    Finish(state);
}

// A GIFT file of 10 MB (QUIZMELT_BENCH_GIFT_MB changes the size): every kind
// of question, weights, escapes, HTML, and questions that are left out.
QString GeneratedGift()
{
    const char* mb = std::getenv("QUIZMELT_BENCH_GIFT_MB");
    const qsizetype size = qsizetype(std::atof(mb ? mb : "10") * 1024 * 1024);
    static const QString questions[] = {
        QStringLiteral("// question %1\r\n::Q%1:: Which city is the capital of country %1?\r\n"
                       "{=Paris ~Lyon ~Marseille ~%25%Nice}\r\n"),
        QStringLiteral("Grant is {~buried =entombed ~living} in Grant's tomb number %1.\r\n"),
        QStringLiteral("The sun rises in the east (%1).{T}\r\n"),
        QStringLiteral("What is %1 + 2? {#=%1:0 ~%0%7}\r\n"),
        QStringLiteral("[html]<p>Name the <b>largest</b> planet &amp; its moon %1.</p>{=Jupiter =jupiter}\r\n"),
        QStringLiteral("Match it %1. {=a -> b =c -> d}\r\n"),
        QStringLiteral("Sum of\\n%1 and 1 {#=%1:1}\r\n"),
    };
    QString gift;
    gift.reserve(size + 256);
    for (int i = 0; gift.size() < size; ++i)
        gift += questions[i % std::size(questions)].arg(i) + QStringLiteral("\r\n");
    return gift;
}

struct GiftFixture {
    QString gift = GeneratedGift();
    QString tasks;
    GiftFixture()
    {
        tasks = TasksOf(GiftBank(gift));
    }
};

const GiftFixture& GiftData()
{
    static const GiftFixture fixture;
    return fixture;
}

QByteArray ConvertedInMemory(const QString& text)
{
    return DocumentOf({NormalizeSourceText(text), {}}, QString());
}

// The conversion of the task text a GIFT file yields...
void ConvertingImportedTasks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertedInMemory(GiftData().tasks));
    state.SetBytesProcessed(int64_t(state.iterations()) * GiftData().gift.size());
}

// The two steps of an import: reading the GIFT file into questions...
void ReadingGift(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GiftBank(GiftData().gift));
    state.SetBytesProcessed(int64_t(state.iterations()) * GiftData().gift.size());
}

// ...and writing them as task text.
void WritingImportedTasks(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Bank bank = GiftBank(GiftData().gift);
        state.ResumeTiming();
        benchmark::DoNotOptimize(TasksOf(bank));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * GiftData().gift.size());
}

// ...and the import and conversion of the GIFT file (goal: at most 1.5 times the first).
void ImportingAndConvertingGift(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertedInMemory(TasksOf(GiftBank(GiftData().gift))));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * GiftData().gift.size());
}

BENCHMARK(Decoding)->Unit(benchmark::kMillisecond);
BENCHMARK(Normalizing)->Unit(benchmark::kMillisecond);
BENCHMARK(Splitting)->Unit(benchmark::kMillisecond);
BENCHMARK(Parsing)->Unit(benchmark::kMillisecond);
BENCHMARK(WritingTheDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertingImportedTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadingGift)->Unit(benchmark::kMillisecond);
BENCHMARK(WritingImportedTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportingAndConvertingGift)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quizmelt

BENCHMARK_MAIN();
