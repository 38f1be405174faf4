#include "TaskTextWriter.h"

#include "PicturesFolder.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TextPrimitives.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>
#include <vector>

namespace quizmelt {

namespace {

constexpr const char* kContext = "TaskTextWriter";
constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kForcedBreak = u"\\\\\r\n";

const char* const kLeftOutEmpty =
    QT_TRANSLATE_NOOP("TaskTextWriter", "the question has no text: it is left out");
const char* const kLeftOutLoneQuestionMark = QT_TRANSLATE_NOOP(
    "TaskTextWriter", "the question is a lone \"?\", which task text reads as a blank line: it is left out");
const char* const kLeftOutNoAnswers =
    QT_TRANSLATE_NOOP("TaskTextWriter", "the question has no answers left: it is left out");
const char* const kLeftOutImageLine = QT_TRANSLATE_NOOP(
    "TaskTextWriter", "the question would read as the name of a picture: it is left out");
const char* const kLeftOutUnwritableCharacters = QT_TRANSLATE_NOOP(
    "TaskTextWriter",
    "the question holds a NUL character or characters that task text reads as a forced line "
    "break (\"^*^*^*^*^\"): it is left out");
const char* const kLeftOutFirstWithoutPlace = QT_TRANSLATE_NOOP(
    "TaskTextWriter",
    "the first variant has no place, which task text cannot say among ten variants: the question is left out");
const char* const kSkippedLineFirst = QT_TRANSLATE_NOOP(
    "TaskTextWriter",
    "the first question begins with an answer sign, which the first line of a task text cannot: "
    "a line \"-\" that the conversion skips stands before it");
const char* const kDroppedCaptionLike = QT_TRANSLATE_NOOP(
    "TaskTextWriter", "answer \"%1\" would read as a caption and a value: it is left out");
const char* const kDroppedCaption = QT_TRANSLATE_NOOP(
    "TaskTextWriter", "the caption of answer \"%1\" cannot be written: the answer is left out");
const char* const kDroppedPicture = QT_TRANSLATE_NOOP(
    "TaskTextWriter", "the picture's path \"%1\" cannot be written in an image line: the picture is left out");
const char* const kOtherAcceptedLeftOut =
    QT_TRANSLATE_NOOP("TaskTextWriter", "other accepted answers left out: %1");
const char* const kPictureNotSaved =
    QT_TRANSLATE_NOOP("TaskTextWriter", "the picture is not saved as a file: it is left out");

void Warn(QList<Finding>& findings, qsizetype line, const char* text, const QString& argument = QString())
{
    findings.append(FormatFinding(line, Severity::Warning, kContext, text,
                                  argument.isNull() ? QStringList() : QStringList{argument}));
}

// One answer of a question as task text writes it.
struct TaskAnswer {
    QString Text;             // choice and order: the variant; input: the expected value
    bool Correct = false;     // choice
    int Place = -1;           // order: 1 to 10, -1 when none
    bool HasCaption = false;  // input
    QString Caption;
};

// A question as task text writes it: its texts as task text reads them.
struct TaskDraft {
    qsizetype Line = 0;
    TaskKind Kind = TaskKind::Choice;
    QString Question;
    QList<TaskAnswer> Answers;
    QString ImagePath;
};

// The lines of one line of task text, which forced line breaks join into one,
// as views into the texts they come from.
using JoinedLine = QVarLengthArray<QStringView, 2>;

// The text's lines, an empty one after a line break at its very end too: a
// text that ends with a forced line break keeps it.
JoinedLine Segments(QStringView text)
{
    JoinedLine segments;
    LineCutter lines(text);
    for (QStringView line; lines.Next(line);)
        segments.append(line);
    if (segments.isEmpty() || lines.HadBreak())
        segments.append(text.last(0));
    return segments;
}

bool IsDash(QChar c)
{
    return c.unicode() >= 0x2012 && c.unicode() <= 0x2014;
}

bool EndsSentence(QStringView s)
{
    return s.endsWith(u'.') || s.endsWith(u'!') || s.endsWith(u'?');
}

// A line that ends in two backslashes would join the line after it.
bool EndsWithForcedBreak(QStringView s)
{
    return s.endsWith(u"\\\\");
}

// A line of a task that is not its first: it must not read as an answer line,
// as a blank line or as a "?" line, which separates tasks.
bool CanStartLine(QStringView line)
{
    if (IsBlankText(line) || TrimBlanksView(line) == u"?")
        return false;
    return IsBlank(line.front()) || (!IsAnswerSign(line.front()) && !IsDash(line.front()));
}

// Whether a line begins as an image line does, after its blanks: with "[" or "@".
bool BeginsLikeImageLine(QStringView line)
{
    const QStringView text = TrimBlanksView(line);
    return !text.isEmpty() && (text.front() == u'[' || text.front() == u'@');
}

// A last question line that names a file would lose its text to a picture of
// that name. Where the task text's folder is known, only a line whose name
// finds a picture there now reads so, as it did when the task text that made
// a test document was converted.
bool CouldReadAsImageLine(QStringView line, const QString& folder)
{
    if (!BeginsLikeImageLine(line))
        return false;
    const QList<QStringView> names = ImageNames(line);
    if (std::none_of(names.begin(), names.end(), [](QStringView name) { return !name.isEmpty(); }))
        return false;
    return folder.isNull() || !ImagePathOfLine(line, folder).isEmpty();
}

QString Joined(const JoinedLine& line, QStringView separator)
{
    QString text;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i > 0)
            text += separator;
        text += line[i];
    }
    return text;
}

