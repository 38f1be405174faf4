#include "MoodleWriter.h"

#include "Failure.h"
#include "Files.h"
#include "PictureFiles.h"
#include "TextPrimitives.h"
#include "WriterText.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace quizmelt {

namespace {

// A literal appended with its length known: as a bare pointer, its end would
// be looked for character by character on every call.
template <qsizetype N>
void AppendLiteral(QString& out, const char16_t (&literal)[N])
{
    out.append(reinterpret_cast<const QChar*>(literal), N - 1);
}

constexpr const char* kContext = "MoodleWriter";

const char* const kNoText = QT_TRANSLATE_NOOP("MoodleWriter", "the question has no text: it is left out");
const char* const kNoAnswers = QT_TRANSLATE_NOOP("MoodleWriter", "the question has no answers: it is left out");
const char* const kNoAnswersLeft =
    QT_TRANSLATE_NOOP("MoodleWriter", "the question has no answers left: it is left out");
const char* const kAnswerWithoutText =
    QT_TRANSLATE_NOOP("MoodleWriter", "answer %1 has no text, which Moodle refuses: it is left out");
const char* const kTooFewAnswers = QT_TRANSLATE_NOOP(
    "MoodleWriter", "Moodle refuses a choice or order question with fewer than two answers: it is left out");
const char* const kNoRightAnswer = QT_TRANSLATE_NOOP(
    "MoodleWriter", "none of the first ten answers is right, which Moodle refuses: the question is left out");
const char* const kSingleInFirstTen = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "only one of the first ten answers is right, the others beyond the tenth are left out: the question "
    "reads back as a single choice question");
const char* const kPlacesBroken = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "the places of the variants are missing or repeat: the variants are written in the order given, "
    "which Moodle takes for the right one");
const char* const kEmptyAlternative = QT_TRANSLATE_NOOP(
    "MoodleWriter", "input field %1 accepts an empty answer, which Moodle refuses: that answer is left out");
const char* const kEmptyValue = QT_TRANSLATE_NOOP(
    "MoodleWriter", "input field %1 has an empty answer, which Moodle refuses: the field is left out");
const char* const kEmptyCaption = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "input field %1 has an empty caption, which Moodle XML cannot tell from none: it is written without one");
const char* const kCaptionLineBreak = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "the caption of input field %1 holds a line break, which a cloze question cannot: it is written as a space");
const char* const kValueLineBreak = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "an answer of input field %1 holds a line break, which a cloze question cannot: it is written as a space");
const char* const kBlanksShownOtherwise = QT_TRANSLATE_NOOP(
    "MoodleWriter",
    "its texts hold blanks that HTML shows as one space or none: several in a row, at the ends of a line, "
    "or tabs");

// Moodle's grade values that share 100 among 1 to 10 answers.
constexpr QStringView kShares[] = {u"100", u"50", u"33.33333", u"25", u"20",
                                   u"16.66667", u"14.28571", u"12.5", u"11.11111", u"10"};

QString Share(qsizetype count, bool negative)
{
    const QString share = kShares[count - 1].toString();
    return negative ? QLatin1Char('-') + share : share;
}

// Appends text escaped for XML, each character as WrittenCharacter gives it.
void AppendXml(QString& out, QStringView text, bool attribute = false)
{
    qsizetype run = 0;  // the first character not yet appended; those from it on are written as they are
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = WrittenCharacter(text, i);
        QStringView written;
        switch (c.unicode()) {
        case u'&': written = u"&amp;"; break;
        case u'<': written = u"&lt;"; break;
        case u'>': written = u"&gt;"; break;
        case u'"':
            if (!attribute)
                continue;
            written = u"&quot;";
            break;
        default:
            if (c == text[i])
                continue;
            written = QStringView(&c, 1);
        }
        out.append(text.sliced(run, i - run));
        out.append(written);
        run = i + 1;
    }
    out.append(text.sliced(run));
}

