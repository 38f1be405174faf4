#include "QuestionOutput.h"

#include "Failure.h"
#include "OutputFile.h"

#include <QIODevice>

namespace quizmelt {

QuestionOutput::QuestionOutput(const QString& path)
{
    if (!path.isEmpty()) {
        file_ = std::make_unique<OutputFile>(path);
        device_ = &file_->Device();
    }
}

QuestionOutput::QuestionOutput(QIODevice& device) : device_(&device) {}

QuestionOutput::~QuestionOutput() = default;

void QuestionOutput::Write(QStringView text)
{
    if (!device_)
        return;
    pending_ += text;
    if (pending_.size() >= kPieceLimit)
        WritePending();
}

void QuestionOutput::Write(QByteArrayView bytes)
{
    if (!device_)
        return;
    WritePending();
    if (device_->write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(WriteFailedMessage(*device_));
}

void QuestionOutput::WritePending()
{
    if (pending_.isEmpty())
        return;
    const QByteArray bytes = pending_.toUtf8();
    pending_.clear();
    if (device_->write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(WriteFailedMessage(*device_));
}

void QuestionOutput::Commit()
{
    if (device_)
        WritePending();
    if (file_)
        file_->Commit();
}

}  // namespace quizmelt
