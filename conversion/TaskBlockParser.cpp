/*
 * Turns one task block into a TParsedTask: the leading lines without an answer sign form the
 * question, the last of them may name an image, and the rest become answers. The first answer's
 * sign fixes the kind for the whole task, each answer line is read by that kind's reader, and
 * TaskTypeOf then derives the type name from the parsed answers.
 */
#include "TaskBlockParser.h"

#include "IntegerText.h"
#include "Paths.h"
#include "StringList.h"
#include "TextPrimitives.h"

namespace quizmelt {

namespace {

// A dash at the start of any line but the first is the sign of a wrong answer.
QString WithDashesAsMinus(QStringView block)
{
    // Looks for figure, en and em dashes first, so a block without them skips the three
    // replacement passes; only a dash right after CR LF is replaced, so one at the very start of
    // the block stays.
    const bool hasDash = std::any_of(block.begin(), block.end(), [](QChar c) {
        return c.unicode() >= 0x2012 && c.unicode() <= 0x2014;
    });
    if (!hasDash)
        return block.toString();
    QString text = ReplaceAllNoCase(block.toString(), u"\r\n\u2012", u"\r\n-");
    text = ReplaceAllNoCase(text, u"\r\n\u2013", u"\r\n-");
    return ReplaceAllNoCase(text, u"\r\n\u2014", u"\r\n-");
}

bool IsAnswerLine(const QString& line)
{
    return !line.isEmpty() && IsAnswerSign(line.front());
}

QList<QString> JoinContinuationLines(const QList<QString>& lines, qsizetype first)
{
    QList<QString> answers;
    // lines[first] is an answer line by how ParseTaskBlock counts question lines, so back()
    // exists; a later line without a sign joins the answer before it after a space, so "+Paris"
    // then "France" gives "+Paris France".
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (IsAnswerLine(lines[i]))
            answers.append(lines[i]);
        else
            answers.back() += u' ' + lines[i];
    }
    return answers;
}

// Task files are usually written on Windows: a backslash in an image name is a
// folder separator there.
QString NativeImageName(QStringView name)
{
    QString native = name.toString();
    if (kNativePathStyle == PathStyle::Posix)
        native.replace(u'\\', u'/');
    return native;
}

void LookUpImage(QStringView name, const QString& folder, QString& imagePath)
{
    // Tries the name as it stands, relative to the current folder, then inside folder; imagePath
    // stays unchanged when neither is a regular file.
    const QString native = NativeImageName(name);
    if (FileIsPresent(native)) {
        imagePath = native;
        return;
    }
    const QString inFolder = WithTrailingBackslash(folder) + native;
    if (FileIsPresent(inFolder))
        imagePath = inFolder;
}

// The image file that a question line names in the form "[name]" or "@name",
// or empty when the line names no existing file.
QString FindImage(const QString& line, const QString& folder)
{
    QStringView t = TrimBlanksView(line);
    QString imagePath;
    // The bracket form needs the first "]" to be the last character: "[pic.png]" gives "pic.png".
    // The "@" test then runs on what is left, bracketed or not.
    if (t.startsWith(u'[') && t.indexOf(u']') == t.size() - 1) {
        t = TrimBlanksView(t.sliced(1, t.size() - 2));
        LookUpImage(t, folder, imagePath);
    }
    if (t.startsWith(u'@')) {
        t = TrimBlanksView(t.sliced(1));
        LookUpImage(t, folder, imagePath);
    }
    return imagePath;
}

bool EndsSentence(const QString& line)
{
    return line.endsWith(u'!') || line.endsWith(u'.') || line.endsWith(u'?');
}

QString JoinQuestionLines(const QList<QString>& lines, qsizetype count)
{
    QString question;
    for (qsizetype i = 0; i < count; ++i) {
        question += lines[i];
        // A line ending in "!", "." or "?" is followed by CR LF, any other by a space: "What is"
        // and "2+2?" give "What is 2+2?" once trimmed.
        question += EndsSentence(lines[i]) ? QStringView(u"\r\n") : QStringView(u" ");
    }
    return TrimBlanks(question);
}

TaskKind KindOf(QChar sign)
{
    if (sign == u'+' || sign == u'-')
        return TaskKind::Choice;
    if (sign == u'=')
        return TaskKind::Input;
    return TaskKind::Order;
}

TParsedAnswer ChoiceAnswer(const QString& line)
{
    TParsedAnswer answer;
    answer.Correct = line.front() == u'+';
    answer.AnswerText = TrimBlanks(QStringView(line).sliced(1));
    return answer;
}

TParsedAnswer OrderAnswer(const QString& line, qsizetype answerCount)
{
    TParsedAnswer answer;
    // A leading "10" is the only two-digit place; otherwise the first character is read, and a
    // sign that is no digit gives -1. "3) Paris" gives place 3 and text "Paris"; a place above the
    // answer count, such as 10 among four answers, becomes -1.
    if (line.startsWith(u"10")) {
        answer.Place = 10;
        answer.AnswerText = TrimBlanks(QStringView(line).sliced(2));
    } else {
        answer.Place = ParseIntOr(QStringView(line).first(1), -1);
        answer.AnswerText = TrimBlanks(QStringView(line).sliced(1));
    }
    if (answer.AnswerText.startsWith(u')') || answer.AnswerText.startsWith(u'.'))
        answer.AnswerText = TrimBlanks(QStringView(answer.AnswerText).sliced(1));
    if (answer.Place > answerCount)
        answer.Place = -1;
    return answer;
}

TParsedAnswer InputAnswer(const QString& line)
{
    TParsedAnswer answer;
    answer.AnswerText = TrimBlanks(QStringView(line).sliced(1));
    const QString& text = answer.AnswerText;
    const qsizetype close = text.indexOf(u'}');
    // A caption needs a leading "{" and a "}" that is not the last character: "{Capital} Paris"
    // gives caption "Capital" and value "Paris", while "{Capital}" alone stays the whole value.
    if (text.startsWith(u'{') && close >= 0 && close != text.size() - 1) {
        answer.HasCaption = true;
        answer.CaptionText = TrimBlanks(QStringView(text).sliced(1, close - 1));
        answer.ValueText = TrimBlanks(QStringView(text).sliced(close + 1));
    } else {
        answer.ValueText = text;
    }
    return answer;
}

QString TaskTypeOf(const TParsedTask& task)
{
    switch (task.Kind) {
    case TaskKind::Choice: {
        // More than one "+" answer makes the choice multiple; none or one makes it single.
        const auto correct = std::count_if(task.Answers.begin(), task.Answers.end(),
                                           [](const TParsedAnswer& a) { return a.Correct; });
        return correct > 1 ? QStringLiteral("TYPE_TASK_CHOICE_MULTIPLE")
                           : QStringLiteral("TYPE_TASK_CHOICE_SINGLE");
    }
    case TaskKind::Order:
        return QStringLiteral("TYPE_TASK_CHOICE_ORDER");
    case TaskKind::Input: {
        std::int32_t value = 0;
        // Numeric only when every value parses by ParseInt; the parsed value itself is discarded.
        const bool allIntegers =
            std::all_of(task.Answers.begin(), task.Answers.end(),
                        [&](const TParsedAnswer& a) { return ParseInt(a.ValueText, value); });
        return allIntegers ? QStringLiteral("TYPE_TASK_ENTER_NUM")
                           : QStringLiteral("TYPE_TASK_ENTER_TEXT");
    }
    }
    return QString();
}

}  // namespace

