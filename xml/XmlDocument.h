#pragma once

#include "SymbolTable.h"
#include "XmlNodes.h"
#include "XmlTypes.h"

#include <QString>

#include <deque>
#include <memory>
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
    // Replaces the file only once every byte is written: on any failure the
    // earlier file is unchanged and no temporary file is left. A folder that
    // takes no new files takes no document either. Throws Failure
    // "Cannot create file "PATH". REASON" or "Stream write error". A device or
    // a FIFO (/dev/null, a pipe) is written into, never replaced; a link that
    // someone else planted in a shared sticky folder is not followed.
    void SaveToFile(const QString& fileName) const;

private:
    TXmlDocument() = default;

    std::vector<std::unique_ptr<TXmlNode>> FRootNodes;
    TsdSymbolTable FSymbolTable;
    QByteArray FRootName;
    mutable std::deque<QByteArray> FIndents;  // by depth, made of FIndentsOf
    mutable QByteArray FIndentsOf;
};

}  // namespace quizmelt
