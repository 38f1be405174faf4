/*
 * Turns a TaskDraft read from an Examora document into an ImportedTask, adding each finding at the
 * draft's line. Question and answer texts get CR LF line breaks and are trimmed, and a task with a
 * blank question or no answers is dropped. Each answer then takes the field its kind uses:
 * correctness, place or caption. The type its answers imply is checked against the declared one,
 * and the picture is taken or the reason it is missing is reported.
 */
#include "ExamoraTaskDraft.h"

#include "ExamoraMessages.h"
#include "TextPrimitives.h"

#include <algorithm>

namespace quizmelt {

namespace {

constexpr QStringView kChoiceSingle = u"TYPE_TASK_CHOICE_SINGLE";
constexpr QStringView kChoiceMultiple = u"TYPE_TASK_CHOICE_MULTIPLE";
constexpr QStringView kOrder = u"TYPE_TASK_CHOICE_ORDER";
constexpr QStringView kEnterNum = u"TYPE_TASK_ENTER_NUM";
constexpr QStringView kEnterText = u"TYPE_TASK_ENTER_TEXT";

// Order places run from 1 to 10, and -1 marks an answer with no place.
constexpr int kLowestPlace = 1;
constexpr int kHighestPlace = 10;
constexpr int kNoPlace = -1;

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

// An absent value is false with no finding. True or False in any case is taken silently, and any
// other value counts as false and is reported.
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

// Examples: 3 gives 3, and -1 gives no place silently. 0, 11 or a non-number give no place with a
// finding, and a missing value is reported as no place.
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

// number is the answer's 1-based position, used only in messages.
ImportedAnswer AnswerOf(const DraftAnswer& draft, TaskKind kind, qsizetype number, TaskFindings& findings)
{
    ImportedAnswer answer;
    answer.Text = ImportedText(draft.Text);
    switch (kind) {
    case TaskKind::Choice:
        answer.Correct = CorrectOf(draft, number, findings);
        break;
    case TaskKind::Order:
        answer.Place = PlaceOf(draft, number, findings);
        break;
    case TaskKind::Input:
        // HasCaption records that a caption was given even when its text is empty.
        answer.HasCaption = draft.Caption.has_value();
        if (draft.Caption)
            answer.Caption = ImportedText(*draft.Caption);
        if (draft.CaptionHeldBlanks)
            findings.Add(ExamoraFinding::CaptionBlanks, {QString::number(number)});
        break;
    }
    return answer;
}

// The type that the task text of these answers gives the task.
QStringView TypeOfAnswers(const ImportedTask& task)
{
    const auto& answers = task.Answers;
    switch (task.Kind) {
    case TaskKind::Choice:
        // Zero or one right answer counts as single choice, and two or more as multiple.
        return std::count_if(answers.begin(), answers.end(), [](const ImportedAnswer& a) { return a.Correct; }) > 1
                   ? kChoiceMultiple
                   : kChoiceSingle;
    case TaskKind::Order:
        return kOrder;
    case TaskKind::Input:
        // ENTER_NUM only when ParseInt accepts every answer; one answer it rejects makes the type
        // ENTER_TEXT.
        return std::all_of(answers.begin(), answers.end(),
                           [](const ImportedAnswer& a) {
                               std::int32_t value = 0;
                               return ParseInt(a.Text, value);
                           })
                   ? kEnterNum
                   : kEnterText;
    }
    // Reached only for a Kind outside the three enumerators.
    return kChoiceSingle;
}

void TakePicture(const TaskDraft& draft, ImportedTask& task, TaskFindings& findings)
{
    const QString number = QString::number(draft.Number);
    // The draft's own too-large flag wins over the picture's outcome, so the picture is neither
    // taken nor reported twice.
    if (draft.PictureTooLarge) {
        findings.Add(ExamoraFinding::PictureTooLarge, {number});
        return;
    }
    switch (draft.Picture.Outcome) {
    case PictureOutcome::None:
        return;
    case PictureOutcome::Read:
        task.Picture = draft.Picture.Bytes;
        task.PictureExtension = draft.Picture.Extension;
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

std::optional<TaskKind> KindOfTaskType(QStringView type)
{
    if (type == kChoiceSingle || type == kChoiceMultiple)
        return TaskKind::Choice;
    if (type == kOrder)
        return TaskKind::Order;
    if (type == kEnterNum || type == kEnterText)
        return TaskKind::Input;
    return std::nullopt;
}

// Each CR LF, lone CR or lone LF becomes one CR LF before trimming, so a\rb\n\nc becomes
// a\r\nb\r\n\r\nc.
QString ImportedText(QStringView text)
{
    QString lines;
    lines.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(u"\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            lines.append(c);
        }
    }
    return TrimmedText(lines);
}

std::optional<ImportedTask> FinishTaskDraft(const TaskDraft& draft, QList<Finding>& findings)
{
    TaskFindings taskFindings(draft.Line, findings);
    ImportedTask task;
    task.Line = draft.Line;
    task.Number = draft.Number;
    task.Kind = draft.Kind;
    task.Question = ImportedText(draft.Question);
    // Line breaks alone are no question either.
    if (IsBlankText(task.Question)) {
        taskFindings.Add(ExamoraFinding::NoQuestion);
        return std::nullopt;
    }
    if (draft.Answers.isEmpty()) {
        taskFindings.Add(ExamoraFinding::NoAnswers);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < draft.Answers.size(); ++i)
        task.Answers.append(AnswerOf(draft.Answers[i], draft.Kind, i + 1, taskFindings));
    const QStringView typeOfAnswers = TypeOfAnswers(task);
    // A mismatch is reported with the declared and the derived type, but the task is still kept
    // with its draft's kind.
    if (typeOfAnswers != draft.Type)
        taskFindings.Add(ExamoraFinding::TypeFromMissingAnswers, {draft.Type, typeOfAnswers.toString()});
    TakePicture(draft, task, taskFindings);
    return task;
}

}  // namespace quizmelt