// Appends the HTML of text (AppendHtmlOfText) escaped for XML, in one pass.
void AppendXmlOfHtml(QString& out, QStringView text)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = WrittenCharacter(text, i);
        QStringView written;
        switch (c.unicode()) {
        case u'&': written = u"&amp;amp;"; break;
        case u'<': written = u"&amp;lt;"; break;
        case u'>': written = u"&amp;gt;"; break;
        case u'\n': written = u"&lt;br&gt;"; break;
        case 0x00A0: written = u"&amp;nbsp;"; break;
        default:
            if (c == text[i])
                continue;
            written = QStringView(&c, 1);
        }
        out.append(text.sliced(run, i - run));
        out.append(written);
        run = i + 1;
    }
    out.append(text.sliced(run));
}

QString Xml(QStringView text, bool attribute = false)
{
    QString out;
    out.reserve(text.size() + 16);
    AppendXml(out, text, attribute);
    return out;
}

// The HTML of a text around the blanks of a cloze question, where a "{"
// could begin a blank.
QString ClozeTextHtml(QStringView text)
{
    QString html = HtmlOfText(text);
    return html.contains(u'{') ? html.replace(QStringLiteral("{"), QStringLiteral("&#123;")) : html;
}

// An answer of a cloze blank, its special characters escaped, "*" too where
// a short answer would read it as "any characters".
QString ClozeAnswer(QStringView value, bool shortAnswer)
{
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (QChar c : value) {
        if (QStringView(u"}#~/\"\\").contains(c) || (shortAnswer && c == u'*'))
            escaped += u'\\';
        escaped += c;
    }
    return HtmlOfText(escaped);
}

// A short answer as Moodle matches it: "*" would stand for any characters.
QString ShortAnswerText(QStringView value)
{
    QString text = value.toString();
    return text.contains(u'*') ? text.replace(QStringLiteral("*"), QStringLiteral("\\*")) : text;
}

// The decimal numbers of a field's accepted answers when every one is an
// integer, each once; nullopt otherwise.
std::optional<QStringList> IntegerValues(const QStringList& accepted)
{
    QStringList numbers;
    for (const QString& value : accepted) {
        std::int32_t number = 0;
        if (!ParseInt(value, number))
            return std::nullopt;
        const QString text = IntText(number);
        if (!numbers.contains(text))
            numbers.append(text);
    }
    return numbers;
}

// A picture's file name in the file: its own name without what a file name
// or a URL path cannot hold; "picture" and the extension its bytes suggest
// when nothing of it is left.
QString PictureFileName(const Picture& picture, const QByteArray& bytes)
{
    QString name;
    bool hasWord = false;
    for (qsizetype i = 0; i < picture.Name.size(); ++i) {
        const QChar c = picture.Name[i];
        if (IsBlank(c) || c.isSurrogate() || c.unicode() >= 0xFFFE || QStringView(u"/\\:*?\"<>|").contains(c)) {
            name += u'_';
            continue;
        }
        name += c;
        hasWord = hasWord || c.isLetterOrNumber();
    }
    return hasWord ? name : QStringLiteral("picture") + PictureExtensionOfBytes(bytes);
}

// The bytes of the question's picture: those it carries, or its file's.
QByteArray PictureBytes(const Picture& picture)
{
    if (!picture.Bytes.isEmpty() || picture.Path.isEmpty())
        return picture.Bytes;
    InputFile file(picture.Path);
    QByteArray bytes;
    bytes.reserve(std::min<qint64>(file.ReportedSize(), kPictureSizeLimit));
    constexpr qsizetype kPiece = 65536;
    for (;;) {
        const qsizetype size = bytes.size();
        bytes.resize(size + kPiece);
        const qsizetype got = file.Read(bytes.data() + size, kPiece);
        bytes.resize(size + got);
        if (bytes.size() > kPictureSizeLimit)
            throw Failure(QStringLiteral("Picture file \"%1\" is larger than 64 MiB")
                              .arg(AbsolutePathAsJoined(picture.Path)));
        if (got == 0)
            return bytes;
    }
}

// One question as Moodle XML holds it, made before a line of it is written:
// a question Moodle refuses is left out whole.
class MoodleQuestion {
public:
    MoodleQuestion(const Question& question, QList<Finding>& findings)
        : question_(question), findings_(findings)
    {
        // Grown by many short appends: room made at once spares copying them
        // again at every step of growth.
        questionXml_.reserve(question.Text.size() + question.Text.size() / 4 + 64);
        body_.reserve(1024);
    }

