#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

enum class TaskKind { Choice, Order, Input };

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
    QList<TParsedAnswer> Answers;  // never empty
};

// An answer line begins with "+", "-", "1" to "9" or "=" as its very first character.
bool IsAnswerSign(QChar c);

// The task that one task block holds, or nothing when the block has no
// question or no answers. Image names are looked up as they stand and then in
// folder (the folder of the task file opened last; empty when none was).
std::optional<TParsedTask> ParseTaskBlock(QStringView block, const QString& folder);

}  // namespace quizmelt
