#pragma once

#include "ImportedTask.h"

#include <QByteArray>
#include <QIODevice>

namespace quizmelt {

// The questions of an Examora test document: the tasks of every group, in
// document order, with what was left out or changed on the way. The device is
// read in pieces from where it stands. Throws Failure when the document is
// not well-formed XML, is no Examora test document, declares entities or
// refers to undeclared ones, or cannot be read.
ImportedTasks ReadExamoraDocument(QIODevice& document);

// The same, for a document held in memory.
ImportedTasks ReadExamoraDocument(const QByteArray& document);

}  // namespace quizmelt