    // False, after saying why, when the question is left out.
    bool Make()
    {
        if (IsBlankText(question_.Text))
            return Fail(kNoText);
        if (question_.AnswerCount() == 0)
            return Fail(kNoAnswers);
        shownAsWritten_ = HtmlShowsAsWritten(question_.Text);
        bool made = false;
        switch (question_.Answers()) {
        case AnswerKind::Choice: made = MakeChoices(); break;
        case AnswerKind::Order: made = MakeItems(); break;
        case AnswerKind::Input: made = MakeFields(); break;
        }
        if (!made)
            return false;
        if (question_.AnswerCount() > kAnswersWrittenLimit && !leftOutSaid_)
            findings_.append(AnswersLeftOutFinding(question_.Line, kAnswersWrittenLimit));
        if (!shownAsWritten_)
            Warn(kBlanksShownOtherwise);
        return true;
    }

    // Writes the question, its picture read now. Throws Failure.
    void Write(QuestionOutput& output) const
    {
        QString out;
        out.reserve(questionXml_.size() + body_.size() + 512);
        const QByteArray bytes = PictureBytes(question_.Image);
        const QString pictureName = bytes.isEmpty() ? QString() : PictureFileName(question_.Image, bytes);
        AppendLiteral(out, u"  <question type=\"");
        out += type_;
        AppendLiteral(out, u"\">\n    <name>\n      <text>");
        AppendXml(out, QuestionName(question_.Text));
        AppendLiteral(out, u"</text>\n    </name>\n    <questiontext format=\"html\">\n      <text>");
        out += questionXml_;
        if (!pictureName.isEmpty()) {
            AppendXml(out, QStringLiteral("<br><img src=\"@@PLUGINFILE@@/")
                               + QString::fromLatin1(QUrl::toPercentEncoding(pictureName))
                               + QStringLiteral("\" alt=\"\">"));
            AppendLiteral(out, u"</text>\n      <file name=\"");
            AppendXml(out, pictureName, true);
            AppendLiteral(out, u"\" path=\"/\" encoding=\"base64\">");
            output.Write(out);
            out.clear();
            output.Write(QByteArrayView(bytes.toBase64()));
            AppendLiteral(out, u"</file>\n");
        } else {
            AppendLiteral(out, u"</text>\n");
        }
        AppendLiteral(out, u"    </questiontext>\n");
        out += body_;
        AppendLiteral(out, u"  </question>\n");
        output.Write(out);
    }

private:
    void Warn(const char* text, const QStringList& arguments = {})
    {
        findings_.append(FormatFinding(question_.Line, Severity::Warning, kContext, text, arguments));
    }

    bool Fail(const char* text)
    {
        Warn(text);
        return false;
    }

    void AddGrades(bool withDefaultGrade)
    {
        if (withDefaultGrade)
            AppendLiteral(body_, u"    <defaultgrade>1</defaultgrade>\n");
        AppendLiteral(body_, u"    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n");
    }

    // An answer whose text is shown as HTML.
    void AddAnswer(QStringView fraction, QStringView text)
    {
        AppendLiteral(body_, u"    <answer fraction=\"");
        body_ += fraction;
        AppendLiteral(body_, u"\" format=\"html\">\n      <text>");
        AppendXmlOfHtml(body_, text);
        AppendLiteral(body_, u"</text>\n    </answer>\n");
    }

