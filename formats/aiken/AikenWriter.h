#pragma once

#include "Finding.h"
#include "QuestionOutput.h"
#include "QuestionSink.h"

#include <QList>
#include <QString>

class QIODevice;

namespace quizmelt {

// Writes questions as an Aiken file (UTF-8 without a byte-order mark, LF), a
// question at a time as they come, a blank line after each:
//
//   Which planet is red?
//   A. Venus
//   B. Mars
//   ANSWER: B
//
// Aiken says single choice questions only: at most the first ten answers,
// as in a test document, lettered "A." on, one of them right. Every other
// question is left out with a warning at its line: multiple choice, order
// and input questions, one without text or with fewer than two answers, one
// whose text would read as an ANSWER line, one none of whose written answers
// is right; so is an answer without text. A picture is left out with a
// warning; the line breaks of a text are joined with a blank, with a
// warning. A control character is written as a space, as a test document
// writes it. With an empty path nothing is written and only the findings are
// made. Throws Failure: the file cannot be created or written.
class AikenWriter : public QuestionSink {
public:
    AikenWriter(const QString& path, QList<Finding>& findings);
    // Writes into device instead, which is open for writing; End commits nothing.
    AikenWriter(QIODevice& device, QList<Finding>& findings);

    void Begin(const QString&) override {}
    void Add(Question question) override;
    void End() override;

    // The questions written so far.
    qsizetype QuestionCount() const { return written_; }

private:
    QuestionOutput output_;
    QList<Finding>& findings_;
    qsizetype written_ = 0;
};

}  // namespace quizmelt
