/*
 * Finds, block by block, what converting a task text would skip or write otherwise.
 * DiagnoseSourceText normalizes the text and lets TaskBlockReader walk its blocks, gathering each
 * block's findings. DiagnoseTaskLayout does the work for one block: it first marks blanks before
 * answer signs, then either explains why the parser gave no task or checks the parsed task against
 * its layout. Checks add findings through BlockDiagnosis with block-relative line indexes, and the
 * list is sorted by line at the end, so the checks may run in any order.
 */
#include "Diagnostics.h"

#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskBlockReader.h"
#include "TextPrimitives.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace quizmelt {

namespace {

// Must match the context of every QT_TRANSLATE_NOOP below, since TranslatedMessage looks the
// source texts up under it.
constexpr const char* kContext = "Diagnostics";

// A test document holds at most this many answers of a task; the rest still
// count for its type.
constexpr qsizetype kWrittenAnswerLimit = 10;

// Each kind's severity and untranslated text, found by TextOf. The %1 and %2 in a text take the
// arguments given to BlockDiagnosis::Add, in that order. The 10 in the AnswersBeyondLimit text
// matches kWrittenAnswerLimit.
constexpr MessageText<FindingKind> kFindingTexts[] = {
    {FindingKind::NoAnswers, Severity::Error,
     QT_TRANSLATE_NOOP("Diagnostics", "no answer lines: the task is skipped")},
    {FindingKind::NoQuestion, Severity::Error,
     QT_TRANSLATE_NOOP("Diagnostics", "no question before the first answer line: the task is skipped")},
    {FindingKind::QuestionIsImageLine, Severity::Error,
     QT_TRANSLATE_NOOP("Diagnostics", "the only question line is an image line: the task is skipped")},
    {FindingKind::ImageNotFound, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "image file \"%1\" not found: the line stays in the question")},
    {FindingKind::ImageNotPicture, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "file \"%1\" is not a picture: the line stays in the question")},
    {FindingKind::NoRightAnswer, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "no right answer: no written answer begins with \"+\"")},
    {FindingKind::PlaceRepeated, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "place %1 is already taken by an answer above")},
    {FindingKind::PlaceBeyondAnswers, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "place %1 is beyond the number of answers (%2): the answer gets no place")},
    {FindingKind::PlacesMissing, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "places without an answer: %1")},
    {FindingKind::AnswersBeyondLimit, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "this answer and those after it are not written: a task holds at most 10 answers")},
    {FindingKind::NoChoiceSign, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "\"%1\" is no choice sign: in this choice task the line is a wrong answer")},
    {FindingKind::NoPlaceNumber, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "\"%1\" is no place number: in this order task the answer gets no place")},
    {FindingKind::NoInputSign, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "\"%1\" is no input sign: in this input task the line is an expected answer")},
    {FindingKind::BlankBeforeSignInQuestion, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "blank before the answer sign: the line is read as question text")},
    {FindingKind::BlankBeforeSignInAnswer, Severity::Warning,
     QT_TRANSLATE_NOOP("Diagnostics", "blank before the answer sign: the line continues the answer above")},
};

// Collects the findings of one block, with block-relative line indexes.
class BlockDiagnosis {
public:
    explicit BlockDiagnosis(QList<Finding>& findings) : findings_(findings) {}

    // Looks up the kind's text and severity and appends a finding with its placeholders filled;
    // findings stay in call order until DiagnoseTaskLayout sorts them.
    void Add(qsizetype line, FindingKind kind, const QStringList& arguments = {})
    {
        const MessageText<FindingKind>& text = TextOf(kFindingTexts, kind);
        findings_.append({line, text.Level, kind, TranslatedMessage(kContext, text.Source, arguments)});
    }

private:
    QList<Finding>& findings_;
};

// A blank and then an answer sign: the blank keeps the line from being an answer line.
void CheckBlanksBeforeSigns(const TaskBlockLayout& layout, BlockDiagnosis& diagnosis)
{
    for (qsizetype i = 0; i < layout.Lines.size(); ++i) {
        const QString& line = layout.Lines[i];
        // Only a line whose first character is a blank qualifies; a line of blanks only has an
        // empty rest and is passed over.
        if (line.isEmpty() || !IsBlank(line.front()))
            continue;
        const QStringView rest = TrimBlanksView(line);
        if (rest.isEmpty() || !IsAnswerSign(rest.front()))
            continue;
        // Lines before QuestionCount belong to the question, so there the sign joins the question
        // text; on a later line the blank makes it continue the answer above.
        diagnosis.Add(i, i < layout.QuestionCount ? FindingKind::BlankBeforeSignInQuestion
                                                  : FindingKind::BlankBeforeSignInAnswer);
    }
}

// Why the parser found no task in the block.
void ExplainNoTask(const TaskBlockLayout& layout, BlockDiagnosis& diagnosis)
{
    if (layout.Answers.isEmpty())
        diagnosis.Add(0, FindingKind::NoAnswers);
    else if (layout.QuestionCount > 0 && !ImageNames(layout.Lines[layout.QuestionCount - 1]).isEmpty())
        diagnosis.Add(layout.QuestionCount - 1, FindingKind::QuestionIsImageLine);
    else
        diagnosis.Add(0, FindingKind::NoQuestion);
}

void CheckImageLine(const TaskBlockLayout& layout, const TParsedTask& task,
                    BlockDiagnosis& diagnosis)
{
    if (layout.QuestionCount == 0 || !task.ImagePath.isEmpty())
        return;
    const qsizetype last = layout.QuestionCount - 1;
    const QList<QStringView> names = ImageNames(layout.Lines[last]);
    // A file found but not a picture wins over the not-found message; if the last line names no
    // image, nothing is added.
    if (!task.NotPicturePath.isEmpty())
        diagnosis.Add(last, FindingKind::ImageNotPicture, {task.NotPicturePath});
    else if (!names.isEmpty())
        diagnosis.Add(last, FindingKind::ImageNotFound, {names.front().toString()});
}

