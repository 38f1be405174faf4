#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>

class QIODevice;

namespace quizmelt {

// Gathers the serialised document and hands it to the device in large chunks,
// or keeps it all in memory. Throws Failure "Stream write error" when the
// device takes less than it is given.
class TsdXmlWriter {
public:
    explicit TsdXmlWriter(QIODevice& device);
    // The bytes are added to memory; it holds them all once the writer is gone.
    explicit TsdXmlWriter(QByteArray& memory);
    ~TsdXmlWriter();
    TsdXmlWriter(const TsdXmlWriter&) = delete;
    TsdXmlWriter& operator=(const TsdXmlWriter&) = delete;

    // A document is written in many short pieces: those that fit are copied
    // straight into the buffer.
    void Write(QByteArrayView bytes)
    {
        const auto size = size_t(bytes.size());
        if (size > size_t(end_ - next_))
            return WriteMore(bytes);
        if (size > 0)
            std::memcpy(next_, bytes.data(), size);
        next_ += size;
    }

    // Hands over what is gathered; nothing is handed over on destruction, so a
    // failure is never lost.
    void Flush();

    // The bytes written so far, those handed over included.
    qint64 Written() const { return handedOver_ + (next_ - buffer_.constData()); }

private:
    void WriteMore(QByteArrayView bytes);
    // Points the free room at the buffer's unused end.
    void UseBuffer(qsizetype used);

    static constexpr qsizetype kChunkSize = 1 << 16;

    QIODevice* device_ = nullptr;
    QByteArray ownBuffer_;
    QByteArray& buffer_;  // in use up to its capacity; the bytes up to next_ are written
    char* next_ = nullptr;
    char* end_ = nullptr;
    qint64 handedOver_ = 0;
};

}  // namespace quizmelt
