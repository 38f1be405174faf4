#pragma once

#include "Finding.h"

#include <QList>
#include <QString>

#include <cstdio>

namespace quizmelt {

// The text with its control characters (U+0000 to U+001F, U+007F to U+009F)
// written as \n, \r, \t, \e or \xHH, so that a file name holding a line break
// or a terminal's escape sequence can neither split a message nor reach the
// terminal raw. A backslash stays as it is: messages are read, not parsed back.
QString OneLine(const QString& text);

// "quizmelt-convert: TEXT" on standard error.
void PrintError(const QString& text);

// Each finding GNU style, "INPUT:LINE: error: message", so editors and build
// tools can jump to the line.
void PrintFindings(const QString& input, const QList<Finding>& findings, std::FILE* stream);

}  // namespace quizmelt
