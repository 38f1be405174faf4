#pragma once

#include "Question.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// A task is of the kind of answers it holds.
using TaskKind = AnswerKind;

struct TParsedAnswer {
    QString AnswerText;     // after the kind's prefix handling; markers still in it
    bool Correct = false;   // choice: the line began with "+"
    int Place = -1;         // order: 1 to 10, or -1 when the line gives no usable place
    bool HasCaption = false;
    QString CaptionText;    // input: the text between the braces
    QString ValueText;      // input: the expected answer
};

struct TParsedTask {
    TaskKind Kind = TaskKind::Choice;
    QString TaskType;       // "TYPE_TASK_CHOICE_SINGLE" ... "TYPE_TASK_ENTER_TEXT"
    QString Question;       // never empty; markers still in it
    QString ImagePath;      // as found; empty when the task has no image
    QString NotPicturePath; // the first file the image lookups passed over as no picture
    QList<TParsedAnswer> Answers;  // never empty
};

// A task block cut into its question lines and its answers, before the task's
// kind is applied to them.
struct TaskBlockLayout {
    QList<QString> Lines;          // a dash at the start of any line but the first made "-"
    qsizetype QuestionCount = 0;   // the lines before the first answer line
    QList<qsizetype> AnswerLines;  // the index in Lines where each answer begins
    QList<QString> Answers;        // each answer line with its continuation lines appended
};

// An answer line begins with "+", "-", "1" to "9" or "=" as its very first character.
bool IsAnswerSign(QChar c);
bool IsAnswerLine(QStringView line);

// The kind of task that an answer sign begins.
TaskKind KindOfSign(QChar sign);

// The place an order answer gives before it is held against the number of
// answers: 10 for "10", the digit for "1" to "9", -1 for any other sign.
int OrderPlaceOf(QStringView answer);

// The names under which a question line is looked up as an image, in lookup
// order: the name in "[name]", then the name after "@". None when the line has
// neither form.
QList<QStringView> ImageNames(QStringView line);

// The picture file that the last question line names, looked up as the
// parser looks it up; empty when the line is no image line there.
QString ImagePathOfLine(QStringView line, const QString& folder);

TaskBlockLayout LayOutTaskBlock(QStringView block);

// The task of a laid-out block, or nothing when it has no question or no answers.
std::optional<TParsedTask> ParseTaskLayout(const TaskBlockLayout& layout, const QString& folder);

// The task that one task block holds, or nothing when the block has no
// question or no answers. A relative image name is looked up in folder (the
// folder of the task file opened last; empty when none was) and then as it
// stands; an absolute one, or any while folder is empty, as it stands first.
std::optional<TParsedTask> ParseTaskBlock(QStringView block, const QString& folder);

}  // namespace quizmelt
