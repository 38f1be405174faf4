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
    if (device_)
        Write(QByteArrayView(text.toUtf8()));
}

void QuestionOutput::Write(QByteArrayView bytes)
{
    if (device_ && device_->write(bytes.data(), bytes.size()) != bytes.size())
        throw Failure(WriteFailedMessage(*device_));
}

void QuestionOutput::Commit()
{
    if (file_)
        file_->Commit();
}

}  // namespace quizmelt
