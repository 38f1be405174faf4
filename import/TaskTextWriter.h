#pragma once

#include "ImportedTask.h"

#include <QList>
#include <QString>

namespace quizmelt {

// Task text made of imported questions.
struct TaskText {
    QString Text;                  // every line followed by CR LF
    QList<qsizetype> LineOrigins;  // for each line, the 1-based line of the imported file
};

// Writes the imported questions as task text that reads back as they are
// meant: the same question, answers, marks and task type. Lines that task text
// would read otherwise are guarded: a leading blank before an answer sign,
// forced line breaks where a sentence end would not give a line break, a blank
// after two closing backslashes. What task text cannot say is left out with a
// warning in imported.Findings: a whole question (a lone "?", one that would
// read as an image line, one without answers) or a single answer (an input
// answer that would read as a caption). A first question that begins with an
// answer sign gets a line "-" before it, which the conversion skips, with a
// warning. Afterwards imported.Tasks holds the questions written,
// in the order written, with their texts as the conversion will read them.
// folder, when given, is where the task text's image names will be looked
// up: a question line that looks like an image line is then written as it is
// when its name finds no picture there.
TaskText WriteTaskText(ImportedTasks& imported, const QString& folder = QString());

}  // namespace quizmelt
