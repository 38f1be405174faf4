#pragma once

#include "TaskTextMarks.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace quizmelt {

// The 1-based line of the editor's text shown at the point of its viewport;
// nothing below the last line.
std::optional<qsizetype> EditorLineAt(const QPlainTextEdit& editor, QPoint point);

// Where the 1-based line is shown in the editor's viewport, wrapped parts included.
QRect EditorLineRect(const QPlainTextEdit& editor, qsizetype line);

// The tool tip of a line: the messages of its findings, one a line; empty
// when it has none.
QString MarkToolTip(const TTextMarks& marks, qsizetype line);

// The tool tip as rich text that keeps each message on one line: a word
// wrapped tip is narrow, and an image name could otherwise pass for markup.
QString ToolTipHtml(const QString& tip);

}  // namespace quizmelt
