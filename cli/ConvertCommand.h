#pragma once

#include "Engine.h"

#include <QList>
#include <QString>

namespace quizmelt {

// Where the test document of a task file goes: its extension replaced by ".xml".
QString DefaultOutputPath(const QString& inputPath);

// Reads the task file as the window's Open does with the given filter and
// converts it as Save does. With diagnose, also returns the findings of its
// text. Throws Failure; then nothing is returned.
QList<Finding> ConvertTaskFile(const QString& inputPath, const QString& outputPath,
                                SourceFilter filter, bool diagnose);

// The findings of the task file's text. The test document is built in memory
// and dropped, so a failure the conversion would meet is thrown here too; no
// file is written.
QList<Finding> CheckTaskFile(const QString& inputPath, SourceFilter filter);

}  // namespace quizmelt
