// Each stage of a conversion on a generated task file of 1 MB (QUIZMELT_BENCH_MB
// changes the size), throughput counted in bytes of the task file.

#include "Engine.h"
#include "GeneratedTaskFile.h"
#include "TaskBlockParser.h"


#include <benchmark/benchmark.h>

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

    ConversionTarget Target() const { return {QString(), folder.path(), QString()}; }
};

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

void BuildingTheTree(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeTestDocument(Data().normalized, Data().Target()));
    Finish(state);
}

void Writing(benchmark::State& state)
{
    const auto document = MakeTestDocument(Data().normalized, Data().Target());
    for (auto _ : state)
        benchmark::DoNotOptimize(document->SaveToBytes());
    Finish(state);
}

BENCHMARK(Decoding)->Unit(benchmark::kMillisecond);
BENCHMARK(Normalizing)->Unit(benchmark::kMillisecond);
BENCHMARK(Splitting)->Unit(benchmark::kMillisecond);
BENCHMARK(Parsing)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildingTheTree)->Unit(benchmark::kMillisecond);
BENCHMARK(Writing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quizmelt

BENCHMARK_MAIN();