// The question's lines: a line break after a sentence end, where the next line
// can stand alone, is a line of its own; any other line break is forced.
using QuestionLines = QVarLengthArray<JoinedLine, 2>;

QuestionLines QuestionLinesOf(const JoinedLine& segments)
{
    QuestionLines lines{{segments.front()}};
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const bool loneQuestionMark = lines.back().size() == 1 && TrimBlanksView(lines.back().front()) == u"?";
        if (EndsSentence(segments[i - 1]) && CanStartLine(segments[i]) && !loneQuestionMark)
            lines.append({segments[i]});
        else
            lines.back().append(segments[i]);
    }
    return lines;
}

// Cuts the question's last line at a blank, which joining question lines
// gives back, so that the last line no longer reads as an image line.
bool CutOffImageLikeEnd(QuestionLines& lines, const QString& folder)
{
    JoinedLine& last = lines.back();
    const QStringView segment = last.back();
    for (qsizetype k = 0; k < segment.size(); ++k) {
        if (segment[k] != u' ')
            continue;
        const QStringView before = segment.first(k);
        const QStringView rest = segment.sliced(k + 1);
        const bool lineBefore = k > 0 || last.size() > 1;
        if (!lineBefore || EndsSentence(before) || EndsWithForcedBreak(before)
            || !CanStartLine(rest) || CouldReadAsImageLine(rest, folder))
            continue;
        JoinedLine head = last;
        head.back() = before;
        if (IsBlankText(Joined(head, kLineBreakMarker)) || TrimBlanks(Joined(head, kLineBreakMarker)) == u"?")
            continue;
        last = head;
        lines.append({rest});
        return true;
    }
    return false;
}

// Makes sure that the question's last line does not read as an image line:
// cut at a blank, or joined to the line before by a forced line break.
bool KeepFromReadingAsImageLine(QuestionLines& lines, const QString& folder)
{
    while (BeginsLikeImageLine(lines.back().front())
           && CouldReadAsImageLine(Joined(lines.back(), kLineBreakMarker), folder)) {
        if (CutOffImageLikeEnd(lines, folder))
            return true;
        if (lines.size() == 1)
            return false;
        const JoinedLine last = lines.back();
        lines.removeLast();
        lines.back().append(last.constData(), last.size());
    }
    return true;
}

// A forced line break stands in the joined line as the marker, which the
// conversion turns into a line break wherever it finds it first: text on
// either side that continues the marker's pattern ("^*" before it) would move
// the break. True when every line of the task comes back as written.
bool ForcedBreaksReadBack(const JoinedLine& line)
{
    return line.size() < 2
           || ReplaceAllExact(Joined(line, kLineBreakMarker), kLineBreakMarker, u"\r\n") == Joined(line, u"\r\n");
}

// How one question is written, once it is known that it can be.
struct PreparedTask {
    TaskDraft Task;
    QuestionLines Question;  // views into Task.Question
    QString ImageLine;
    QList<QString> AnswerLines;  // each as one line, its line breaks still to be forced
};

