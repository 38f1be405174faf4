#pragma once

#include "SourceNormalizer.h"

#include <QString>

#include <functional>

namespace quizmelt {

// What a conversion reads of the window.
struct TConversionInput {
    QString SourceText;      // the editor's text
    QString FileName;        // where the test document goes
    QString Dir;             // folder of the task file opened last; empty when none
    QString OpenedFileName;  // the task file whose text was loaded last; empty when none
};

// Throws Failure "The test document would replace the task file" when target
// is the task file itself (another spelling or link of it too): the tasks
// would be lost for good.
void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target);

// Normalises the source text, hands the normalised text, with the source line
// of each of its lines, to showNormalised before anything can fail, cuts it
// into task blocks and saves the test document under FileName. Throws Failure;
// then no file is written.
void ConvertSourceText(TConversionInput input,
                       const std::function<void(const TNormalisedText&)>& showNormalised);

}  // namespace quizmelt
