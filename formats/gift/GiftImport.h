#pragma once

#include "Finding.h"
#include "QuestionSink.h"

#include <QStringView>

namespace quizmelt {

// Reads the questions of a GIFT file into the sink under the title its first
// "$CATEGORY:" line names (the last category of its path), else under title;
// the whole file decoded (line breaks CR LF, a lone CR or LF also ending a
// line). A question is a run of non-blank lines
// ended by a blank line, its comment ("//") and "$CATEGORY:" lines dropped
// first. Multiple choice and true/false questions become choice tasks, short
// answer and numerical questions input tasks. Questions of kinds Examora lacks
// are skipped with a warning, broken ones with an error; what a kept question
// loses is reported as a warning. Every finding is at the first line of its
// question, added to findings. Throws nothing.
void ReadGift(QStringView text, const QString& title, QuestionSink& sink, QList<Finding>& findings);

}  // namespace quizmelt