bool HoldsUnwritableCharacters(const TaskDraft& task)
{
    // One look at each character: the marker begins with a "^".
    const auto bad = [](const QString& text) {
        const bool suspect = std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() == 0 || c.unicode() == u'^';
        });
        return suspect && (text.contains(QChar(u'\0')) || text.contains(kLineBreakMarker));
    };
    if (bad(task.Question) || bad(task.ImagePath))
        return true;
    return std::any_of(task.Answers.begin(), task.Answers.end(),
                       [&](const TaskAnswer& a) { return bad(a.Text) || bad(a.Caption); });
}

// "{x} y" reads as the caption "x" and the value "y".
bool ReadsAsCaption(QStringView value)
{
    const qsizetype close = value.indexOf(u'}');
    return value.startsWith(u'{') && close >= 0 && close != value.size() - 1;
}

// Drops the input answers that task text cannot say.
void DropUnwritableInputAnswers(TaskDraft& task, QList<Finding>& findings)
{
    QList<TaskAnswer> kept;
    kept.reserve(task.Answers.size());
    for (TaskAnswer& answer : task.Answers) {
        answer.Text = TrimmedText(answer.Text);
        answer.Caption = TrimmedText(answer.Caption);
        if (!answer.HasCaption && ReadsAsCaption(answer.Text)) {
            Warn(findings, task.Line, kDroppedCaptionLike, answer.Text);
            continue;
        }
        if (answer.HasCaption && (answer.Caption.contains(u'}') || answer.Text.isEmpty())) {
            Warn(findings, task.Line, kDroppedCaption, answer.Text);
            continue;
        }
        kept.append(answer);
    }
    task.Answers = kept;
}

// The sign of an order answer, with the dot that keeps a dot or a bracket at
// the start of its text: a place, or for an answer without one a number
// beyond the answers (or "+" where there is none).
std::optional<QString> OrderSign(const TaskAnswer& answer, qsizetype index, qsizetype count)
{
    if (answer.Place >= 1 && answer.Place <= 10)
        return QString::number(answer.Place) + u'.';
    if (count <= 8)
        return QString::number(count + 1) + u'.';
    if (count == 9)
        return QStringLiteral("10.");
    if (index == 0)
        return std::nullopt;  // the first answer's sign decides the kind of task
    return QStringLiteral("+.");
}

QString AnswerBody(const TaskDraft& task, const TaskAnswer& answer)
{
    if (task.Kind == TaskKind::Input && answer.HasCaption)
        return u'{' + answer.Caption + QStringLiteral("} ") + answer.Text;
    return answer.Text;
}

std::optional<QList<QString>> AnswerLines(const TaskDraft& task)
{
    QList<QString> lines;
    for (qsizetype i = 0; i < task.Answers.size(); ++i) {
        const TaskAnswer& answer = task.Answers[i];
        QString sign;
        switch (task.Kind) {
        case TaskKind::Choice: sign = answer.Correct ? QStringLiteral("+") : QStringLiteral("-"); break;
        case TaskKind::Input: sign = QStringLiteral("="); break;
        case TaskKind::Order: {
            const std::optional<QString> order = OrderSign(answer, i, task.Answers.size());
            if (!order)
                return std::nullopt;
            sign = *order;
            break;
        }
        }
        const QString body = AnswerBody(task, answer);
        lines.append(body.isEmpty() ? sign : sign + u' ' + body);
    }
    return lines;
}

// A picture's path as an image line: the "@" form takes the whole name, where
// "[@name]" would look up "name" too; "./" keeps a leading blank.
QString ImageLineOf(const QString& path)
{
    if (!path.isEmpty() && IsBlank(path.front()))
        return QStringLiteral("@./") + path;
    return u'@' + path;
}

bool LinesReadBack(const PreparedTask& prepared)
{
    const auto readsBack = [](const JoinedLine& line) { return ForcedBreaksReadBack(line); };
    return std::all_of(prepared.Question.begin(), prepared.Question.end(), readsBack)
           && std::all_of(prepared.AnswerLines.begin(), prepared.AnswerLines.end(),
                          [](const QString& answer) { return ForcedBreaksReadBack(Segments(answer)); });
}

