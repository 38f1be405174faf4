#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

#include <memory>
#include <memory_resource>
#include <vector>

namespace quizmelt {

enum TsdElementType {
    xeElement, xeAttribute, xeCharData, xeComment, xeCData, xeCondSection, xeDeclaration,
    xeStylesheet, xeDocType, xeDtdElement, xeDtdAttList, xeDtdEntity, xeDtdNotation,
    xeInstruction, xeWhiteSpace, xeQuotedText, xeEndTag, xeError
};

enum TXmlFormatType { xfCompact, xfReadable, xfPreserve };

enum TsdEolStyle { esLF, esCRLF, esCR };

enum TsdNodeClosingStyle { ncDefault, ncFull, ncClose };

enum TsdStringEncoding {
    seAnsi, seUTF8, seUTF16BE, seUTF16LE, seUTF32BE, seUTF32LE, seUCS4_2143, seUCS4_3412, seEBCDIC
};

enum TsdQuoteStyle { qsQuote, qsApos };

class TXmlDocument;
class TsdXmlWriter;
class TsdElement;

// Where the nodes made now and their lists come from: the open node arena, or the heap.
std::pmr::memory_resource* NodeResource();

// The nodes of one element that are made and freed together, as a task's
// elements are: while the arena is open on this thread, new nodes come from
// it, and their memory goes back in one piece when it closes instead of node
// by node. Nodes that outlive it (an element that was not settled, or one
// left behind by a failure) keep their memory for as long as the document lives.
class TsdNodeArena {
public:
    explicit TsdNodeArena(TXmlDocument& document);
    ~TsdNodeArena();
    TsdNodeArena(const TsdNodeArena&) = delete;
    TsdNodeArena& operator=(const TsdNodeArena&) = delete;

    // The nodes made in the arena are still in the document.
    void Keep() { keep_ = true; }

private:
    TXmlDocument& document_;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> resource_;
    int exceptions_;
    bool keep_ = false;
};

// A node of the test document. Names and values are UTF-8; the document owns
// every node through its parent's node list.
class TXmlNode {
public:
    explicit TXmlNode(TXmlDocument* owner) : FOwner(owner) {}
    virtual ~TXmlNode() = default;
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    // Nodes come from the node arena when one is open on this thread, from
    // the heap otherwise.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size);

    TXmlDocument* Document() const { return FOwner; }
    TXmlNode* Parent() const { return FParent; }

    virtual TsdElementType ElementType() const = 0;
    virtual QByteArray Name() const { return QByteArray(); }
    virtual void SetName(QByteArrayView) {}
    // Throws Failure "cannot set value on this type of element" unless overridden.
    virtual void SetValue(const QByteArray& value);
    // SetValue with the value escaped already, as SetValue would escape it.
    virtual void SetEscapedValue(const QByteArray& escaped);
    void SetValueUnicode(QStringView value);
    void SetValueAsDateTime(const QDateTime& value);

    // Throw Failure "cannot add node to this type of element" or
    // "cannot add attribute" unless overridden.
    virtual TsdElement* NodeNew(QByteArrayView name);
    virtual void AttributeAdd(QByteArrayView name, const QByteArray& value);
    // AttributeAdd with the value escaped already.
    virtual void AttributeAddEscaped(QByteArrayView name, const QByteArray& escaped);

    // Removes this node from its parent and frees it with its subtree; a node
    // without a parent is left as it is. The node must not be used afterwards.
    void Delete();

    int TreeDepth() const;
    QByteArrayView GetIndent() const;
    QByteArrayView GetEndOfLine() const;
    QByteArrayView GetLineBreak() const;

    virtual void WriteStream(TsdXmlWriter& writer) const = 0;

protected:
    friend class TsdContainerNode;
    friend class TsdAttribute;
    virtual void NodeRemove(TXmlNode* child);

    TXmlDocument* FOwner;
    TXmlNode* FParent = nullptr;
};

// A node that holds other nodes: its attributes first, then at most one text
// node at FValueIndex, then its child elements.
class TsdContainerNode : public TXmlNode {
public:
    using TXmlNode::TXmlNode;

    int NodeCount() const { return int(FNodes.size()); }
    TXmlNode* Nodes(int index) const { return FNodes[size_t(index)].get(); }
    int DirectNodeCount() const { return FDirectNodeCount; }
    int ValueIndex() const { return FValueIndex; }

    void AttributeAdd(QByteArrayView name, const QByteArray& value) override;
    void AttributeAddEscaped(QByteArrayView name, const QByteArray& escaped) override;
    void NodeAdd(std::unique_ptr<TXmlNode> node);
    void NodeInsert(int index, std::unique_ptr<TXmlNode> node);
    void NodeDelete(int index);
    // Position of the child, -1 when it is none of this node's.
    int NodeIndexOf(const TXmlNode* node) const;

