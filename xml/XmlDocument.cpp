/*
 * Holds a document as a list of top-level nodes, the declaration and then the root element, and
 * saves it by handing each of them one TsdXmlWriter in turn. Line breaks and indents are derived
 * from the public settings when asked for, and indents are cached per depth. Memory handed over by
 * KeepNodeMemory is released after the nodes, when the document is destroyed.
 */
#include "XmlDocument.h"

#include "OutputFile.h"
#include "XmlWriter.h"

namespace quizmelt {

std::unique_ptr<TXmlDocument> TXmlDocument::CreateName(const QByteArray& rootName)
{
    std::unique_ptr<TXmlDocument> document(new TXmlDocument);
    document->FRootName = rootName;
    // The declaration goes first so that each save writes it before the root; Root() passes over
    // it because its type is xeDeclaration.
    document->FRootNodes.push_back(std::make_unique<TsdDeclaration>(document.get()));
    auto root = std::make_unique<TsdElement>(document.get());
    root->SetName(rootName);
    document->FRootNodes.push_back(std::move(root));
    return document;
}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::KeepNodeMemory(std::unique_ptr<std::pmr::monotonic_buffer_resource> memory)
{
    FKeptNodeMemory.push_back(std::move(memory));
}

TsdElement* TXmlDocument::Root() const
{
    for (const auto& node : FRootNodes) {
        if (node->ElementType() == xeElement)
            return static_cast<TsdElement*>(node.get());
    }
    return nullptr;
}

QByteArrayView TXmlDocument::LineBreak() const
{
    switch (EolStyle) {
    case esLF: return "\n";
    case esCR: return "\r";
    case esCRLF: break;
    }
    return "\r\n";
}

QByteArrayView TXmlDocument::Indent(int depth) const
{
    // The indent string is seldom changed: sharing its bytes tells it is the same.
    if (FIndentsOf.constData() != IndentString.constData() && FIndentsOf != IndentString) {
        FIndents.clear();
        FIndentsOf = IndentString;
    }
    // Entry i is IndentString repeated i times: with a tab, Indent(2) builds "", "\t" and "\t\t".
    while (FIndents.size() <= size_t(depth))
        FIndents.push_back(IndentString.repeated(int(FIndents.size())));
    return FIndents[size_t(depth)];
}

void TXmlDocument::SaveToStream(QIODevice& device) const
{
    TsdXmlWriter writer(device);
    for (const auto& node : FRootNodes)
        node->WriteStream(writer);
    writer.Flush();
}

QByteArray TXmlDocument::SaveToBytes() const
{
    QByteArray bytes;
    {
        TsdXmlWriter writer(bytes);
        for (const auto& node : FRootNodes)
            node->WriteStream(writer);
    }
    // The writer's scope has closed before bytes is returned; SaveToStream calls Flush instead.
    return bytes;
}

void TXmlDocument::SaveToFile(const QString& fileName) const
{
    OutputFile output(fileName);
    SaveToStream(output.Device());
    // Commit is reached only after the whole tree was written; a throw from SaveToStream skips it.
    output.Commit();
}

}  // namespace quizmelt
