/*
 * Text is encoded to UTF-8 and raw bytes are copied into pending_, which goes to the device
 * whenever it holds kPieceLimit bytes or more. Commit writes what is left and then finishes the
 * file, if there is one. Without a device, every call does nothing.
 */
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
        // Two pieces of room, so that a small write on top of a piece just under the limit needs
        // no new allocation.
        pending_.reserve(2 * kPieceLimit);
    }
}

QuestionOutput::QuestionOutput(QIODevice& device) : device_(&device)
{
    pending_.reserve(2 * kPieceLimit);
}

QuestionOutput::~QuestionOutput() = default;

void QuestionOutput::Write(QStringView text)
{
    if (!device_)
        return;
    const qsizetype size = pending_.size();
    // The buffer grows by the most bytes the text could need, the encoder writes into it, and the
    // next resize trims it to what was written.
    pending_.resize(size + encoder_.requiredSpace(text.size()));
    const char* end = encoder_.appendToBuffer(pending_.data() + size, text);
    pending_.resize(end - pending_.constData());
    if (pending_.size() >= kPieceLimit)
        WritePending();
}

void QuestionOutput::Write(QByteArrayView bytes)
{
    if (!device_)
        return;
    if (bytes.size() >= kPieceLimit) {
        // A picture's bytes, say: written as they are rather than copied first.
        WritePending();
        if (device_->write(bytes.data(), bytes.size()) != bytes.size())
            throw Failure(WriteFailedMessage(*device_));
        return;
    }
    pending_.append(bytes);
    if (pending_.size() >= kPieceLimit)
        WritePending();
}

void QuestionOutput::WritePending()
{
    if (pending_.isEmpty())
        return;
    if (device_->write(pending_.constData(), pending_.size()) != pending_.size())
        throw Failure(WriteFailedMessage(*device_));
    // Only the size goes back to zero, so the reserved room stays for the next piece.
    pending_.resize(0);
}

void QuestionOutput::Commit()
{
    // device_ is null only when the path was empty.
    if (device_)
        WritePending();
    if (file_)
        file_->Commit();
}

}  // namespace quizmelt