    // Replaces the child element by the bytes it writes, added to those of the
    // settled siblings just before it. A finished element is kept this way: a
    // node per text and attribute costs many times the text. An element that
    // holds a large text (a picture) stays as it is, so that its text is
    // never copied.
    // Gives false when the child stays a node.
    bool NodeSettle(TXmlNode* child);

    bool HasSubContainers() const;
    TsdNodeClosingStyle NodeClosingStyle() const;

protected:
    void NodeRemove(TXmlNode* child) override;
    void WriteAttributeList(TsdXmlWriter& writer, int count) const;

    std::pmr::vector<std::unique_ptr<TXmlNode>> FNodes{NodeResource()};
    int FDirectNodeCount = 0;
    int FValueIndex = -1;
    TsdNodeClosingStyle FNodeClosingStyle = ncDefault;
};

class TsdElement : public TsdContainerNode {
public:
    using TsdContainerNode::TsdContainerNode;

    TsdElementType ElementType() const override { return xeElement; }
    QByteArray Name() const override;
    void SetName(QByteArrayView name) override;
    // An empty value removes the text node; otherwise it is made or replaced.
    void SetValue(const QByteArray& value) override;
    void SetEscapedValue(const QByteArray& escaped) override;
    TsdElement* NodeNew(QByteArrayView name) override;
    void WriteStream(TsdXmlWriter& writer) const override;

private:
    int FNameID = 0;
};

// Elements that have been written out already: they write their bytes again.
class TsdWrittenElement : public TXmlNode {
public:
    explicit TsdWrittenElement(TXmlDocument* owner) : TXmlNode(owner) {}

    TsdElementType ElementType() const override { return xeElement; }
    void WriteStream(TsdXmlWriter& writer) const override;

    // The block that the next element is written into, its room reserved.
    QByteArray& BlockWithRoom();

private:
    // Blocks of about a megabyte: one growing buffer would need its old and new
    // copies at once, and a buffer per element would scatter the heap.
    std::vector<QByteArray> FBlocks;
};

// Where elements written on their own will go: it writes nothing and notes
// how many bytes the writer had written when it came to it.
class TsdInsertionPoint : public TXmlNode {
public:
    explicit TsdInsertionPoint(TXmlDocument* owner) : TXmlNode(owner) {}

    TsdElementType ElementType() const override { return xeElement; }
    void WriteStream(TsdXmlWriter& writer) const override;

    // -1 until the point is written.
    qint64 Offset() const { return FOffset; }

private:
    mutable qint64 FOffset = -1;
};

// <?xml version="1.0" encoding="utf-8"?>
class TsdDeclaration : public TsdContainerNode {
public:
    explicit TsdDeclaration(TXmlDocument* owner);

    TsdElementType ElementType() const override { return xeDeclaration; }
    QByteArray Name() const override { return QByteArrayLiteral("xml"); }
    TsdElement* NodeNew(QByteArrayView name) override;
    void WriteStream(TsdXmlWriter& writer) const override;
};

// A text value. Its core value is stored folded and escaped, ready for output.
class TsdCharData : public TXmlNode {
public:
    using TXmlNode::TXmlNode;

    TsdElementType ElementType() const override { return xeCharData; }
    void SetValue(const QByteArray& value) override;
    void SetEscapedValue(const QByteArray& escaped) override { SetCoreValue(escaped); }
    void WriteStream(TsdXmlWriter& writer) const override;

    const QByteArray& GetCoreValue() const { return FCoreValue; }
    void SetCoreValue(const QByteArray& value) { FCoreValue = value; }
    // The core value with each LF written as the document's line break.
    QByteArray GetOutputValue() const;

protected:
    void WriteOutputValue(TsdXmlWriter& writer) const;

    QByteArray FCoreValue;
};

// The quoted value of an attribute: escaped, never folded.
class TsdQuotedText : public TsdCharData {
public:
    using TsdCharData::TsdCharData;

    TsdElementType ElementType() const override { return xeQuotedText; }
    void SetValue(const QByteArray& value) override;
    void WriteStream(TsdXmlWriter& writer) const override;

private:
    TsdQuoteStyle FQuoteStyle = qsQuote;
};

class TsdAttribute : public TXmlNode {
public:
    explicit TsdAttribute(TXmlDocument* owner);

    TsdElementType ElementType() const override { return xeAttribute; }
    QByteArray Name() const override;
    void SetName(QByteArrayView name) override;
    void SetValue(const QByteArray& value) override;
    void SetEscapedValue(const QByteArray& escaped) override { FCoreValue.SetEscapedValue(escaped); }
    void WriteStream(TsdXmlWriter& writer) const override;

private:
    TsdQuotedText FCoreValue;  // held in the attribute itself: one heap block less each
    int FNameID = 0;
};

}  // namespace quizmelt
