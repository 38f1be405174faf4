#pragma once

#include "TaskTextMarks.h"

#include <QColor>
#include <QList>
#include <QStringView>
#include <QTextLayout>

namespace quizmelt {

// The colour in which answer signs of the kind are shown.
QColor SignColour(TaskKind kind);

// The colour of the wavy underline under a missing image or a skipped block.
QColor ProblemColour();

// The display formats that show the marks on a line with the given text: the
// sign coloured, and the line's text from its first to its last non-blank
// character underlined.
QList<QTextLayout::FormatRange> MarkFormats(const TLineMarks& marks, QStringView lineText);

}  // namespace quizmelt
