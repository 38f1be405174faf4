#pragma once

#include "TaskBlockParser.h"

#include <QString>

namespace quizmelt {

class TXmlNode;

// At most this many answers of a task are written; the rest still count for its type.
inline constexpr qsizetype kWrittenAnswerLimit = 10;

// Writes the parsed task into its empty Task element: type, question, image
// and answers. Throws what EmbedQuestionImage throws.
void WriteTaskElement(TXmlNode* task, const TParsedTask& parsed);

// Parses the block and, when it holds a task, writes it into the Task element
// and returns true; otherwise returns false and leaves the element untouched.
bool FillTaskElement(QStringView block, TXmlNode* task, const QString& folder);

}  // namespace quizmelt
