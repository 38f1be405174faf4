#pragma once

#include "Finding.h"
#include "QuestionSink.h"

#include <QByteArray>
#include <QIODevice>

namespace quizmelt {

// Reads the questions of a Moodle XML file into the sink, in file order,
// under the title its first category names (the last category of its path),
// else under defaultTitle. Multiple choice, true/false, short answer,
// numerical, ordering and cloze questions whose blanks are all short answer
// or numerical are brought along; every other question is skipped with a
// warning naming its type, and what a kept question loses is added to
// findings at its line. The first picture of a question's text comes with its
// bytes, named by the question's place in the file. The device is read in
// pieces from where it stands, with the limits of the document feed. Throws
// Failure when the file is not well-formed XML, its root element is not
// "quiz", it declares entities or refers to undeclared ones, or it cannot be
// read.
void ReadMoodleXml(QIODevice& document, const QString& defaultTitle, QuestionSink& sink, QList<Finding>& findings);

// The questions and findings of a file held in memory.
Bank ReadMoodleXml(const QByteArray& document, QList<Finding>& findings);

}  // namespace quizmelt
