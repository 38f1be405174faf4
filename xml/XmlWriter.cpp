#include "XmlWriter.h"

#include "conversion/Failure.h"

#include <QIODevice>

namespace quizmelt {

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(&device), buffer_(ownBuffer_)
{
    buffer_.reserve(2 * kChunkSize);
}

TsdXmlWriter::TsdXmlWriter(std::string& memory) : buffer_(memory) {}

namespace {

void WriteAll(QIODevice& device, QByteArrayView bytes)
{
    if (device.write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(QStringLiteral("Stream write error"));
}

}  // namespace

void TsdXmlWriter::Flush()
{
    if (!device_ || buffer_.empty())
        return;
    WriteAll(*device_, QByteArrayView(buffer_.data(), qsizetype(buffer_.size())));
    buffer_.clear();
}

void TsdXmlWriter::WriteThrough(QByteArrayView bytes)
{
    Flush();
    WriteAll(*device_, bytes);
}

}  // namespace quizmelt
