#pragma once

#include "Finding.h"
#include "QuestionSink.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"

#include <QList>
#include <QString>

namespace quizmelt {

// The question that a parsed task means: its texts with every forced line
// break a line break, its kind from its type, its picture the file its image
// line names.
Question QuestionOfTask(const TParsedTask& task);

// Reads the task blocks of a normalized text into the sink, one question for
// each block that holds a task, under the title. Image names are looked up as
// they stand and then in folder. With findings, what diagnostics find is
// added, at the lines of the source text. Throws Failure "Index out of bounds
// (1)" for a text without blocks.
void ReadTaskText(const NormalizedText& normalized, const QString& folder, const QString& title,
                  QuestionSink& sink, QList<Finding>* findings);

}  // namespace quizmelt
