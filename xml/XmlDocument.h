#pragma once

#include "SymbolTable.h"
#include "XmlNodes.h"

#include <QString>

#include <deque>
#include <memory>
#include <memory_resource>
#include <vector>

class QIODevice;

namespace quizmelt {

// An XML document held in memory: the declaration and one root element. It
// only writes XML, in UTF-8 without a byte-order mark.
class TXmlDocument {
public:
    // A document with the declaration version="1.0" encoding="utf-8" and an
    // empty root element of the given name.
    static std::unique_ptr<TXmlDocument> CreateName(const QByteArray& rootName);
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    TsdElement* Root() const;

    TXmlFormatType XmlFormat = xfPreserve;
    TsdEolStyle EolStyle = esCRLF;
    QByteArray IndentString = QByteArrayLiteral("\t");
    TsdNodeClosingStyle NodeClosingStyle = ncClose;
    QByteArray DirectCloseTag = QByteArrayLiteral("/>");
    TsdStringEncoding ExternalEncoding = seUTF8;

    TsdSymbolTable& SymbolTable() { return FSymbolTable; }
    QByteArrayView LineBreak() const;
    // IndentString repeated depth times; the view stays valid while the document lives.
    QByteArrayView Indent(int depth) const;

    // Serialises the whole tree. Throws Failure "Stream write error".
    void SaveToStream(QIODevice& device) const;
    QByteArray SaveToBytes() const;
    // Opens the output file (OutputFile says how it keeps the earlier file),
    // then writes the whole tree into it. Throws Failure
    // "Cannot create file "PATH". REASON" or "Stream write error".
    void SaveToFile(const QString& fileName) const;

    // Keeps the memory of nodes made in an arena that closed while they were
    // still in the document.
    void KeepNodeMemory(std::unique_ptr<std::pmr::monotonic_buffer_resource> memory);

private:
    TXmlDocument() = default;

    // Before the nodes, so that it is released after them.
    std::vector<std::unique_ptr<std::pmr::monotonic_buffer_resource>> FKeptNodeMemory;
    std::vector<std::unique_ptr<TXmlNode>> FRootNodes;
    TsdSymbolTable FSymbolTable;
    QByteArray FRootName;
    mutable std::deque<QByteArray> FIndents;  // by depth, made of FIndentsOf
    mutable QByteArray FIndentsOf;
};

}  // namespace quizmelt