    // The answers of a choice or order question that Moodle takes: the first
    // ten, those without text left out; their places in the question.
    QList<qsizetype> AnswersWithText(const QStringList& texts)
    {
        QList<qsizetype> kept;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (IsBlankText(texts[i])) {
                Warn(kAnswerWithoutText, {QString::number(i + 1)});
                continue;
            }
            shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(texts[i]);
            kept.append(i);
        }
        if (kept.size() < 2) {
            Warn(kTooFewAnswers);
            return {};
        }
        return kept;
    }

    bool MakeChoices()
    {
        const auto& choices = question_.Choices;
        QStringList texts;
        for (qsizetype i = 0; i < std::min(choices.size(), kAnswersWrittenLimit); ++i)
            texts.append(choices[i].Text);
        const QList<qsizetype> kept = AnswersWithText(texts);
        if (kept.isEmpty())
            return false;
        const qsizetype rights = std::count_if(kept.begin(), kept.end(), [&](qsizetype i) { return choices[i].Right; });
        if (rights == 0)
            return Fail(kNoRightAnswer);
        // Single or multiple as the test document decides it: by the right choices of all.
        const bool single = std::count_if(choices.begin(), choices.end(), [](const Choice& c) { return c.Right; }) < 2;
        const qsizetype wrongs = kept.size() - rights;
        if (!single && rights == 1) {
            Warn(kSingleInFirstTen);
            leftOutSaid_ = true;
        }
        type_ = QStringLiteral("multichoice");
        AppendXmlOfHtml(questionXml_, question_.Text);
        AddGrades(true);
        body_ += single ? QStringView(u"    <single>true</single>\n") : QStringView(u"    <single>false</single>\n");
        AppendLiteral(body_, u"    <shuffleanswers>true</shuffleanswers>\n    <answernumbering>abc</answernumbering>\n");
        for (qsizetype i : kept) {
            const bool right = choices[i].Right;
            const QString fraction = right ? Share(rights, false) : single ? QStringLiteral("0") : Share(wrongs, true);
            AddAnswer(fraction, choices[i].Text);
        }
        return true;
    }

    bool MakeItems()
    {
        const auto& items = question_.Items;
        QStringList texts;
        for (qsizetype i = 0; i < std::min(items.size(), kAnswersWrittenLimit); ++i)
            texts.append(items[i].Text);
        QList<qsizetype> kept = AnswersWithText(texts);
        if (kept.isEmpty())
            return false;
        if (!SortByPlace(kept))
            Warn(kPlacesBroken);
        type_ = QStringLiteral("ordering");
        AppendXmlOfHtml(questionXml_, question_.Text);
        AddGrades(true);
        body_ += u"    <layouttype>VERTICAL</layouttype>\n    <selecttype>ALL</selecttype>\n"
                 u"    <selectcount>0</selectcount>\n    <gradingtype>ALL_OR_NOTHING</gradingtype>\n"
                 u"    <showgrading>SHOW</showgrading>\n";
        for (qsizetype k = 0; k < kept.size(); ++k)
            AddAnswer(QString::number(k + 1), items[kept[k]].Text);
        return true;
    }

    // Puts the items in the order of their places, when these are 1 to their
    // number, each once; false, leaving them as they are, otherwise.
    bool SortByPlace(QList<qsizetype>& kept) const
    {
        QList<qsizetype> byPlace(kept.size(), -1);
        for (qsizetype i : kept) {
            const std::optional<int> place = question_.Items[i].Place;
            if (!place || *place < 1 || *place > kept.size() || byPlace[*place - 1] >= 0)
                return false;
            byPlace[*place - 1] = i;
        }
        kept = byPlace;
        return true;
    }

    // A field as Moodle takes it: its accepted answers without the empty ones,
    // its caption as a cloze question can show it.
    struct MoodleField {
        qsizetype Number = 0;  // 1-based, among the question's fields
        std::optional<QString> Caption;
        QStringList Accepted;
    };

    std::optional<MoodleField> FieldOf(const InputField& field, qsizetype number)
    {
        const QString name = QString::number(number);
        MoodleField kept{number, field.Caption, {}};
        for (const QString& value : field.Accepted) {
            if (value.isEmpty())
                continue;
            kept.Accepted.append(value);
        }
        if (kept.Accepted.isEmpty()) {
            Warn(kEmptyValue, {name});
            return std::nullopt;
        }
        if (kept.Accepted.size() < field.Accepted.size())
            Warn(kEmptyAlternative, {name});
        if (kept.Caption && kept.Caption->isEmpty()) {
            Warn(kEmptyCaption, {name});
            kept.Caption.reset();
        } else if (kept.Caption && kept.Caption->contains(u'\n')) {
            Warn(kCaptionLineBreak, {name});
            kept.Caption->replace(u'\n', u' ');
        }
        return kept;
    }

    bool MakeFields()
    {
        QList<MoodleField> fields;
        for (qsizetype i = 0; i < std::min(question_.Fields.size(), kAnswersWrittenLimit); ++i) {
            if (std::optional<MoodleField> field = FieldOf(question_.Fields[i], i + 1))
                fields.append(std::move(*field));
        }
        if (fields.isEmpty())
            return Fail(kNoAnswersLeft);
        if (fields.size() == 1 && !fields.front().Caption)
            MakeSingleField(fields.front());
        else
            MakeCloze(fields);
        return true;
    }

    void MakeSingleField(const MoodleField& field)
    {
        AppendXmlOfHtml(questionXml_, question_.Text);
        const std::optional<QStringList> numbers = IntegerValues(field.Accepted);
        type_ = numbers ? QStringLiteral("numerical") : QStringLiteral("shortanswer");
        AddGrades(true);
        if (numbers) {
            for (const QString& number : *numbers)
                body_ += QStringLiteral("    <answer fraction=\"100\">\n      <text>") + number
                         + QStringLiteral("</text>\n      <tolerance>0</tolerance>\n    </answer>\n");
            return;
        }
        AppendLiteral(body_, u"    <usecase>0</usecase>\n");
        for (const QString& value : field.Accepted) {
            AppendLiteral(body_, u"    <answer fraction=\"100\">\n      <text>");
            AppendXml(body_, ShortAnswerText(value));
            AppendLiteral(body_, u"</text>\n    </answer>\n");
        }
    }

    static QString Blank(const MoodleField& field)
    {
        const std::optional<QStringList> numbers = IntegerValues(field.Accepted);
        const QStringList& values = numbers ? *numbers : field.Accepted;
        QString blank = numbers ? QStringLiteral("{1:NUMERICAL:") : QStringLiteral("{1:SHORTANSWER:");
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                blank += u'~';
            blank += u'=';
            blank += ClozeAnswer(values[i], !numbers);
        }
        return blank + u'}';
    }

    // The field as its blank can hold it: a blank is part of one line.
    MoodleField ClozeField(MoodleField field)
    {
        bool lineBreak = false;
        for (QString& value : field.Accepted) {
            lineBreak = lineBreak || value.contains(u'\n');
            value.replace(u'\n', u' ');
            shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(value);
        }
        if (lineBreak)
            Warn(kValueLineBreak, {QString::number(field.Number)});
        return field;
    }

    void MakeCloze(const QList<MoodleField>& fields)
    {
        type_ = QStringLiteral("multianswer");
        QString html = ClozeTextHtml(question_.Text);
        for (const MoodleField& field : fields) {
            AppendLiteral(html, u"<br>");
            if (field.Caption) {
                shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(*field.Caption);
                html += ClozeTextHtml(*field.Caption);
                html += u' ';
            }
            html += Blank(ClozeField(field));
        }
        AppendXml(questionXml_, html);
        AddGrades(false);
    }

    const Question& question_;
    QList<Finding>& findings_;
    bool leftOutSaid_ = false;  // a warning named the answers after the tenth already
    bool shownAsWritten_ = true;
    QString type_;
    QString questionXml_;  // the question text as HTML, escaped for XML
    QString body_;         // the elements after the question text, escaped
};

// A category path names a category in each part between "/"; a "/" of a
// name is doubled.
QString CategoryPath(const QString& title)
{
    QString name = title;
    return QStringLiteral("$course$/top/") + name.replace(QStringLiteral("/"), QStringLiteral("//"));
}

}  // namespace

MoodleWriter::MoodleWriter(const QString& path, QList<Finding>& findings) : output_(path), findings_(findings) {}

MoodleWriter::MoodleWriter(QIODevice& device, QList<Finding>& findings) : output_(device), findings_(findings) {}

void MoodleWriter::Begin(const QString& title)
{
    output_.Write(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
    if (!IsBlankText(title))
        output_.Write(QStringLiteral("  <question type=\"category\">\n    <category>\n      <text>")
                    + Xml(CategoryPath(title)) + QStringLiteral("</text>\n    </category>\n  </question>\n"));
}

void MoodleWriter::Add(Question question)
{
    MoodleQuestion moodle(question, findings_);
    if (!moodle.Make())
        return;
    moodle.Write(output_);
    ++written_;
}

void MoodleWriter::End()
{
    output_.Write(u"</quiz>\n");
    output_.Commit();
}

}  // namespace quizmelt
