#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <cstring>

namespace quizmelt::test {

// A read-only document made of pieces, each of its bytes repeated a number of
// times, produced only as the reader asks for them.
class GeneratedDocument : public QIODevice {
public:
    struct Piece {
        QByteArray Bytes;
        qint64 Times = 1;
    };

    explicit GeneratedDocument(QList<Piece> pieces) : pieces_(std::move(pieces))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 given = 0;
        while (given < maxSize && piece_ < pieces_.size()) {
            const Piece& piece = pieces_[piece_];
            const qint64 length = piece.Bytes.size() * piece.Times;
            const qint64 count = std::min({maxSize - given, length - offset_, kRun});
            if (run_.isEmpty())
                run_ = piece.Bytes.repeated((kRun + piece.Bytes.size() - 1) / piece.Bytes.size() + 1);
            std::memcpy(data + given, run_.constData() + offset_ % piece.Bytes.size(), size_t(count));
            given += count;
            offset_ += count;
            if (offset_ == length) {
                ++piece_;
                offset_ = 0;
                run_.clear();
            }
        }
        return given;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kRun = 64 * 1024;  // bytes given at most at once

    QList<Piece> pieces_;
    QByteArray run_;  // the bytes of the current piece, repeated to fill a run
    qsizetype piece_ = 0;
    qint64 offset_ = 0;
};

}  // namespace quizmelt::test
