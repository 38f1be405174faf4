#pragma once

#include <QByteArrayView>

#include <string>

class QIODevice;

namespace quizmelt {

// Gathers the serialised document and hands it to the device in large chunks,
// or keeps it all in memory. Throws Failure "Stream write error" when the
// device takes less than it is given.
class TsdXmlWriter {
public:
    explicit TsdXmlWriter(QIODevice& device);
    explicit TsdXmlWriter(std::string& memory);
    TsdXmlWriter(const TsdXmlWriter&) = delete;
    TsdXmlWriter& operator=(const TsdXmlWriter&) = delete;

    void Write(QByteArrayView bytes)
    {
        if (device_ && bytes.size() >= kChunkSize)
            return WriteThrough(bytes);
        buffer_.append(bytes.data(), size_t(bytes.size()));
        if (device_ && qsizetype(buffer_.size()) >= kChunkSize)
            Flush();
    }

    // Hands over what is gathered; nothing is handed over on destruction, so a
    // failure is never lost.
    void Flush();

private:
    // Large pieces, such as the settled elements, go to the device as they
    // are rather than through a copy.
    void WriteThrough(QByteArrayView bytes);

    static constexpr qsizetype kChunkSize = 1 << 16;

    QIODevice* device_ = nullptr;
    std::string ownBuffer_;
    std::string& buffer_;
};

}  // namespace quizmelt
