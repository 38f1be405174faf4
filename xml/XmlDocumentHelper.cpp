#include "XmlDocumentHelper.h"

#include "XmlText.h"

namespace quizmelt {

TsdElement* NodeNewUnicode(TXmlNode* parent, QStringView name)
{
    return parent->NodeNew(Utf16ToDocumentUtf8(name, false));
}

void AttributeAddUnicode(TXmlNode* node, QStringView name, QStringView value)
{
    node->AttributeAdd(Utf16ToDocumentUtf8(name, false), Utf16ToDocumentUtf8(value, false));
}

void AttributeAddBool(TXmlNode* node, QStringView name, bool value)
{
    AttributeAddUnicode(node, name, value ? u"True" : u"False");
}

}  // namespace quizmelt
