#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringEncoder>
#include <QStringView>

#include <memory>

class QIODevice;

namespace quizmelt {

class OutputFile;

// Where a writer of questions puts the bytes of its file as they come: a file
// that replaces an earlier one of its name only at Commit, a device, or
// nowhere, when only what the writing finds is wanted. Bytes are gathered into
// pieces of some 64 KiB, so that a question is not a write of its own.
class QuestionOutput {
public:
    // Into the file at path; an empty path writes nowhere. Throws Failure
    // "Cannot create file "FULL PATH". REASON".
    explicit QuestionOutput(const QString& path);
    // Into device, which is open for writing.
    explicit QuestionOutput(QIODevice& device);
    ~QuestionOutput();
    QuestionOutput(const QuestionOutput&) = delete;
    QuestionOutput& operator=(const QuestionOutput&) = delete;

    // Throws Failure "Stream write error".
    void Write(QStringView text);      // as UTF-8
    void Write(QByteArrayView bytes);  // as they are

    // Finishes the file. Throws Failure "Stream write error" or "Cannot create
    // file "FULL PATH". REASON".
    void Commit();

private:
    static constexpr qsizetype kPieceLimit = 1 << 16;

    void WritePending();

    QByteArray pending_;  // bytes written but not yet in the file, their room kept
    QStringEncoder encoder_{QStringEncoder::Utf8};  // holds half a surrogate pair between texts
    std::unique_ptr<OutputFile> file_;
    QIODevice* device_ = nullptr;
};

}  // namespace quizmelt
