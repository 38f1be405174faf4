#include "XmlWriter.h"

#include "conversion/Failure.h"

#include <QIODevice>

namespace quizmelt {

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(&device), buffer_(ownBuffer_)
{
    buffer_.reserve(2 * kChunkSize);
}

TsdXmlWriter::TsdXmlWriter(QByteArray& memory) : buffer_(memory) {}

namespace {

void WriteAll(QIODevice& device, QByteArrayView bytes)
{
    if (device.write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(QStringLiteral("Stream write error"));
}

}  // namespace

void TsdXmlWriter::Flush()
{
    if (!device_ || buffer_.isEmpty())
        return;
    WriteAll(*device_, buffer_);
    buffer_.resize(0);  // keeps the capacity, unlike clear()
}

void TsdXmlWriter::WriteThrough(QByteArrayView bytes)
{
    Flush();
    WriteAll(*device_, bytes);
}

}  // namespace quizmelt
