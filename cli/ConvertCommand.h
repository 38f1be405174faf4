#pragma once

#include "Engine.h"

#include <QList>
#include <QString>

#include <optional>

namespace quizmelt {

struct ConvertOptions {
    std::optional<Format> From;  // none: as the input's name suggests
    Format To = Format::Examora;
    TextDecoding Decoding = TextDecoding::Auto;
    QString Output;              // -o; empty: beside the input
    bool Diagnose = true;
};

// Where an input's result goes without -o: its extension replaced by that of
// the format written.
QString DefaultOutputPath(const QString& inputPath, Format to);

// What converting an input found, at the input's lines, and, when nothing
// could be written, why.
struct ConvertOutcome {
    QList<Finding> Findings;
    QString Failure;
};

// Reads the input in its format and writes its questions in the format
// asked for. Findings are given only with Diagnose. Throws Failure; then no
// file is written.
ConvertOutcome ConvertFile(const QString& input, const ConvertOptions& options);

// The same findings, with no file written: the questions are written to
// nowhere, so a failure the writing would meet is thrown here too.
ConvertOutcome CheckFile(const QString& input, const ConvertOptions& options);

}  // namespace quizmelt
