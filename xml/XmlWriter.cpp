/*
 * Implements the writer's slow paths. Each constructor binds buffer_ either to the writer's own 64
 * KiB chunk or to the caller's array, and UseBuffer resets next_ and end_ whenever that array is
 * reallocated or emptied. In device mode Flush must be called before destruction, since the
 * destructor hands nothing over; in memory mode the destructor trims the array to the bytes
 * written.
 */
#include "XmlWriter.h"

#include "Failure.h"
#include "OutputFile.h"

#include <QIODevice>

#include <algorithm>

namespace quizmelt {

namespace {

void WriteAll(QIODevice& device, const char* data, size_t size)
{
    if (device.write(data, qint64(size)) != qint64(size))
        throw Failure(WriteFailedMessage(device));
}

}  // namespace

TsdXmlWriter::TsdXmlWriter(QIODevice& device) : device_(&device), buffer_(ownBuffer_)
{
    buffer_.resize(kChunkSize);
    UseBuffer(0);
}

TsdXmlWriter::TsdXmlWriter(QByteArray& memory) : buffer_(memory)
{
    // Bytes already in memory are kept, counted by Written, and followed by the new ones.
    const qsizetype used = buffer_.size();
    buffer_.resize(buffer_.capacity());  // the room reserved before is written into
    UseBuffer(used);
}

TsdXmlWriter::~TsdXmlWriter()
{
    if (!device_)
        buffer_.resize(next_ - buffer_.data());  // keeps the capacity
}

void TsdXmlWriter::UseBuffer(qsizetype used)
{
    next_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
}

void TsdXmlWriter::Flush()
{
    if (!device_)
        return;
    const auto used = size_t(next_ - buffer_.data());
    if (used > 0)
        WriteAll(*device_, buffer_.constData(), used);
    handedOver_ += qint64(used);
    UseBuffer(0);
}

void TsdXmlWriter::WriteMore(QByteArrayView bytes)
{
    const auto size = size_t(bytes.size());
    if (device_) {
        Flush();
        // Large pieces, such as the settled elements, go to the device as they
        // are rather than through a copy.
        if (qsizetype(size) >= kChunkSize) {
            WriteAll(*device_, bytes.data(), size);
            handedOver_ += qint64(size);
            return;
        }
    } else {
        const qsizetype used = next_ - buffer_.data();
        // Growth at least doubles: with 100 bytes used, a buffer of 100 and a 10-byte piece, the
        // buffer becomes 65536 bytes.
        buffer_.resize(std::max({used + qsizetype(size), 2 * buffer_.size(), kChunkSize}));
        UseBuffer(used);
    }
    std::memcpy(next_, bytes.data(), size);
    next_ += size;
}

}  // namespace quizmelt
