#include "XmlWriter.h"

#include "conversion/Failure.h"

#include <QIODevice>

namespace quizmelt {

namespace {

void WriteAll(QIODevice& device, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    if (device.write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(QStringLiteral("Stream write error"));
}

}  // namespace

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(&device), buffer_(ownBuffer_)
{
    buffer_.reserve(kChunkSize);
}

TsdXmlWriter::TsdXmlWriter(QByteArray& memory) : buffer_(memory) {}

TsdXmlWriter::~TsdXmlWriter() = default;

void TsdXmlWriter::Write(QByteArrayView bytes)
{
    if (device_ && buffer_.size() + bytes.size() > kChunkSize) {
        Flush();
        if (bytes.size() >= kChunkSize) {
            WriteAll(*device_, bytes);
            return;
        }
    }
    buffer_.append(bytes);
}

void TsdXmlWriter::Flush()
{
    if (!device_)
        return;
    WriteAll(*device_, buffer_);
    buffer_.truncate(0);
}

}  // namespace quizmelt
