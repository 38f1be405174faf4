#pragma once

#include "Finding.h"
#include "QuestionSink.h"

#include <QByteArray>
#include <QIODevice>

namespace quizmelt {

// Reads the questions of an Examora test document into the sink: the tasks of
// every group, in document order, under the title of the first group (or
// defaultTitle when it has none), with what was left out or changed added to
// findings. A picture comes with its bytes, named by the task's place in the
// document. The device is read in pieces from where it stands. Throws Failure
// when the document is not well-formed XML, is no Examora test document,
// declares entities or refers to undeclared ones, or cannot be read.
void ReadExamoraDocument(QIODevice& document, const QString& defaultTitle, QuestionSink& sink,
                         QList<Finding>& findings);

// The questions and findings of a document held in memory.
Bank ReadExamoraDocument(const QByteArray& document, QList<Finding>& findings);

}  // namespace quizmelt
