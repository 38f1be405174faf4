#include "TaskBlockParser.h"

#include "Files.h"
#include "PictureFiles.h"
#include "TextPrimitives.h"

#include <QDir>

#include <array>

namespace quizmelt {

namespace {

// A dash at the start of any line but the first is the sign of a wrong answer.
bool HasDash(QStringView block)
{
    return std::any_of(block.begin(), block.end(), [](QChar c) {
        return c.unicode() >= 0x2012 && c.unicode() <= 0x2014;
    });
}

QString WithDashesAsMinus(QStringView block)
{
    QString text = ReplaceAllNoCase(block.toString(), u"\r\n\u2012", u"\r\n-");
    text = ReplaceAllNoCase(text, u"\r\n\u2013", u"\r\n-");
    return ReplaceAllNoCase(text, u"\r\n\u2014", u"\r\n-");
}

void JoinContinuationLines(TaskBlockLayout& layout)
{
    // Room for every line after the question at once: lists grown one by one
    // copy themselves at each step.
    const qsizetype rest = layout.Lines.size() - layout.QuestionCount;
    layout.AnswerLines.reserve(rest);
    layout.Answers.reserve(rest);
    for (qsizetype i = layout.QuestionCount; i < layout.Lines.size(); ++i) {
        const QString& line = layout.Lines[i];
        if (IsAnswerLine(line)) {
            layout.AnswerLines.append(i);
            layout.Answers.append(line);
        } else {
            layout.Answers.back() += u' ' + line;
        }
    }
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

// What the lookups of an image line found.
struct ImageLookup {
    QString ImagePath;
    QString NotPicturePath;  // the first file passed over as no picture
};

// Where a name is looked for, in order. A relative name means a file beside
// the task file, wherever the converter was started: the task file's folder
// goes first, so that a picture of the same name in the current folder is not
// embedded instead. An absolute name, or any while no task file is loaded, is
// taken as it stands first.
std::array<QString, 2> ImagePathsToTry(const QString& native, const QString& folder)
{
    const QString joined = WithTrailingBackslash(folder) + native;
    if (folder.isEmpty() || QDir::isAbsolutePath(native))
        return {native, joined};
    return {joined, native};
}

void LookUpImage(QStringView name, const QString& folder, ImageLookup& lookup)
{
    for (const QString& path : ImagePathsToTry(NativeImageName(name), folder)) {
        switch (LookUpPictureFile(path)) {
        case PictureLookup::Found:
            lookup.ImagePath = path;
            return;
        case PictureLookup::NotPicture:
            if (lookup.NotPicturePath.isEmpty())
                lookup.NotPicturePath = path;
            break;
        case PictureLookup::Missing:
            break;
        }
    }
}

// The picture file that a question line names in the form "[name]" or
// "@name"; ImagePath is empty when the line names no picture file.
ImageLookup FindImage(QStringView line, const QString& folder)
{
    ImageLookup lookup;
    for (QStringView name : ImageNames(line))
        LookUpImage(name, folder, lookup);
    return lookup;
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
        question += EndsSentence(lines[i]) ? QStringView(u"\r\n") : QStringView(u" ");
    }
    return TrimBlanks(question);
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
    answer.Place = OrderPlaceOf(line);
    answer.AnswerText = TrimBlanks(QStringView(line).sliced(answer.Place == 10 ? 2 : 1));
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
        const auto correct = std::count_if(task.Answers.begin(), task.Answers.end(),
                                           [](const TParsedAnswer& a) { return a.Correct; });
        return correct > 1 ? QStringLiteral("TYPE_TASK_CHOICE_MULTIPLE")
                           : QStringLiteral("TYPE_TASK_CHOICE_SINGLE");
    }
    case TaskKind::Order:
        return QStringLiteral("TYPE_TASK_CHOICE_ORDER");
    case TaskKind::Input: {
        std::int32_t value = 0;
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

QString ImagePathOfLine(QStringView line, const QString& folder)
{
    return FindImage(line, folder).ImagePath;
}

bool IsAnswerSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'+' || u == u'-' || u == u'=' || (u >= u'1' && u <= u'9');
}

bool IsAnswerLine(QStringView line)
{
    return !line.isEmpty() && IsAnswerSign(line.front());
}

TaskKind KindOfSign(QChar sign)
{
    if (sign == u'+' || sign == u'-')
        return TaskKind::Choice;
    if (sign == u'=')
        return TaskKind::Input;
    return TaskKind::Order;
}

int OrderPlaceOf(QStringView answer)
{
    if (answer.startsWith(u"10"))
        return 10;
    return ParseIntOr(answer.first(1), -1);
}

QList<QStringView> ImageNames(QStringView line)
{
    QList<QStringView> names;
    QStringView t = TrimBlanksView(line);
    if (t.startsWith(u'[') && t.indexOf(u']') == t.size() - 1) {
        t = TrimBlanksView(t.sliced(1, t.size() - 2));
        names.append(t);
    }
    if (t.startsWith(u'@')) {
        t = TrimBlanksView(t.sliced(1));
        names.append(t);
    }
    return names;
}

TaskBlockLayout LayOutTaskBlock(QStringView block)
{
    TStringList list;
    // Most blocks hold no dash: they are cut into lines without a copy first.
    if (HasDash(block))
        list.SetText(WithDashesAsMinus(block));
    else
        list.SetText(block);
    TaskBlockLayout layout;
    layout.Lines = std::move(list.Lines());
    while (layout.QuestionCount < layout.Lines.size()
           && !IsAnswerLine(layout.Lines[layout.QuestionCount]))
        ++layout.QuestionCount;
    JoinContinuationLines(layout);
    return layout;
}

std::optional<TParsedTask> ParseTaskLayout(const TaskBlockLayout& layout, const QString& folder)
{
    const QList<QString>& lines = layout.Lines;
    qsizetype questionCount = layout.QuestionCount;
    TParsedTask task;
    if (questionCount > 0) {
        ImageLookup image = FindImage(lines[questionCount - 1], folder);
        task.ImagePath = std::move(image.ImagePath);
        task.NotPicturePath = std::move(image.NotPicturePath);
        if (!task.ImagePath.isEmpty())
            --questionCount;
    }
    task.Question = JoinQuestionLines(lines, questionCount);
    if (layout.Answers.isEmpty() || task.Question.isEmpty())
        return std::nullopt;

    task.Kind = KindOfSign(layout.Answers.front().front());
    task.Answers.reserve(layout.Answers.size());
    for (const QString& line : layout.Answers) {
        switch (task.Kind) {
        case TaskKind::Choice: task.Answers.append(ChoiceAnswer(line)); break;
        case TaskKind::Order: task.Answers.append(OrderAnswer(line, layout.Answers.size())); break;
        case TaskKind::Input: task.Answers.append(InputAnswer(line)); break;
        }
    }
    task.TaskType = TaskTypeOf(task);
    return task;
}

std::optional<TParsedTask> ParseTaskBlock(QStringView block, const QString& folder)
{
    return ParseTaskLayout(LayOutTaskBlock(block), folder);
}

}  // namespace quizmelt