std::optional<PreparedTask> Prepare(TaskDraft task, QList<Finding>& findings, const QString& folder)
{
    task.Question = TrimmedText(task.Question);
    if (HoldsUnwritableCharacters(task)) {
        Warn(findings, task.Line, kLeftOutUnwritableCharacters);
        return std::nullopt;
    }
    if (IsBlankText(task.Question)) {
        Warn(findings, task.Line, kLeftOutEmpty);
        return std::nullopt;
    }
    if (task.Question == u"?") {
        Warn(findings, task.Line, kLeftOutLoneQuestionMark);
        return std::nullopt;
    }
    for (TaskAnswer& answer : task.Answers)
        answer.Text = TrimmedText(answer.Text);
    if (task.Kind == TaskKind::Input)
        DropUnwritableInputAnswers(task, findings);
    if (task.Answers.isEmpty()) {
        Warn(findings, task.Line, kLeftOutNoAnswers);
        return std::nullopt;
    }
    // The image line's name is trimmed, and a backslash in it is read as a folder separator.
    if (!task.ImagePath.isEmpty() && (task.ImagePath.contains(u'\\') || IsBlank(task.ImagePath.back()))) {
        Warn(findings, task.Line, kDroppedPicture, task.ImagePath);
        task.ImagePath.clear();
    }
    PreparedTask prepared;
    prepared.Question = QuestionLinesOf(Segments(task.Question));
    if (task.ImagePath.isEmpty()) {
        if (!KeepFromReadingAsImageLine(prepared.Question, folder)) {
            Warn(findings, task.Line, kLeftOutImageLine);
            return std::nullopt;
        }
    } else {
        prepared.ImageLine = ImageLineOf(task.ImagePath);
    }
    const std::optional<QList<QString>> answers = AnswerLines(task);
    if (!answers) {
        Warn(findings, task.Line, kLeftOutFirstWithoutPlace);
        return std::nullopt;
    }
    prepared.AnswerLines = *answers;
    if (!LinesReadBack(prepared)) {
        Warn(findings, task.Line, kLeftOutUnwritableCharacters);
        return std::nullopt;
    }
    prepared.Task = std::move(task);
    return prepared;
}

bool BeginsWithAnswerSign(const PreparedTask& prepared)
{
    return IsAnswerSign(prepared.Task.Question.front());
}

// The question as the conversion will read the task text written for it.
Question WrittenQuestion(const TaskDraft& task)
{
    Question question;
    question.Line = task.Line;
    // Each line break as task text reads it, LF.
    const auto lf = [](const QString& text) {
        QStringList lines;
        for (QStringView line : Segments(text))
            lines.append(line.toString());
        return lines.join(u'\n');
    };
    question.Text = lf(task.Question);
    question.Image.Path = task.ImagePath;
    switch (task.Kind) {
    case TaskKind::Choice:
        for (const TaskAnswer& answer : task.Answers)
            question.Choices.append({lf(answer.Text), answer.Correct, std::nullopt});
        question.Kind = std::count_if(question.Choices.begin(), question.Choices.end(),
                                      [](const Choice& c) { return c.Right; }) > 1
                            ? QuestionKind::MultipleChoice
                            : QuestionKind::SingleChoice;
        break;
    case TaskKind::Order:
        question.Kind = QuestionKind::Order;
        for (const TaskAnswer& answer : task.Answers)
            question.Items.append({lf(answer.Text), answer.Place >= 1 ? std::optional<int>(answer.Place) : std::nullopt});
        break;
    case TaskKind::Input:
        question.Kind = QuestionKind::TextInput;
        for (const TaskAnswer& answer : task.Answers)
            question.Fields.append({answer.HasCaption ? std::optional<QString>(lf(answer.Caption)) : std::nullopt,
                                    {lf(answer.Text)}});
        break;
    }
    return question;
}

