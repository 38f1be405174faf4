#pragma once

#include "Finding.h"
#include "QuestionOutput.h"
#include "QuestionSink.h"

#include <QList>
#include <QString>

class QIODevice;

namespace quizmelt {

// Writes questions as a GIFT file (UTF-8 without a byte-order mark, LF), a
// question at a time as they come, a blank line after each:
//
//   ::First words of the text::[html]The text{
//   =right
//   ~wrong
//   }
//
// The title "::" is the first words of the question's text. Every text is
// HTML (line breaks as "<br>"), escaped so that nothing in it reads as GIFT
// markup ("&", "<", ">" as references, a "/" after a "/", a leading "%" or
// "[" as "&sol;", "&percnt;", "&lsqb;"), with the GIFT escapes "\~ \= \# \{ \}
// \: \\" on top. At most the first ten answers are written, as in a test
// document. A single choice question gives "=right ~wrong"; a multiple choice
// question (more than one right choice of all) "~%50%right ~%-50%wrong", the
// right choices sharing 100 and the wrong ones -100 in Moodle's grade values.
// One input field without a caption gives "{#5}" ("{#=5 =6}") when every
// answer it accepts is an integer that a GIFT numerical question reads back
// as written, "{=value}" ("{=value =other}") otherwise.
//
// What GIFT cannot say, or Moodle refuses, is left out with a warning at the
// question's line: an order question, several input fields or a caption, a
// picture, a question without text or answers, an answer without text or an
// empty input value, a choice question with fewer than two answers or none
// right among those written. Blanks that HTML shows otherwise are written as
// they are, with a warning, and so is a multiple choice question with one
// right answer among the first ten, which reads back as single choice. With an empty path nothing is written and only
// the findings are made. Throws Failure: the file cannot be created or written.
class GiftWriter : public QuestionSink {
public:
    GiftWriter(const QString& path, QList<Finding>& findings);
    // Writes into device instead, which is open for writing; End commits nothing.
    GiftWriter(QIODevice& device, QList<Finding>& findings);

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

// A text as GIFT holds it in a question of the "[html]" format, as above.
QString GiftHtml(QStringView text);

}  // namespace quizmelt
