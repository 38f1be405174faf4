#include "XmlDocument.h"

#include "XmlWriter.h"
#include "conversion/Failure.h"
#include "conversion/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& fileName, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot create file \"%1\". %2").arg(AbsolutePathAsJoined(fileName), reason));
}

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// True when the path names, links followed, something that is neither a file
// nor a folder: a device such as /dev/null, a FIFO, a socket.
bool IsSpecialFile(const QString& fileName)
{
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0
           && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// Writes into a device or a pipe as it is: replacing it by a file would destroy
// it, and it holds no earlier document to keep.
void SaveIntoSpecialFile(const TXmlDocument& document, const QString& fileName)
{
    // Non-blocking, so that a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        ThrowCannotCreate(fileName, SystemErrorText(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ThrowCannotCreate(fileName, file.errorString());
    }
    document.SaveToStream(file);
}

// A link in a sticky folder that anyone may write into (/tmp) and that belongs
// neither to the user nor to the folder's owner may have been planted there to
// send the document elsewhere: it is not followed, whatever the kernel's own
// setting for such links.
bool IsForeignLinkInSharedFolder(const QString& fileName)
{
    struct stat link {};
    if (::lstat(QFile::encodeName(fileName).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return false;
    struct stat folder {};
    const QByteArray folderName = QFile::encodeName(QFileInfo(fileName).absolutePath());
    if (::stat(folderName.constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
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
    QByteArray bytes;
    {
        TsdXmlWriter writer(bytes);
        for (const auto& node : FRootNodes)
            node->WriteStream(writer);
    }
    return bytes;
}

void TXmlDocument::SaveToFile(const QString& fileName) const
{
    if (IsForeignLinkInSharedFolder(fileName))
        ThrowCannotCreate(fileName, SystemErrorText(EACCES));
    const QFileInfo target(fileName);
    if (target.isDir())
        ThrowCannotCreate(fileName, SystemErrorText(EISDIR));
    if (target.exists() && !target.isWritable())
        ThrowCannotCreate(fileName, SystemErrorText(EACCES));
    if (IsSpecialFile(fileName))
        return SaveIntoSpecialFile(*this, fileName);

    // Never written in place: a full disk, a kill or a second save at that
    // moment would leave a cut-off document where the earlier one was.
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
