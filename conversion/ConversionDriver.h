#pragma once

#include "TestDocument.h"

#include <QString>

namespace quizmelt {

// Throws Failure "The test document would replace the task file" when target
// is the task file itself (another spelling or link of it too): the tasks
// would be lost for good.
void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target);

// Normalizes the source text and saves the test document of its tasks under
// target.FileName; with findings, also gives what diagnostics find, at the
// source text's lines. Throws Failure; then no file is written.
void ConvertSourceText(QString sourceText, const ConversionTarget& target,
                       QList<TFinding>* findings = nullptr);

}  // namespace quizmelt
