#include "QuestionImage.h"

#include "FileReading.h"
#include "Guid.h"
#include "Paths.h"
#include "xml/XmlDocumentHelper.h"

namespace quizmelt {

void EmbedQuestionImage(TXmlNode* task, const QString& imagePath)
{
    const QByteArray bytes = ReadWholeFile(imagePath);
    if (bytes.isEmpty())
        return;
    TsdElement* image = NodeNewUnicode(task, u"QuestionImage");
    image->SetValue(bytes.toBase64());
    AttributeAddUnicode(image, u"FileName", NewGuidText() + PathExtension(imagePath));
}

}  // namespace quizmelt
