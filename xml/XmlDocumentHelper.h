#pragma once

#include "XmlNodes.h"

#include <QStringView>

namespace quizmelt {

// Convenience operations that take UTF-16 names and values. Unlike a text
// value, their UTF-8 keeps line breaks as they are.

// Appends a child element named name to parent and gives it back.
TsdElement* NodeNewUnicode(TXmlNode* parent, QStringView name);
void AttributeAddUnicode(TXmlNode* node, QStringView name, QStringView value);
// The value is written "True" or "False".
void AttributeAddBool(TXmlNode* node, QStringView name, bool value);

}  // namespace quizmelt
