/*
 * Builds the node tree and writes it out. Nodes come from the arena open on this thread or from
 * the heap, and a tag in front of each node tells operator delete which. Containers keep
 * attributes first, then at most one text node, then children, and inserts and deletes keep
 * FDirectNodeCount and FValueIndex in step with that order. NodeSettle turns a finished child
 * element into bytes held by a TsdWrittenElement run, and each WriteStream emits its XML through
 * TsdXmlWriter using the document's format, line break and indent settings.
 */
#include "XmlNodes.h"

#include "Failure.h"
#include "XmlDocument.h"
#include "XmlText.h"
#include "XmlWriter.h"

namespace quizmelt {

namespace {

// The arena new nodes come from on this thread; only one is tracked, so a second TsdNodeArena
// replaces the first, and closing either sets this to null.
thread_local std::pmr::monotonic_buffer_resource* tOpenArena = nullptr;

// Each node's block starts with a tag that tells where it came from.
constexpr std::size_t kTagSize = alignof(std::max_align_t);

}  // namespace

std::pmr::memory_resource* NodeResource()
{
    return tOpenArena ? static_cast<std::pmr::memory_resource*>(tOpenArena)
                      : std::pmr::new_delete_resource();
}

TsdNodeArena::TsdNodeArena(TXmlDocument& document)
    : document_(document),
      resource_(std::make_unique<std::pmr::monotonic_buffer_resource>(4096)),
      exceptions_(std::uncaught_exceptions())
{
    tOpenArena = resource_.get();
}

TsdNodeArena::~TsdNodeArena()
{
    tOpenArena = nullptr;
    // exceptions_ holds the count in flight when the arena opened, so a larger count now means
    // unwinding from a throw made while it was open. Otherwise resource_ is destroyed with the
    // arena and all its blocks go at once, so every node made in it must be deleted or settled by
    // then.
    if (keep_ || std::uncaught_exceptions() > exceptions_)
        document_.KeepNodeMemory(std::move(resource_));
}

// TXmlNode

void* TXmlNode::operator new(std::size_t size)
{
    // Takes kTagSize extra bytes in front of the node and returns the address after them; as
    // kTagSize is alignof(std::max_align_t), the node keeps the block's alignment. Where that is
    // 16, a 48-byte node takes 64 bytes and starts 16 bytes in.
    auto* block = static_cast<unsigned char*>(tOpenArena ? tOpenArena->allocate(size + kTagSize)
                                                         : ::operator new(size + kTagSize));
    block[0] = tOpenArena != nullptr;
    return block + kTagSize;
}

void TXmlNode::operator delete(void* node, std::size_t)
{
    auto* block = static_cast<unsigned char*>(node) - kTagSize;
    // The tag, not tOpenArena, decides, because the arena may have closed or another be open when
    // the node is deleted; arena blocks go back only with the whole arena.
    if (!block[0])
        ::operator delete(block);
}

void TXmlNode::SetValue(const QByteArray&)
{
    throw Failure(QStringLiteral("cannot set value on this type of element"));
}

void TXmlNode::SetEscapedValue(const QByteArray&)
{
    throw Failure(QStringLiteral("cannot set value on this type of element"));
}

void TXmlNode::SetValueUnicode(QStringView value)
{
    // Converted and escaped in one pass: the same bytes as SetValue(WideToUtf8(value)).
    SetEscapedValue(Utf16ToEscapedDocumentUtf8(value, true));
}

void TXmlNode::SetValueAsDateTime(const QDateTime& value)
{
    SetValue(DateTimeText(value));
}

TsdElement* TXmlNode::NodeNew(QByteArrayView)
{
    throw Failure(QStringLiteral("cannot add node to this type of element"));
}

void TXmlNode::AttributeAdd(QByteArrayView, const QByteArray&)
{
    throw Failure(QStringLiteral("cannot add attribute"));
}

void TXmlNode::AttributeAddEscaped(QByteArrayView, const QByteArray&)
{
    throw Failure(QStringLiteral("cannot add attribute"));
}

void TXmlNode::NodeRemove(TXmlNode*) {}

void TXmlNode::Delete()
{
    if (FParent)
        FParent->NodeRemove(this);
}

int TXmlNode::TreeDepth() const
{
    int depth = 0;
    // Counts ancestors: the root element, whose FParent is null, is at 0, its children at 1, and
    // an attribute's value one below its attribute.
    for (const TXmlNode* p = FParent; p; p = p->FParent)
        ++depth;
    return depth;
}

QByteArrayView TXmlNode::GetIndent() const
{
    // Only xfReadable indents; xfCompact and xfPreserve get none, as GetEndOfLine gives them no
    // line break.
    if (FOwner->XmlFormat != xfReadable)
        return QByteArrayView();
    return FOwner->Indent(TreeDepth());
}

QByteArrayView TXmlNode::GetEndOfLine() const
{
    return FOwner->XmlFormat == xfReadable ? GetLineBreak() : QByteArrayView();
}

QByteArrayView TXmlNode::GetLineBreak() const
{
    return FOwner->LineBreak();
}

// TsdContainerNode

void TsdContainerNode::AttributeAdd(QByteArrayView name, const QByteArray& value)
{
    auto attribute = std::make_unique<TsdAttribute>(FOwner);
    attribute->SetName(name);
    attribute->SetValue(value);
    // Attributes go in at FDirectNodeCount, after the earlier ones and before text and children.
    // With one attribute and text at 1, the new one goes to 1, NodeInsert moves FValueIndex to 2
    // and the count becomes 2.
    NodeInsert(FDirectNodeCount, std::move(attribute));
    ++FDirectNodeCount;
}

void TsdContainerNode::AttributeAddEscaped(QByteArrayView name, const QByteArray& escaped)
{
    auto attribute = std::make_unique<TsdAttribute>(FOwner);
    attribute->SetName(name);
    attribute->SetEscapedValue(escaped);
    NodeInsert(FDirectNodeCount, std::move(attribute));
    ++FDirectNodeCount;
}

namespace {

// Most elements hold a few nodes: room for them at once spares the list
// growing one by one.
void MakeRoom(std::pmr::vector<std::unique_ptr<TXmlNode>>& nodes)
{
    if (nodes.capacity() == 0)
        nodes.reserve(4);
}

}  // namespace

void TsdContainerNode::NodeAdd(std::unique_ptr<TXmlNode> node)
{
    node->FParent = this;
    MakeRoom(FNodes);
    FNodes.push_back(std::move(node));
}

void TsdContainerNode::NodeInsert(int index, std::unique_ptr<TXmlNode> node)
{
    node->FParent = this;
    MakeRoom(FNodes);
    FNodes.insert(FNodes.begin() + index, std::move(node));
    // Inserting at or before the text pushes it on: text at 2, insert at 2, text now at 3.
    if (FValueIndex >= 0 && index <= FValueIndex)
        ++FValueIndex;
}

void TsdContainerNode::NodeDelete(int index)
{
    // Indices are fixed before erase destroys the node with its subtree. Deleting attribute 0
    // while the text is at 2 leaves the text at 1 and one attribute fewer.
    if (index == FValueIndex)
        FValueIndex = -1;
    else if (index < FValueIndex)
        --FValueIndex;
    if (index < FDirectNodeCount)
        --FDirectNodeCount;
    FNodes.erase(FNodes.begin() + index);
}

int TsdContainerNode::NodeIndexOf(const TXmlNode* node) const
{
    // From the end: the node deleted most often is the one just added.
    for (int i = NodeCount() - 1; i >= 0; --i) {
        if (FNodes[size_t(i)].get() == node)
            return i;
    }
    return -1;
}

void TsdContainerNode::NodeRemove(TXmlNode* child)
{
    const int index = NodeIndexOf(child);
    if (index >= 0)
        NodeDelete(index);
}

namespace {

// Texts from this size on are shared rather than copied when a document is
// written: an embedded picture is one.
constexpr qsizetype kSharedTextSize = 1 << 16;

bool HoldsLargeText(const TXmlNode& node)
{
    // Looks at text nodes and, recursively, at the nodes after a container's attributes; 65,536
    // bytes or more counts as large. Any other node, a written run among them, gives false.
    if (node.ElementType() == xeCharData)
        return static_cast<const TsdCharData&>(node).GetCoreValue().size() >= kSharedTextSize;
    const auto* container = dynamic_cast<const TsdContainerNode*>(&node);
    if (!container)
        return false;
    for (int i = container->DirectNodeCount(); i < container->NodeCount(); ++i) {
        if (HoldsLargeText(*container->Nodes(i)))
            return true;
    }
    return false;
}

}  // namespace

bool TsdContainerNode::NodeSettle(TXmlNode* child)
{
    int index = NodeIndexOf(child);
    if (index < 0 || child->ElementType() != xeElement)
        return false;
    // Settled, a large text would be copied into the bytes; as a node it costs
    // no more than the text itself, which is shared.
    if (HoldsLargeText(*child))
        return false;
    // Settled siblings share their blocks of bytes.
    auto* run = index > 0 ? dynamic_cast<TsdWrittenElement*>(Nodes(index - 1)) : nullptr;
    // Without a run just before, a new one goes in at the child's place and pushes the child one
    // on: with [attribute, text, A, B], settling A gives [attribute, text, run, A, B] and then
    // [attribute, text, run, B]; settling B then appends to that run.
    if (!run) {
        // The run outlives the arena of the element it settles.
        const auto* arena = tOpenArena;
        // With no arena open the run comes from the heap, so it survives the arena closing; the
        // open arena is put back right after.
        tOpenArena = nullptr;
        auto written = std::make_unique<TsdWrittenElement>(FOwner);
        tOpenArena = const_cast<std::pmr::monotonic_buffer_resource*>(arena);
        run = written.get();
        NodeInsert(index, std::move(written));
        ++index;
    }
    {
        // The child is written while still in the tree, so its indent follows its real depth; the
        // bytes keep the format, line break and indent of this moment, and later changes to them
        // do not reach these bytes.
        TsdXmlWriter writer(run->BlockWithRoom());
        child->WriteStream(writer);
    }
    NodeDelete(index);
    return true;
}

bool TsdContainerNode::HasSubContainers() const
{
    for (int i = FDirectNodeCount; i < NodeCount(); ++i) {
        if (Nodes(i)->ElementType() == xeElement)
            return true;
    }
    return false;
}

TsdNodeClosingStyle TsdContainerNode::NodeClosingStyle() const
{
    return FOwner->NodeClosingStyle != ncDefault ? FOwner->NodeClosingStyle : FNodeClosingStyle;
}

void TsdContainerNode::WriteAttributeList(TsdXmlWriter& writer, int count) const
{
    for (int i = 0; i < count; ++i) {
        const TXmlNode* node = Nodes(i);
        if (i == 0 || Nodes(i - 1)->ElementType() != xeCharData)
            writer.Write(" ");
        node->WriteStream(writer);
    }
}

// TsdElement

QByteArray TsdElement::Name() const
{
    return FOwner->SymbolTable().GetString(FNameID);
}

void TsdElement::SetName(QByteArrayView name)
{
    FNameID = FOwner->SymbolTable().AddString(name);
}

void TsdElement::SetValue(const QByteArray& value)
{
    // An empty value deletes the text node: NodeDelete sets FValueIndex to -1 and leaves
    // FDirectNodeCount, as the text sits at that index, not before it.
    if (value.isEmpty()) {
        if (FValueIndex >= 0)
            NodeDelete(FValueIndex);
        return;
    }
    if (FValueIndex >= 0) {
        Nodes(FValueIndex)->SetValue(value);
        return;
    }
    auto text = std::make_unique<TsdCharData>(FOwner);
    text->SetValue(value);
    NodeInsert(FDirectNodeCount, std::move(text));
    FValueIndex = FDirectNodeCount;
}

void TsdElement::SetEscapedValue(const QByteArray& escaped)
{
    // Escaping leaves an empty value empty and any other not: as in SetValue.
    if (escaped.isEmpty()) {
        if (FValueIndex >= 0)
            NodeDelete(FValueIndex);
        return;
    }
    if (FValueIndex >= 0) {
        Nodes(FValueIndex)->SetEscapedValue(escaped);
        return;
    }
    auto text = std::make_unique<TsdCharData>(FOwner);
    text->SetCoreValue(escaped);
    NodeInsert(FDirectNodeCount, std::move(text));
    FValueIndex = FDirectNodeCount;
}

TsdElement* TsdElement::NodeNew(QByteArrayView name)
{
    auto element = std::make_unique<TsdElement>(FOwner);
    element->SetName(name);
    TsdElement* added = element.get();
    NodeAdd(std::move(element));
    return added;
}

void TsdElement::WriteStream(TsdXmlWriter& writer) const
{
    const QByteArrayView indent = GetIndent();
    const QByteArray& name = FOwner->SymbolTable().GetString(FNameID);
    writer.Write(indent);
    writer.Write("<");
    writer.Write(name);
    WriteAttributeList(writer, FDirectNodeCount);
    // Only attributes and the close style: written as <a x="1"/> with the default DirectCloseTag,
    // otherwise as <a x="1"></a>.
    if (NodeCount() == FDirectNodeCount && NodeClosingStyle() == ncClose) {
        writer.Write(FOwner->DirectCloseTag);
        writer.Write(GetEndOfLine());
        return;
    }
    writer.Write(">");
    const bool hasSubContainers = HasSubContainers();
    // In xfReadable with a tab and LF, element a at depth 1 holding text t and then child b gives
    // "\t<a>t\n\t\t<b/>\n\t</a>\n": a first text follows > directly, and text gets a line of its
    // own only beside child elements. Text alone gives "\t<a>t</a>\n".
    for (int i = FDirectNodeCount; i < NodeCount(); ++i) {
        const TXmlNode* node = Nodes(i);
        const bool isText = node->ElementType() == xeCharData;
        const bool isFirst = i == FDirectNodeCount;
        if (isFirst && !isText)
            writer.Write(GetEndOfLine());
        if (isText && !isFirst && hasSubContainers)
            writer.Write(node->GetIndent());
        node->WriteStream(writer);
        if (isText && hasSubContainers)
            writer.Write(GetEndOfLine());
    }
    if (hasSubContainers)
        writer.Write(indent);
    writer.Write("</");
    writer.Write(name);
    writer.Write(">");
    writer.Write(GetEndOfLine());
}

// TsdWrittenElement

QByteArray& TsdWrittenElement::BlockWithRoom()
{
    // An element seldom takes more than the margin; one that does makes its
    // block grow, which costs a copy of the block.
    constexpr qsizetype kBlockSize = 1 << 20;
    constexpr qsizetype kMargin = 1 << 16;
    // A new block, at least a megabyte reserved, starts when under 64 KiB is free: with 1,000,000
    // bytes in a 1,048,576-byte block, 48,576 are left and the next element goes to a new block.
    if (FBlocks.empty() || FBlocks.back().capacity() - FBlocks.back().size() < kMargin) {
        FBlocks.emplace_back();
        FBlocks.back().reserve(kBlockSize);
    }
    return FBlocks.back();
}

void TsdWrittenElement::WriteStream(TsdXmlWriter& writer) const
{
    for (const QByteArray& block : FBlocks)
        writer.Write(block);
}

// TsdInsertionPoint

void TsdInsertionPoint::WriteStream(TsdXmlWriter& writer) const
{
    // Records the writer's byte count so far; writing the document again replaces it with the new
    // position.
    FOffset = writer.Written();
}

// TsdDeclaration

TsdDeclaration::TsdDeclaration(TXmlDocument* owner) : TsdContainerNode(owner)
{
    AttributeAdd("version", "1.0");
    AttributeAdd("encoding", "utf-8");
}

TsdElement* TsdDeclaration::NodeNew(QByteArrayView name)
{
    return TXmlNode::NodeNew(name);
}

void TsdDeclaration::WriteStream(TsdXmlWriter& writer) const
{
    writer.Write(GetIndent());
    writer.Write("<?xml");
    WriteAttributeList(writer, NodeCount());
    writer.Write("?>");
    writer.Write(GetLineBreak());
}

// TsdCharData

void TsdCharData::SetValue(const QByteArray& value)
{
    SetCoreValue(EscapeXmlText(FoldLineBreaks(value)));
}

QByteArray TsdCharData::GetOutputValue() const
{
    QByteArray value;
    {
        TsdXmlWriter writer(value);
        WriteOutputValue(writer);
    }
    return value;
}

void TsdCharData::WriteStream(TsdXmlWriter& writer) const
{
    WriteOutputValue(writer);
}

void TsdCharData::WriteOutputValue(TsdXmlWriter& writer) const
{
    // With LF the stored value goes out as it is. Otherwise each LF is replaced: "a\nb" with CRLF
    // gives "a", "\r\n", "b".
    if (FOwner->EolStyle == esLF) {
        writer.Write(FCoreValue);
        return;
    }
    const QByteArrayView lineBreak = FOwner->LineBreak();
    QByteArrayView rest(FCoreValue);
    for (qsizetype lf = rest.indexOf('\n'); lf >= 0; lf = rest.indexOf('\n')) {
        writer.Write(rest.first(lf));
        writer.Write(lineBreak);
        rest = rest.sliced(lf + 1);
    }
    writer.Write(rest);
}

// TsdQuotedText

void TsdQuotedText::SetValue(const QByteArray& value)
{
    SetCoreValue(EscapeXmlText(value));
}

void TsdQuotedText::WriteStream(TsdXmlWriter& writer) const
{
    const char* quote = FQuoteStyle == qsQuote ? "\"" : "'";
    writer.Write(quote);
    WriteOutputValue(writer);
    writer.Write(quote);
}

// TsdAttribute

TsdAttribute::TsdAttribute(TXmlDocument* owner)
    : TXmlNode(owner), FCoreValue(owner)
{
    // The value is a member, in no node list: this FParent puts it one level below the attribute,
    // and Delete on it reaches TXmlNode::NodeRemove, which does nothing.
    FCoreValue.FParent = this;
}

QByteArray TsdAttribute::Name() const
{
    return FOwner->SymbolTable().GetString(FNameID);
}

void TsdAttribute::SetName(QByteArrayView name)
{
    FNameID = FOwner->SymbolTable().AddString(name);
}

void TsdAttribute::SetValue(const QByteArray& value)
{
    FCoreValue.SetValue(value);
}

void TsdAttribute::WriteStream(TsdXmlWriter& writer) const
{
    writer.Write(FOwner->SymbolTable().GetString(FNameID));
    writer.Write("=");
    FCoreValue.WriteStream(writer);
}

}  // namespace quizmelt
