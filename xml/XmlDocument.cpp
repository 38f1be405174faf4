#include "XmlDocument.h"

#include "XmlWriter.h"
#include "conversion/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace quizmelt {

namespace {

QString FullPath(const QString& fileName)
{
    if (fileName.isEmpty() || QDir::isAbsolutePath(fileName))
        return fileName;
    QString folder = QDir::currentPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + fileName;
}

[[noreturn]] void ThrowCannotCreate(const QString& fileName, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(fileName), reason));
}

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace

std::unique_ptr<TXmlDocument> TXmlDocument::CreateName(const QByteArray& rootName)
{
    std::unique_ptr<TXmlDocument> document(new TXmlDocument);
    document->FRootName = rootName;
    document->FRootNodes.push_back(std::make_unique<TsdDeclaration>(document.get()));
    auto root = std::make_unique<TsdElement>(document.get());
    root->SetName(rootName);
    document->FRootNodes.push_back(std::move(root));
    return document;
}

TXmlDocument::~TXmlDocument() = default;

TsdElement* TXmlDocument::Root() const
{
    for (const auto& node : FRootNodes) {
        if (node->ElementType() == xeElement)
            return static_cast<TsdElement*>(node.get());
    }
    return nullptr;
}

QByteArray TXmlDocument::LineBreak() const
{
    switch (EolStyle) {
    case esLF: return QByteArrayLiteral("\n");
    case esCR: return QByteArrayLiteral("\r");
    case esCRLF: break;
    }
    return QByteArrayLiteral("\r\n");
}

QByteArray TXmlDocument::Indent(int depth) const
{
    if (FIndentsOf != IndentString) {
        FIndents.clear();
        FIndentsOf = IndentString;
    }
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
    std::string bytes;
    TsdXmlWriter writer(bytes);
    for (const auto& node : FRootNodes)
        node->WriteStream(writer);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

void TXmlDocument::SaveToFile(const QString& fileName) const
{
    const QFileInfo target(fileName);
    if (target.isDir())
        ThrowCannotCreate(fileName, SystemErrorText(EISDIR));
    if (target.exists() && !target.isWritable())
        ThrowCannotCreate(fileName, SystemErrorText(EACCES));

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        ThrowCannotCreate(fileName, file.errorString());
    SaveToStream(file);
    // A short final write on a full disk is reported by flush(), not always by commit().
    if (!file.flush())
        throw Failure(QStringLiteral("Stream write error"));
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw Failure(QStringLiteral("Stream write error"));
        ThrowCannotCreate(fileName, file.errorString());
    }
}

}  // namespace quizmelt