bool IsAnswerSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'+' || u == u'-' || u == u'=' || (u >= u'1' && u <= u'9');
}

std::optional<TParsedTask> ParseTaskBlock(QStringView block, const QString& folder)
{
    TStringList list;
    list.SetText(WithDashesAsMinus(block));
    const QList<QString>& lines = list.Lines();

    qsizetype questionCount = 0;
    while (questionCount < lines.size() && !IsAnswerLine(lines[questionCount]))
        ++questionCount;
    const QList<QString> answerLines = JoinContinuationLines(lines, questionCount);

    TParsedTask task;
    if (questionCount > 0) {
        // An image line leaves the question only when its file exists; a block whose sole question
        // line is such a line then has an empty question and yields nothing.
        task.ImagePath = FindImage(lines[questionCount - 1], folder);
        if (!task.ImagePath.isEmpty())
            --questionCount;
    }
    task.Question = JoinQuestionLines(lines, questionCount);
    if (answerLines.isEmpty() || task.Question.isEmpty())
        return std::nullopt;

    task.Kind = KindOf(answerLines.front().front());
    task.Answers.reserve(answerLines.size());
    for (const QString& line : answerLines) {
        switch (task.Kind) {
        case TaskKind::Choice: task.Answers.append(ChoiceAnswer(line)); break;
        case TaskKind::Order: task.Answers.append(OrderAnswer(line, answerLines.size())); break;
        case TaskKind::Input: task.Answers.append(InputAnswer(line)); break;
        }
    }
    task.TaskType = TaskTypeOf(task);
    return task;
}

}  // namespace quizmelt
