#pragma once

#include "Diagnostics.h"
#include "TaskBlockParser.h"
#include "TextPrimitives.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quizmelt {

// One answer of a question brought in from another format, as it is meant to
// reach the test document.
struct ImportedAnswer {
    QString Text;             // choice and order: the variant; input: the expected value
    bool Correct = false;     // choice: a right answer
    int Place = -1;           // order: the right place, 1 to 10; -1 when it has none
    bool HasCaption = false;  // input: the value has a caption, which may be empty
    QString Caption;          // input
};

// A question brought in from another format, before it is written as task text.
// Texts hold no blanks at either end but line breaks, as TrimmedText leaves
// them; a line break inside a text is CR LF.
struct ImportedTask {
    qsizetype Line = 0;  // 1-based line of the imported file on which the question begins
    // Test documents: the 1-based place of the task among all the document's
    // Task elements, skipped ones included; it names the task's picture file.
    qsizetype Number = 0;
    TaskKind Kind = TaskKind::Choice;
    QString Question;
    QList<ImportedAnswer> Answers;
    // A picture carried inside the imported file (test documents only): its
    // bytes and the extension, with its dot, under which it is saved.
    QByteArray Picture;
    QString PictureExtension;
    // The picture file the task's image line names; empty when none.
    QString ImagePath;
};

}  // namespace quizmelt

// Questions are gathered by the hundred thousand: a list of them grows by moving its bytes.
Q_DECLARE_TYPEINFO(quizmelt::ImportedAnswer, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(quizmelt::ImportedTask, Q_RELOCATABLE_TYPE);

namespace quizmelt {

// What an importer made of a file: its questions in file order and what it
// left out or changed, each finding at the first line of its question.
struct ImportedTasks {
    QList<ImportedTask> Tasks;
    QList<Finding> Findings;
};

// The text without blanks at either end, but for line breaks there: a text of
// a task can begin or end with a forced line break.
QString TrimmedText(const QString& text);

// An importer's finding at line: the translation of source in context, with
// at most two arguments filled in.
Finding ImportFinding(qsizetype line, Severity level, const char* context, const char* source,
                       const QStringList& arguments = {});

// At most the first 40 characters of a text quoted in a message, line breaks
// shown as spaces and "…" where it was cut.
QString Excerpt(QStringView text);

// One line of an imported file, without its line break.
struct ImportLine {
    QStringView Text;
    qsizetype Number = 0;  // 1-based
};

// Reads the lines of an imported file one by one, as the text primitives cut
// lines, and numbers them. The lines are views into the text, which must
// outlive the reader.
class ImportLineReader {
public:
    explicit ImportLineReader(QStringView text) : lines_(text) {}

    // The next line; false after the last one.
    bool Next(ImportLine& line);

private:
    LineCutter lines_;
    qsizetype number_ = 0;
};

// A choice variant, right or wrong.
inline ImportedAnswer ChoiceAnswer(QString text, bool correct)
{
    ImportedAnswer answer;
    answer.Text = std::move(text);
    answer.Correct = correct;
    return answer;
}

// An expected value of an input task, without a caption.
inline ImportedAnswer InputAnswer(QString text)
{
    ImportedAnswer answer;
    answer.Text = std::move(text);
    return answer;
}

}  // namespace quizmelt
