#pragma once

#include "Finding.h"
#include "QuestionOutput.h"
#include "QuestionSink.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace quizmelt {

// Writes questions as a Moodle XML file (UTF-8, LF), a question at a time as
// they come: first a category named "$course$/top/TITLE" after the bank's
// title (a "/" in it doubled, as Moodle reads a category path), then one
// question for each question Moodle takes, named after the first words of
// its text. Every text is HTML (line breaks as "<br>"), escaped for XML. At
// most the first ten answers are written, as in a test document.
//
// - choice: "multichoice", single or not as a test document decides it (more
//   than one right choice of all); the right choices share a fraction of 100
//   and the wrong ones, of a multiple choice question, one of -100, each one
//   of Moodle's grade values;
// - order: "ordering" (the ordering plugin's format), its items in their
//   right order, or in their order here when the places are missing or repeat;
// - one input field without a caption: "numerical" when every answer it
//   accepts is an integer (each written as its decimal number, tolerance 0),
//   "shortanswer" otherwise (not case sensitive, "*" escaped), its accepted
//   answers those of the question, plain text;
// - several input fields, or one with a caption: "multianswer", its text
//   the question's, then a line for each field: its caption, a space and its
//   blank, {1:NUMERICAL:=5} or {1:SHORTANSWER:=value~=other}, or the blank
//   alone; a "{" of the texts around the blanks is written "&#123;";
// - a picture: a <file> in the question text, shown by an <img> on a line of
//   its own at the end of the question text.
//
// What Moodle refuses is left out with a warning at the question's line: a
// question without text or answers, an answer without text, a choice or order
// question with fewer than two answers, a choice question none of whose
// written choices is right, an empty input value. What a Moodle XML file
// cannot say is written otherwise with a warning: an empty caption (as none),
// a line break in a caption or a cloze answer (as a space), blanks that HTML
// shows otherwise; order items whose places are missing or repeat, in their
// order here; a multiple choice question with one right answer among the
// first ten, which reads back as single choice.
// With an empty path nothing is written and only the findings are made; a
// picture is still read, so that a failure the writing would meet is thrown
// all the same. Throws Failure: the file cannot be created or written, a
// picture file cannot be read or is larger than 64 MiB.
class MoodleWriter : public QuestionSink {
public:
    MoodleWriter(const QString& path, QList<Finding>& findings);
    // Writes into device instead, which is open for writing; End commits nothing.
    MoodleWriter(QIODevice& device, QList<Finding>& findings);

    void Begin(const QString& title) override;
    void Add(Question question) override;
    void End() override;

    // The questions written so far.
    qsizetype QuestionCount() const { return written_; }

private:
    QuestionOutput output_;
    QList<Finding>& findings_;
    qsizetype written_ = 0;
    // Room for the bytes of a question, kept from one question to the next.
    QByteArray questionXml_;
    QByteArray body_;
    QByteArray piece_;
};

}  // namespace quizmelt
