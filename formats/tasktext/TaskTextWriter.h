#pragma once

#include "Finding.h"
#include "QuestionSink.h"

#include <QList>
#include <QString>

namespace quizmelt {

class PicturesFolder;

// Where task text is written to, and whether its last line ends in two
// backslashes (which would join it to the next line).
struct TaskTextOutput {
    QString Text;  // every line followed by CR LF
    bool LastEndsWithForcedBreak = false;
};

// Writes questions as task text that reads back as they are meant: the same
// question, answers, marks and task type. Lines that task text would read
// otherwise are guarded: a leading blank before an answer sign, forced line
// breaks where a sentence end would not give a line break, a blank after two
// closing backslashes. What task text cannot say is left out with a warning
// at the question's line: a whole question (a lone "?", one that would read as
// an image line, one without answers) or a single answer (an input answer
// that would read as a caption). A first question that begins with an answer
// sign gets a line "-" before it, which the conversion skips, with a warning.
// An input field's first accepted answer is written, the others named in a
// warning. A picture that the question carries is saved into pictures, and
// its image line names it there; without pictures it is left out.
// folder, when given, is where the task text's image names will be looked
// up: a question line that looks like an image line is then written as it is
// when its name finds no picture there.
class TaskTextWriter : public QuestionSink {
public:
    TaskTextWriter(QString folder, PicturesFolder* pictures, QList<Finding>& findings);

    void Begin(const QString&) override {}
    void Add(Question question) override;
    void End() override;

    // The text written since the last call, each question whole.
    QString TakeText();

    // Gathers the questions written, as the conversion will read them back.
    void KeepWritten(QList<Question>* written) { written_ = written; }

private:
    QString folder_;
    PicturesFolder* pictures_;
    QList<Finding>& findings_;
    TaskTextOutput out_;
    bool first_ = true;
    QList<Question>* written_ = nullptr;
};

// The task text of the questions, written as TaskTextWriter writes it, with
// what was left out added to findings in line order.
QString WriteTaskText(const QList<Question>& questions, QList<Finding>& findings,
                      const QString& folder = QString(), PicturesFolder* pictures = nullptr);

}  // namespace quizmelt
