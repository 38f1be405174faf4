// The window on a generated task file of 10 MB (QUIZMELT_BENCH_MB changes the
// size), headless: what the editor itself needs to take the text, Open, and
// Save of a text that Save has to normalize first or that is normalized already,
// and Save of a text in which normalizing changes every third line.

#include "EditorText.h"
#include "GeneratedTaskFile.h"
#include "MainWindow.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace quizmelt {
namespace {

struct Fixture : GeneratedTaskFile {
    QString testDocument = folder.filePath(QStringLiteral("tasks.xml"));

    Fixture() : GeneratedTaskFile("10") {}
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

// What every Open and every first Save pays at least: the editor's own
// document building for the text.
void EditorTakesTheText(benchmark::State& state)
{
    QPlainTextEdit editor;
    for (auto _ : state) {
        SetEditorText(editor, Data().text);
        QApplication::processEvents();
    }
    Finish(state);
}

void OpenTaskFile(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state) {
        form.OpenGivenFile(Data().path);
        QApplication::processEvents();
    }
    Finish(state);
}

// Save right after Open: the editor's text changes into the normalized one.
void SaveOpenedText(benchmark::State& state)
{
    TForm1 form;
    form.FileName = Data().testDocument;
    for (auto _ : state) {
        state.PauseTiming();
        form.OpenGivenFile(Data().path);
        QApplication::processEvents();
        state.ResumeTiming();
        form.ConvertSourceText();
        QApplication::processEvents();
    }
    Finish(state);
}

// Save again: the editor holds the normalized text already.
void SaveAgain(benchmark::State& state)
{
    TForm1 form;
    form.FileName = Data().testDocument;
    form.OpenGivenFile(Data().path);
    form.ConvertSourceText();
    QApplication::processEvents();
    for (auto _ : state) {
        form.ConvertSourceText();
        QApplication::processEvents();
    }
    Finish(state);
}

// The most edits that Save can need: every third line is made of blanks,
// which normalizing empties, so that the task separators all change.
void SaveOfBlankSeparators(benchmark::State& state)
{
    const QString line = QStringLiteral("Сколько будет 2+2?\n+ четыре\n   \n");
    const QString text = line.repeated(Data().text.size() / line.size());
    TForm1 form;
    form.FileName = Data().testDocument;
    for (auto _ : state) {
        state.PauseTiming();
        SetEditorText(*form.Memo1, text);
        QApplication::processEvents();
        state.ResumeTiming();
        form.ConvertSourceText();
        QApplication::processEvents();
    }
    Finish(state);
}

BENCHMARK(EditorTakesTheText)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OpenTaskFile)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(SaveOpenedText)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(SaveAgain)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(SaveOfBlankSeparators)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace quizmelt

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    quizmelt::Data();  // the task file is made before anything is timed
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
