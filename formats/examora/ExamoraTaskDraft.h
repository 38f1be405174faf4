#pragma once

#include "Finding.h"
#include "Question.h"
#include "QuestionPicture.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quizmelt {

// One VariantText or Value element, as the document gives it.
struct DraftAnswer {
    QString Text;
    std::optional<QString> CorrectAnswer;  // the attribute's value
    std::optional<QString> Caption;        // the attribute's value
    bool CaptionHeldBlanks = false;        // a TAB or line break in it became a space
};

// One Task element, as read so far.
struct TaskDraft {
    qsizetype Line = 0;
    qsizetype Number = 0;
    QString Type;
    QuestionKind Kind = QuestionKind::SingleChoice;
    bool HasQuestionText = false;  // a QuestionText element was read
    bool HasQuestion = false;      // a PlainText element in it was read
    QString Question;
    QList<DraftAnswer> Answers;
    bool AnswersLeftOut = false;  // answers beyond the limit were passed over
    bool HasPicture = false;  // a QuestionImage element was read
    QString PictureFileName;
    QByteArray PictureText;  // the base64 text gathered so far, without blanks
    qsizetype PictureElementText = 0;  // the characters of the element's text so far, blanks included
    bool PictureTooLarge = false;
    QuestionPicture Picture;
};

// The kind of question a test document's type names; nothing for an unknown type.
std::optional<QuestionKind> KindOfTaskType(QStringView type);

// The question a finished Task element holds, or nothing when it is skipped;
// what was left out or changed is appended to findings at the task's line.
std::optional<Question> FinishTaskDraft(const TaskDraft& draft, QList<Finding>& findings);

// A text of the document as a question's text: each line break LF, no
// blanks at either end.
QString ImportedText(QStringView text);

}  // namespace quizmelt
