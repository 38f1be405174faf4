#pragma once

#include <QString>

namespace quizmelt {

class TXmlNode;

// Appends to the task a "QuestionImage" element holding the image file's bytes
// as base64, named by a new GUID and the file's extension. An empty file adds
// nothing. Throws Failure "Cannot open file "PATH". REASON" when the file
// cannot be read.
void EmbedQuestionImage(TXmlNode* task, const QString& imagePath);

}  // namespace quizmelt
