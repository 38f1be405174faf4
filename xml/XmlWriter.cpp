#include "XmlWriter.h"

#include "conversion/Failure.h"

#include <QIODevice>

namespace quizmelt {

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(&device), buffer_(ownBuffer_)
{
    buffer_.reserve(2 * kChunkSize);
}

TsdXmlWriter::TsdXmlWriter(std::string& memory) : buffer_(memory) {}

void TsdXmlWriter::Flush()
{
    if (!device_ || buffer_.empty())
        return;
    const auto size = qint64(buffer_.size());
    if (device_->write(buffer_.data(), size) != size)
        throw Failure(QStringLiteral("Stream write error"));
    buffer_.clear();
}

}  // namespace quizmelt
