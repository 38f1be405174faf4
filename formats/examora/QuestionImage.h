#pragma once

#include "PictureFiles.h"

#include <QString>

namespace quizmelt {

class TXmlNode;

// Appends to the task a "QuestionImage" element holding the image file's bytes
// as base64, named by a new GUID and the file's extension. An empty file adds
// nothing. Throws Failure "Cannot open file "PATH". REASON" when the file
// cannot be read, and "Picture file "PATH" is larger than 64 MiB" when its
// bytes, as read, are more than kPictureSizeLimit.
void EmbedQuestionImage(TXmlNode* task, const QString& imagePath);

}  // namespace quizmelt
