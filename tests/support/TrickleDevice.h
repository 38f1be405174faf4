#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace quizmelt::test {

// A device that gives its bytes a few at a time, as a pipe may.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(const QByteArray& bytes, qint64 most) : bytes_(bytes), most_(most)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, most_, bytes_.size() - at_});
        std::copy_n(bytes_.constData() + at_, count, data);
        at_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 most_;
    qint64 at_ = 0;
};

}  // namespace quizmelt::test