FindingKind MismatchOf(TaskKind kind)
{
    switch (kind) {
    case TaskKind::Choice: return FindingKind::NoChoiceSign;
    case TaskKind::Order: return FindingKind::NoPlaceNumber;
    case TaskKind::Input: return FindingKind::NoInputSign;
    }
    return FindingKind::NoChoiceSign;
}

void CheckSigns(const TaskBlockLayout& layout, const TParsedTask& task, BlockDiagnosis& diagnosis)
{
    // Starts at the second answer, so the first answer's sign is never compared; every later
    // answer whose sign is of another kind gets the finding for the task's kind, with the sign as
    // argument.
    for (qsizetype i = 1; i < layout.Answers.size(); ++i) {
        const QChar sign = layout.Answers[i].front();
        if (KindOfSign(sign) != task.Kind)
            diagnosis.Add(layout.AnswerLines[i], MismatchOf(task.Kind), {QString(sign)});
    }
}

void CheckRightAnswer(const TaskBlockLayout& layout, const TParsedTask& task, qsizetype written,
                      BlockDiagnosis& diagnosis)
{
    const auto first = task.Answers.cbegin();
    // Only the written answers count: with twelve answers where only the eleventh is right, the
    // warning is still given.
    if (std::none_of(first, first + written, [](const TParsedAnswer& a) { return a.Correct; }))
        diagnosis.Add(layout.AnswerLines.front(), FindingKind::NoRightAnswer);
}

// Places are checked on the written answers only: the others never reach the document.
void CheckPlaces(const TaskBlockLayout& layout, qsizetype written, BlockDiagnosis& diagnosis)
{
    const qsizetype count = layout.Answers.size();
    // Index 0 stays unused so that a place indexes taken directly.
    QList<bool> taken(written + 1, false);
    for (qsizetype i = 0; i < written; ++i) {
        const QString& answer = layout.Answers[i];
        if (KindOfSign(answer.front()) != TaskKind::Order)
            continue;  // reported as a sign of another kind
        const int place = OrderPlaceOf(answer);
        // For places 1, 1, 3 on three answers, the second answer gets PlaceRepeated, the first
        // keeps place 1, and place 2 is reported missing.
        if (place > count)
            diagnosis.Add(layout.AnswerLines[i], FindingKind::PlaceBeyondAnswers,
                          {QString::number(place), QString::number(count)});
        else if (taken[place])
            diagnosis.Add(layout.AnswerLines[i], FindingKind::PlaceRepeated, {QString::number(place)});
        else
            taken[place] = true;
    }
    // Every place from 1 to the written count that no answer took goes into one finding,
    // comma-separated, at the first answer line.
    QStringList missing;
    for (qsizetype place = 1; place <= written; ++place) {
        if (!taken[place])
            missing.append(QString::number(place));
    }
    if (!missing.isEmpty())
        diagnosis.Add(layout.AnswerLines.front(), FindingKind::PlacesMissing, {missing.join(u", ")});
}

void CheckTask(const TaskBlockLayout& layout, const TParsedTask& task, BlockDiagnosis& diagnosis)
{
    // With fifteen answers, written is 10: the right-answer and place checks see the first ten,
    // and AnswerLines[10], the eleventh answer's line, gets AnswersBeyondLimit.
    const qsizetype written = std::min(task.Answers.size(), kWrittenAnswerLimit);
    CheckImageLine(layout, task, diagnosis);
    CheckSigns(layout, task, diagnosis);
    if (task.Kind == TaskKind::Choice)
        CheckRightAnswer(layout, task, written, diagnosis);
    if (task.Kind == TaskKind::Order)
        CheckPlaces(layout, written, diagnosis);
    if (task.Answers.size() > kWrittenAnswerLimit)
        diagnosis.Add(layout.AnswerLines[kWrittenAnswerLimit], FindingKind::AnswersBeyondLimit);
}

}  // namespace

QList<Finding> DiagnoseTaskBlock(QStringView block, const QString& folder)
{
    const TaskBlockLayout layout = LayOutTaskBlock(block);
    return DiagnoseTaskLayout(layout, ParseTaskLayout(layout, folder));
}

QList<Finding> DiagnoseTaskLayout(const TaskBlockLayout& layout,
                                   const std::optional<TParsedTask>& task)
{
    QList<Finding> findings;
    BlockDiagnosis diagnosis(findings);
    CheckBlanksBeforeSigns(layout, diagnosis);
    if (task)
        CheckTask(layout, *task, diagnosis);
    else
        ExplainNoTask(layout, diagnosis);
    // Stable, so findings on one line keep the order in which they were added, blank-before-sign
    // findings first.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
    return findings;
}

QList<Finding> DiagnoseSourceText(QStringView text, const QString& folder)
{
    const NormalizedText normalized = NormalizeSourceTextWithOrigins(text);
    const QStringView trimmed = TrimBlanksView(normalized.Text);
    QList<Finding> findings;
    if (trimmed.isEmpty())
        return findings;
    // Blocks are split from the trimmed text, while the reader gets the whole normalized text with
    // its origins.
    TaskBlockReader reader(normalized, SplitTaskBlocks(trimmed), folder, true);
    for (TaskBlockReading block; reader.Next(block);)
        findings.append(block.Findings);
    return findings;
}

}  // namespace quizmelt