// The question as task text can say it, or nothing when it carries what task
// text cannot (a picture that cannot be saved is left out with a warning).
TaskDraft DraftOf(const Question& question, PicturesFolder* pictures, QList<Finding>& findings)
{
    TaskDraft task;
    task.Line = question.Line;
    task.Kind = question.Answers();
    task.Question = question.Text;
    switch (task.Kind) {
    case TaskKind::Choice:
        for (const Choice& choice : question.Choices)
            task.Answers.append({choice.Text, choice.Right, -1, false, QString()});
        break;
    case TaskKind::Order:
        for (const OrderItem& item : question.Items)
            task.Answers.append({item.Text, false, item.Place.value_or(-1), false, QString()});
        break;
    case TaskKind::Input:
        for (const InputField& field : question.Fields)
            task.Answers.append({field.Accepted.value(0), false, -1, field.Caption.has_value(),
                                 field.Caption.value_or(QString())});
        break;
    }
    if (!question.Image.Path.isEmpty()) {
        task.ImagePath = question.Image.Path;
    } else if (!question.Image.Bytes.isEmpty()) {
        if (pictures)
            task.ImagePath = pictures->Save(question.Image);
        else
            Warn(findings, question.Line, kPictureNotSaved);
    }
    return task;
}

// An answer line of task text holds one expected answer: the others that the
// question's fields accept are named.
void ReportAcceptedLeftOut(const Question& question, QList<Finding>& findings)
{
    for (const InputField& field : question.Fields) {
        if (field.Accepted.size() < 2)
            continue;
        QStringList others;
        for (qsizetype k = 1; k < field.Accepted.size(); ++k)
            others.append(Excerpt(field.Accepted[k]));
        Warn(findings, question.Line, kOtherAcceptedLeftOut, others.join(QStringLiteral(", ")));
    }
}

void AddLine(TaskTextOutput& out, const JoinedLine& segments, QStringView before = {})
{
    out.Text += before;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        out.Text += segments[i];
        if (i + 1 < segments.size())
            out.Text += kForcedBreak;
        else if (EndsWithForcedBreak(segments[i]))
            out.Text += u' ';
    }
    out.Text += kCrLf;
    out.LastEndsWithForcedBreak = EndsWithForcedBreak(segments.back());
}

void AddTask(TaskTextOutput& out, const PreparedTask& prepared, bool first)
{
    if (!first)
        AddLine(out, {QStringView(u"")});
    for (qsizetype i = 0; i < prepared.Question.size(); ++i) {
        const JoinedLine& line = prepared.Question[i];
        // A blank keeps a question line from being an answer line; at the
        // very start of the text trimming would take it away again.
        const bool guarded = i == 0 && !first && !line.front().isEmpty() && IsAnswerSign(line.front().front());
        AddLine(out, line, guarded ? u" " : u"");
    }
    if (!prepared.ImageLine.isEmpty())
        AddLine(out, {QStringView(prepared.ImageLine)});
    for (const QString& answer : prepared.AnswerLines)
        AddLine(out, Segments(answer));
}

}  // namespace

TaskTextWriter::TaskTextWriter(QString folder, PicturesFolder* pictures, QList<Finding>& findings)
    : folder_(std::move(folder)), pictures_(pictures), findings_(findings)
{
}

void TaskTextWriter::Add(Question question)
{
    std::optional<PreparedTask> p = Prepare(DraftOf(question, pictures_, findings_), findings_, folder_);
    if (!p)
        return;
    ReportAcceptedLeftOut(question, findings_);
    // Trimming would take away the blank that keeps the text's first
    // question line from being an answer line: a block that the
    // conversion skips goes first instead.
    if (first_ && BeginsWithAnswerSign(*p)) {
        Warn(findings_, p->Task.Line, kSkippedLineFirst);
        AddLine(out_, {u"-"});
        AddLine(out_, {QStringView(u"")});
        AddTask(out_, *p, false);
    } else {
        AddTask(out_, *p, first_);
    }
    first_ = false;
    if (written_)
        written_->append(WrittenQuestion(p->Task));
}

void TaskTextWriter::End()
{
    // The blank that keeps two closing backslashes from joining the next
    // line would be trimmed away at the very end of the text; a "?" line
    // after it, which reads as blank, keeps it.
    if (out_.LastEndsWithForcedBreak)
        AddLine(out_, {u"?"});
}

QString TaskTextWriter::TakeText()
{
    return std::exchange(out_.Text, QString());
}

QString WriteTaskText(const QList<Question>& questions, QList<Finding>& findings, const QString& folder,
                      PicturesFolder* pictures)
{
    TaskTextWriter writer(folder, pictures, findings);
    writer.Begin(QString());
    for (const Question& question : questions)
        writer.Add(question);
    writer.End();
    SortByLine(findings);
    return writer.TakeText();
}

}  // namespace quizmelt
