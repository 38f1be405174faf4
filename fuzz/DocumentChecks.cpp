/*
 * Checks the shapes the conversion must produce. It checks task blocks for emptiness, edge line
 * breaks and blank lines. It checks a saved test document first by plain byte tests, then by
 * strict UTF-8 and XML character decoding, and only then by parsing with libxml2 and counting Task
 * elements. DocumentOfTaskText makes such a document in memory from normalized text, so callers
 * can feed its bytes straight into TestDocumentFault together with their own count of blocks.
 */
#include "DocumentChecks.h"

#include "SourceNormalizer.h"
#include "TaskTextReader.h"
#include "TestDocument.h"
#include "TextPrimitives.h"

#include <QBuffer>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace quizmelt::fuzz {

namespace {

// XML 1.0 Char: TAB, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD, U+10000..U+10FFFF.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes strictly (no overlong forms, no surrogates) and reports the first
// offset that is no well-formed UTF-8 or no XML character.
std::string FirstBadCharacter(const QByteArray& bytes)
{
    // Reads unsigned bytes so that lead and continuation bytes compare against 0x80 and above
    // without sign extension.
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = s[i];
        int length = 1;
        char32_t c = lead;
        char32_t minimum = 0;
        // ASCII bytes skip decoding and go straight to the XML character test with a length of 1.
        if (lead >= 0x80) {
            if (lead >= 0xC0 && lead < 0xE0) {
                length = 2, c = lead & 0x1F, minimum = 0x80;
            } else if (lead >= 0xE0 && lead < 0xF0) {
                length = 3, c = lead & 0x0F, minimum = 0x800;
            } else if (lead >= 0xF0 && lead < 0xF5) {
                length = 4, c = lead & 0x07, minimum = 0x10000;
            } else {
                return "no UTF-8 at byte " + std::to_string(i);
            }
            if (i + length > n)
                return "UTF-8 cut short at byte " + std::to_string(i);
            for (int k = 1; k < length; ++k) {
                if ((s[i + k] & 0xC0) != 0x80)
                    return "no UTF-8 at byte " + std::to_string(i);
                // Each continuation byte adds six bits. For example, C3 A9 gives 0x03 from the
                // lead, then 0x03 << 6 | 0x29 = 0xE9, which is at least the minimum 0x80 and is
                // accepted.
                c = c << 6 | (s[i + k] & 0x3F);
            }
            // Checking against the minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
            // Code points in the surrogate range are refused as well.
            if (c < minimum || (c >= 0xD800 && c <= 0xDFFF))
                return "no UTF-8 at byte " + std::to_string(i);
        }
        if (!IsXmlChar(c))
            return "character U+" + std::to_string(unsigned(c)) + " (decimal) at byte "
                   + std::to_string(i);
        i += length;
    }
    return std::string();
}

// Counts elements with this name among node, its following siblings and all their descendants.
// Nested matches are counted too.
qsizetype CountElements(const xmlNode* node, const char* name)
{
    qsizetype count = 0;
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name)))
            ++count;
        count += CountElements(node->children, name);
    }
    return count;
}

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

void IgnoreParserMessage(void*, const char*, ...) {}

}  // namespace

std::string TaskBlockFault(const QList<QStringView>& blocks)
{
    // A normalized text that is not blank must split into at least one block.
    if (blocks.isEmpty())
        return "no task block";
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const QStringView block = blocks[b];
        const std::string where = "block " + std::to_string(b + 1) + ": ";
        if (block.isEmpty())
            return where + "empty";
        if (block.startsWith(u"\r\n") || block.endsWith(u"\r\n"))
            return where + "starts or ends with a line break";
        // The blank test covers every line of the block, including its first and last line.
        for (QStringView line : block.tokenize(u"\r\n")) {
            if (IsBlankText(line))
                return where + "a blank line inside";
        }
    }
    return std::string();
}

std::string TestDocumentFault(const QByteArray& document, qsizetype blockCount)
{
    // The declaration must match exactly, byte for byte, at offset 0; a different spelling or
    // quoting counts as missing.
    if (!document.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))
        return "no XML declaration at the start";
    if (document.contains("^*^*^*^*^"))
        return "a line-break marker is left in the document";
    // Running the character scan before the parser means the report names a byte offset instead of
    // a parser message.
    if (const std::string bad = FirstBadCharacter(document); !bad.empty())
        return bad;

    // Silences libxml2's generic error output so that rejected inputs print nothing. The reason
    // for a rejection is still read from xmlGetLastError below.
    xmlSetGenericErrorFunc(nullptr, IgnoreParserMessage);
    const std::unique_ptr<xmlDoc, XmlDocFree> doc(
        xmlReadMemory(document.constData(), int(document.size()), "document.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        return std::string("libxml2 rejects the document: ")
               + (error && error->message ? error->message : "no reason given");
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !xmlStrEqual(root->name, reinterpret_cast<const xmlChar*>("Examora")))
        return "the root element is not Examora";
    const qsizetype tasks = CountElements(root, "Task");
    // Fewer Task elements than blocks is allowed, because a block may be left out of the document;
    // more is not.
    if (tasks > blockCount)
        return std::to_string(tasks) + " Task elements for " + std::to_string(blockCount)
               + " task blocks";
    return std::string();
}

QByteArray DocumentOfTaskText(const QString& normalized, const QString& folder, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Findings of the conversion are collected here and then dropped. Only thrown failures reach
    // the caller.
    QList<Finding> findings;
    TestDocumentWriter writer(buffer, findings);
    ReadTaskText({normalized, {}}, folder, title, writer, nullptr);
    return buffer.data();
}

}  // namespace quizmelt::fuzz
