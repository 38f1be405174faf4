/*
 * Turns a TaskDraft gathered from one Task element into a Question, or into nothing plus findings
 * when the task cannot be kept. FinishTaskDraft first normalises the question text and rejects
 * blank questions and tasks without answers. It then converts each DraftAnswer according to the
 * answer kind the question reports, and lets the converted answers decide the final type and kind.
 * The picture is attached last. Every finding for a task is recorded at that task's line through a
 * small helper that appends to the caller's list.
 */
#include "ExamoraTaskDraft.h"

#include "ExamoraMessages.h"
#include "TaskTypes.h"
#include "TextPrimitives.h"

#include <algorithm>

namespace quizmelt {

namespace {

// Usable places run from 1 to 10. kNoPlace marks an answer without a usable place and becomes an
// empty optional when the item is stored.
constexpr int kLowestPlace = 1;
constexpr int kHighestPlace = 10;
constexpr int kNoPlace = -1;

// Holds a reference to the caller's list, so it must not outlive that list. Each Add needs only
// the kind of finding and its arguments.
class TaskFindings {
public:
    TaskFindings(qsizetype line, QList<Finding>& findings) : line_(line), findings_(findings) {}

    void Add(ExamoraFinding which, const QStringList& arguments = {})
    {
        findings_.append(MakeExamoraFinding(line_, which, arguments));
    }

private:
    qsizetype line_;
    QList<Finding>& findings_;
};

// The comparison ignores case, so "true" and "TRUE" count as right. A missing attribute counts as
// wrong without a finding. Any other value, such as "yes", counts as wrong and adds
// CorrectNotBoolean with the 1-based variant number.
bool CorrectOf(const DraftAnswer& answer, qsizetype number, TaskFindings& findings)
{
    if (!answer.CorrectAnswer)
        return false;
    const QString& value = *answer.CorrectAnswer;
    if (value.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(u"False", Qt::CaseInsensitive) != 0)
        findings.Add(ExamoraFinding::CorrectNotBoolean, {QString::number(number), value});
    return false;
}

// A number from 1 to 10 is the place. "0", "11" or a text that ParseInt rejects give
// PlaceNotUsable and no place. "-1" equals kNoPlace, so it gives no place without a finding. A
// missing attribute gives NoPlace.
int PlaceOf(const DraftAnswer& answer, qsizetype number, TaskFindings& findings)
{
    if (!answer.CorrectAnswer) {
        findings.Add(ExamoraFinding::NoPlace, {QString::number(number)});
        return kNoPlace;
    }
    std::int32_t place = 0;
    const bool isNumber = ParseInt(*answer.CorrectAnswer, place);
    if (isNumber && place >= kLowestPlace && place <= kHighestPlace)
        return place;
    if (!isNumber || place != kNoPlace)
        findings.Add(ExamoraFinding::PlaceNotUsable, {QString::number(number), *answer.CorrectAnswer});
    return kNoPlace;
}

// The answer kind decides whether Choices, Items or Fields grows. An input field gets the answer's
// text as its single accepted value, and a caption only when the attribute was present.
void AddAnswer(const DraftAnswer& draft, Question& question, qsizetype number, TaskFindings& findings)
{
    const QString text = ImportedText(draft.Text);
    switch (question.Answers()) {
    case AnswerKind::Choice:
        question.Choices.append({text, CorrectOf(draft, number, findings), std::nullopt});
        break;
    case AnswerKind::Order: {
        const int place = PlaceOf(draft, number, findings);
        question.Items.append({text, place == kNoPlace ? std::nullopt : std::optional<int>(place)});
        break;
    }
    case AnswerKind::Input:
        question.Fields.append({draft.Caption ? std::optional<QString>(ImportedText(*draft.Caption)) : std::nullopt,
                                {text}});
        if (draft.CaptionHeldBlanks)
            findings.Add(ExamoraFinding::CaptionBlanks, {QString::number(number)});
        break;
    }
}

// The type that the answers give the task, as a test document's writer gives it.
QStringView TypeOfAnswers(const Question& question)
{
    switch (question.Answers()) {
    // More than one right choice gives the multiple-choice type; one or none gives the
    // single-choice type.
    case AnswerKind::Choice:
        return std::count_if(question.Choices.begin(), question.Choices.end(),
                             [](const Choice& c) { return c.Right; }) > 1
                   ? kChoiceMultiple
                   : kChoiceSingle;
    case AnswerKind::Order:
        return kOrder;
    case AnswerKind::Input:
        // AddAnswer gives each field exactly one accepted text, so front() always has an entry.
        // The task is numeric only when every text parses as an integer: "12" and "7" qualify,
        // "12" and "seven" do not.
        return std::all_of(question.Fields.begin(), question.Fields.end(),
                           [](const InputField& field) {
                               std::int32_t value = 0;
                               return ParseInt(field.Accepted.front(), value);
                           })
                   ? kEnterNum
                   : kEnterText;
    }
    return kChoiceSingle;
}

void TakePicture(const TaskDraft& draft, Question& task, TaskFindings& findings)
{
    const QString number = QString::number(draft.Number);
    // The draft's own too-large flag is checked before the decode outcome, so an oversized picture
    // is reported once, whatever the outcome says.
    if (draft.PictureTooLarge) {
        findings.Add(ExamoraFinding::PictureTooLarge, {number});
        return;
    }
    switch (draft.Picture.Outcome) {
    case PictureOutcome::None:
        return;
    case PictureOutcome::Read:
        // Saved as task text, the picture is named by the task's place in the document.
        task.Image.Bytes = draft.Picture.Bytes;
        // A picture of task 4 with the extension ".png" is named "4.png".
        task.Image.Name = number + draft.Picture.Extension;
        return;
    case PictureOutcome::NotBase64:
        findings.Add(ExamoraFinding::PictureNotBase64, {number});
        return;
    case PictureOutcome::TooLarge:
        findings.Add(ExamoraFinding::PictureTooLarge, {number});
        return;
    case PictureOutcome::NotPicture:
        findings.Add(ExamoraFinding::PictureNotPicture, {number});
        return;
    }
}

}  // namespace

std::optional<QuestionKind> KindOfTaskType(QStringView type)
{
    if (type == kChoiceSingle)
        return QuestionKind::SingleChoice;
    if (type == kChoiceMultiple)
        return QuestionKind::MultipleChoice;
    if (type == kOrder)
        return QuestionKind::Order;
    if (type == kEnterNum)
        return QuestionKind::NumericInput;
    if (type == kEnterText)
        return QuestionKind::TextInput;
    return std::nullopt;
}

// CR LF, a lone CR and a lone LF each become one LF, so "a\r\nb\rc" becomes "a\nb\nc". TrimmedText
// then takes the blanks off both ends.
QString ImportedText(QStringView text)
{
    QString lines;
    lines.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(u'\n');
            // Skipping the LF that follows a CR keeps a CR LF pair from turning into two line
            // breaks.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            lines.append(c);
        }
    }
    return TrimmedText(lines);
}

