#pragma once

#include "Finding.h"
#include "Question.h"

#include <optional>
#include <vector>

namespace quizmelt {

enum class LineUnderline {
    None,
    ImageFound,  // the image line whose picture goes into the task
    Problem,     // a missing image, or the first line of a block that the conversion skips
};

// An answer sign where the task text parser reads one.
struct SignMark {
    qsizetype Start = 0;   // 0-based position in the line
    qsizetype Length = 1;  // in an order task with the place number and its ")" or "."
    AnswerKind Kind = AnswerKind::Choice;  // the kind of task that the sign itself begins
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

}  // namespace quizmelt
