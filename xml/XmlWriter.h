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
        buffer_.append(bytes.data(), size_t(bytes.size()));
        if (device_ && buffer_.size() >= kChunkSize)
            Flush();
    }

    // Hands over what is gathered; nothing is handed over on destruction, so a
    // failure is never lost.
    void Flush();

private:
    static constexpr size_t kChunkSize = 1 << 16;

    QIODevice* device_ = nullptr;
    std::string ownBuffer_;
    std::string& buffer_;
};

}  // namespace quizmelt
