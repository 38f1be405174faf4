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

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(device)
{
    buffer_.reserve(kChunkSize);
}

TsdXmlWriter::~TsdXmlWriter() = default;

void TsdXmlWriter::Write(QByteArrayView bytes)
{
    if (buffer_.size() + bytes.size() > kChunkSize) {
        Flush();
        if (bytes.size() >= kChunkSize) {
            WriteAll(device_, bytes);
            return;
        }
    }
    buffer_.append(bytes);
}

void TsdXmlWriter::Flush()
{
    WriteAll(device_, buffer_);
    buffer_.clear();
}

}  // namespace quizmelt
