#pragma once

#include "Engine.h"

#include <QList>
#include <QString>

#include <optional>

namespace quizmelt {

// What the converter makes of an input.
enum class OutputKind {
    Document,  // --to xml: the test document
    Tasks,     // --to tasks: the task text, UTF-8 with a byte-order mark and CR LF
};

struct ConvertOptions {
    std::optional<TaskFormat> From;  // none: as the input's name suggests
    OutputKind To = OutputKind::Document;
    SourceFilter Filter = SourceFilter::Qst;
    QString Output;                  // -o; empty: beside the input
    bool Diagnose = true;
};

// Where an input's result goes without -o: its extension replaced by ".xml"
// for a test document, by ".qst" for task text.
QString DefaultOutputPath(const QString& inputPath, OutputKind to);

// What converting an input found, at the input's lines, and, when nothing
// could be written, why.
struct ConvertOutcome {
    QList<Finding> Findings;
    QString Failure;
};

// Reads the input as the window's Open does (importing it when it is no task
// text) and converts it as Save does, or writes its task text. Findings are
// given only with Diagnose. Throws Failure; then no file is written.
ConvertOutcome ConvertFile(const QString& input, const ConvertOptions& options);

// The same findings, with no file written: the test document is built in
// memory and dropped, so a failure the conversion would meet is thrown here too.
ConvertOutcome CheckFile(const QString& input, const ConvertOptions& options);

}  // namespace quizmelt
