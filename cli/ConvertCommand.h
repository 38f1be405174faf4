#pragma once

#include "conversion/SourceDecoding.h"

#include <QString>

namespace quizmelt {

// Where the test document of a task file goes: its extension replaced by ".xml".
QString DefaultOutputPath(const QString& inputPath);

// Reads the task file as the window's Open does with the given filter and
// converts it as Save does. Throws Failure.
void ConvertTaskFile(const QString& inputPath, const QString& outputPath, SourceFilter filter);

}  // namespace quizmelt