std::optional<Question> FinishTaskDraft(const TaskDraft& draft, QList<Finding>& findings)
{
    TaskFindings taskFindings(draft.Line, findings);
    Question task;
    task.Line = draft.Line;
    task.Number = draft.Number;
    task.Kind = draft.Kind;
    task.Text = ImportedText(draft.Question);
    // Line breaks alone are no question either.
    if (IsBlankText(task.Text)) {
        taskFindings.Add(ExamoraFinding::NoQuestion);
        return std::nullopt;
    }
    if (draft.Answers.isEmpty()) {
        taskFindings.Add(ExamoraFinding::NoAnswers);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < draft.Answers.size(); ++i)
        AddAnswer(draft.Answers[i], task, i + 1, taskFindings);
    // The final type comes from the answers, not from the document's Type. For example, a task
    // declared single-choice with two right answers becomes multiple-choice, with a finding that
    // names both types.
    const QStringView typeOfAnswers = TypeOfAnswers(task);
    if (typeOfAnswers != draft.Type)
        taskFindings.Add(ExamoraFinding::TypeFromMissingAnswers, {draft.Type, typeOfAnswers.toString()});
    // The dereference holds because TypeOfAnswers returns only the five types that KindOfTaskType
    // maps.
    task.Kind = *KindOfTaskType(typeOfAnswers);
    // The picture is taken only after the task has passed every check, so a skipped task reports
    // no picture findings.
    TakePicture(draft, task, taskFindings);
    return task;
}

}  // namespace quizmelt
