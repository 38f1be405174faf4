#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <cstring>
#include <initializer_list>

// The texts of a Moodle XML file as they go into it: UTF-8, escaped for XML,
// written straight into the bytes of the file without a UTF-16 copy between.
namespace quizmelt {

// Appends text as UTF-8 escaped for an XML text, or for an attribute value
// in double quotes: "&", "<", ">" (and '"' in an attribute) as references,
// every character as WrittenCharacter gives it.
void AppendXmlUtf8(QByteArray& out, QStringView text, bool attribute = false);

// Appends the HTML of text (as AppendHtmlOfText makes it) escaped for an XML
// text, as UTF-8, in one pass.
void AppendXmlOfHtmlUtf8(QByteArray& out, QStringView text);

// Appends parts one after another, room made for all of them at once.
inline void AppendParts(QByteArray& out, std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (QByteArrayView part : parts)
        size += part.size();
    const qsizetype at = out.size();
    out.resize(at + size);
    char* p = out.data() + at;
    for (QByteArrayView part : parts) {
        std::memcpy(p, part.data(), size_t(part.size()));
        p += part.size();
    }
}

}  // namespace quizmelt
