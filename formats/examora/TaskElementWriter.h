#pragma once

#include "Finding.h"
#include "Question.h"

#include <QList>
#include <QStringView>

namespace quizmelt {

class TXmlNode;

// At most this many answers of a task are written; the rest still count for its type.
inline constexpr qsizetype kWrittenAnswerLimit = 10;

// The type of task a question is in a test document: choice single or
// multiple by its right choices, all of them counted; order; numeric input
// when the first accepted answer of every field is an integer, text input
// otherwise.
QStringView TaskTypeOf(const Question& question);

// Writes the question into its empty Task element: type, question, picture
// and at most the first ten answers. Throws what EmbedQuestionImage throws.
void WriteTaskElement(TXmlNode* task, const Question& question);

// Writes the question into the Task element and returns true when a test
// document can hold it; otherwise returns false and leaves the element
// untouched: a question without text or without answers. Answers after the
// tenth, and the accepted answers of a written field beyond its first, which
// the document cannot hold, are named in warnings added to findings.
bool FillTaskElement(const Question& question, TXmlNode* task, QList<Finding>& findings);

}  // namespace quizmelt
