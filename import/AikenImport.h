#pragma once

#include "ImportedTask.h"

#include <QStringView>

namespace quizmelt {

// The questions of an Aiken file, the whole file decoded (line breaks CR LF, a
// lone CR or LF also ending a line). A question is one or more question lines,
// then answer lines "A. text" or "A) text" lettered in order, Latin or Cyrillic
// (А, Б, В ... without Ё and Й), then "ANSWER: X". It becomes a single choice
// task with X's answer right; X is read in the alphabet of the answers, a
// look-alike letter of the other alphabet counting as its twin. A question
// without answers, with a letter out of order or without a valid ANSWER line
// is skipped with an error at its first line. Throws nothing.
ImportedTasks ImportAiken(QStringView text);

}  // namespace quizmelt
