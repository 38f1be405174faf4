#pragma once

// The engine's public face, all that the window, the converter, the fuzz
// target and the benchmarks need: read a task file, convert its text, check it.

#include "ConversionDriver.h"
#include "Diagnostics.h"
#include "Failure.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskTextMarks.h"
#include "TextPrimitives.h"
#include "Translation.h"

#include <QList>
#include <QString>

namespace quizmelt {

// A task file's text, as Open reads it.
struct TaskFile {
    QString FullPath;  // the path, made absolute
    QString Folder;    // where the text's image names are looked up
    QString Text;      // decoded, cut at a NUL, every line break CR LF
};

// Reads and decodes the task file as Open does with the filter. Throws Failure
// "Cannot open file ..." or, where UTF-8 is required, "File ... is not valid UTF-8 ...".
TaskFile ReadTaskFile(const QString& path, SourceFilter filter);

// What converting the text would find, at the text's lines. The test document
// is built in memory and dropped, so that a failure the conversion would meet
// (a picture that cannot be read) is thrown here too; no file is written.
QList<Finding> CheckTaskText(const QString& text, const ConversionTarget& target);

}  // namespace quizmelt
