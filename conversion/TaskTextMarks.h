#pragma once

#include "Diagnostics.h"
#include "TaskBlockParser.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quizmelt {

enum class LineUnderline {
    None,
    ImageFound,  // the image line whose picture goes into the task
    Problem,     // a missing image, or the first line of a block that the conversion skips
};

// An answer sign where the parser reads one.
struct SignMark {
    qsizetype Start = 0;   // 0-based position in the line
    qsizetype Length = 1;  // in an order task with the place number and its ")" or "."
    TaskKind Kind = TaskKind::Choice;  // the kind of task that the sign itself begins
};

struct LineMarks {
    qsizetype Line = 0;  // 1-based line of the text
    std::optional<SignMark> Sign;
    LineUnderline Underline = LineUnderline::None;
    QList<Finding> Findings;  // Line is the same as above
};

// The marked lines of a task text, in line order; lines without marks are left out.
struct TextMarks {
    std::vector<LineMarks> Lines;

    // The marks of the 1-based line, or null when it has none.
    const LineMarks* Find(qsizetype line) const;
};

// What converting text would make of its lines: the answer signs, the image
// lines and the findings of DiagnoseSourceText, by the lines of text as given.
// Image names are looked up as the conversion looks them up, in folder.
TextMarks MarkTaskText(QStringView text, const QString& folder);

}  // namespace quizmelt
