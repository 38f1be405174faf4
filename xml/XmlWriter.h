#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace quizmelt {

// Gathers the serialised document and hands it to the device in large chunks,
// or keeps it all in memory. Throws Failure "Stream write error" when the
// device takes less than it is given.
class TsdXmlWriter {
public:
    explicit TsdXmlWriter(QIODevice& device);
    explicit TsdXmlWriter(QByteArray& memory);
    ~TsdXmlWriter();
    TsdXmlWriter(const TsdXmlWriter&) = delete;
    TsdXmlWriter& operator=(const TsdXmlWriter&) = delete;

    void Write(QByteArrayView bytes);
    // Hands over what is gathered; the destructor does not, so a failure is never lost.
    void Flush();

private:
    static constexpr qsizetype kChunkSize = 1 << 16;

    QIODevice* device_ = nullptr;
    QByteArray ownBuffer_;
    QByteArray& buffer_;
};

}  // namespace quizmelt
