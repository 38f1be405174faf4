#include "MoodleWriter.h"

#include "Failure.h"
#include "Files.h"
#include "MoodleXmlText.h"
#include "PictureFiles.h"
#include "TextPrimitives.h"
#include "WriterText.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace quizmelt {

namespace {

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

// Moodle's grade values that share 100 among 1 to 10 answers, and their negatives.
constexpr QByteArrayView kShares[] = {"100", "50", "33.33333", "25", "20",
                                      "16.66667", "14.28571", "12.5", "11.11111", "10"};
constexpr QByteArrayView kNegativeShares[] = {"-100", "-50", "-33.33333", "-25", "-20",
                                              "-16.66667", "-14.28571", "-12.5", "-11.11111", "-10"};

QByteArrayView Share(qsizetype count, bool negative)
{
    return negative ? kNegativeShares[count - 1] : kShares[count - 1];
}

// The fractions of an ordering question's items: their places.
constexpr QByteArrayView kPlaces[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// The elements of a question's grading, each Moodle's default written out;
// a cloze question has no default grade of its own.
constexpr QByteArrayView kDefaultGrade = "    <defaultgrade>1</defaultgrade>\n";
constexpr QByteArrayView kGrades = "    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n";
constexpr QByteArrayView kShuffled =
    "    <shuffleanswers>true</shuffleanswers>\n    <answernumbering>abc</answernumbering>\n";

// The HTML of a text around the blanks of a cloze question, where a "{"
// could begin a blank.
void AppendClozeTextHtml(QString& html, QStringView text)
{
    // The HTML of a text brings no "{" of its own.
    if (text.contains(u'{'))
        html += HtmlOfText(text).replace(QStringLiteral("{"), QStringLiteral("&#123;"));
    else
        AppendHtmlOfText(html, text);
}

// An answer of a cloze blank, its special characters escaped, "*" too where
// a short answer would read it as "any characters".
void AppendClozeAnswer(QString& html, QStringView value, bool shortAnswer)
{
    const auto special = [shortAnswer](QChar c) {
        switch (c.unicode()) {
        case u'}': case u'#': case u'~': case u'/': case u'"': case u'\\': return true;
        case u'*': return shortAnswer;
        default: return false;
        }
    };
    if (std::none_of(value.begin(), value.end(), special)) {
        AppendHtmlOfText(html, value);
        return;
    }
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (QChar c : value) {
        if (special(c))
            escaped += u'\\';
        escaped += c;
    }
    AppendHtmlOfText(html, escaped);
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
    // questionXml and body are the writer's, emptied here: kept from question
    // to question, their room is made once.
    MoodleQuestion(const Question& question, QList<Finding>& findings, QByteArray& questionXml, QByteArray& body)
        : question_(question), findings_(findings), questionXml_(questionXml), body_(body)
    {
        questionXml_.resize(0);
        body_.resize(0);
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

    // Writes the question, its picture read now, the parts around its texts
    // made in piece. Throws Failure.
    void Write(QuestionOutput& output, QByteArray& piece) const
    {
        const QByteArray bytes = PictureBytes(question_.Image);
        const QString pictureName = bytes.isEmpty() ? QString() : PictureFileName(question_.Image, bytes);
        piece.resize(0);
        AppendParts(piece, {"  <question type=\"", type_, "\">\n    <name>\n      <text>"});
        AppendXmlUtf8(piece, QuestionName(question_.Text));
        AppendParts(piece, {"</text>\n    </name>\n    <questiontext format=\"html\">\n      <text>", questionXml_});
        if (!pictureName.isEmpty()) {
            AppendXmlUtf8(piece, QStringLiteral("<br><img src=\"@@PLUGINFILE@@/")
                                     + QString::fromLatin1(QUrl::toPercentEncoding(pictureName))
                                     + QStringLiteral("\" alt=\"\">"));
            AppendParts(piece, {"</text>\n      <file name=\""});
            AppendXmlUtf8(piece, pictureName, true);
            AppendParts(piece, {"\" path=\"/\" encoding=\"base64\">"});
            output.Write(piece);
            output.Write(bytes.toBase64());
            piece.resize(0);
            AppendParts(piece, {"</file>\n"});
        } else {
            AppendParts(piece, {"</text>\n"});
        }
        AppendParts(piece, {"    </questiontext>\n", body_, "  </question>\n"});
        output.Write(piece);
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

    // An answer whose text is shown as HTML.
    void AddAnswer(QByteArrayView fraction, QStringView text)
    {
        AppendParts(body_, {"    <answer fraction=\"", fraction, "\" format=\"html\">\n      <text>"});
        AppendXmlOfHtmlUtf8(body_, text);
        AppendParts(body_, {"</text>\n    </answer>\n"});
    }

    // The places in the question of the answers of a choice or order
    // question that Moodle takes.
    using Kept = QVarLengthArray<qsizetype, kAnswersWrittenLimit>;

    // Those of the first ten, whose texts are given, that have text: the ones
    // without are left out. None when fewer than two are left.
    Kept AnswersWithText(const QVarLengthArray<QStringView, kAnswersWrittenLimit>& texts)
    {
        Kept kept;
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
        QVarLengthArray<QStringView, kAnswersWrittenLimit> texts;
        for (qsizetype i = 0; i < std::min(choices.size(), kAnswersWrittenLimit); ++i)
            texts.append(choices[i].Text);
        const Kept kept = AnswersWithText(texts);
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
        type_ = "multichoice";
        AppendXmlOfHtmlUtf8(questionXml_, question_.Text);
        if (single)
            AppendParts(body_, {kDefaultGrade, kGrades, "    <single>true</single>\n", kShuffled});
        else
            AppendParts(body_, {kDefaultGrade, kGrades, "    <single>false</single>\n", kShuffled});
        for (qsizetype i : kept) {
            const bool right = choices[i].Right;
            const QByteArrayView fraction = right ? Share(rights, false) : single ? QByteArrayView("0") : Share(wrongs, true);
            AddAnswer(fraction, choices[i].Text);
        }
        return true;
    }

    bool MakeItems()
    {
        const auto& items = question_.Items;
        QVarLengthArray<QStringView, kAnswersWrittenLimit> texts;
        for (qsizetype i = 0; i < std::min(items.size(), kAnswersWrittenLimit); ++i)
            texts.append(items[i].Text);
        Kept kept = AnswersWithText(texts);
        if (kept.isEmpty())
            return false;
        if (!SortByPlace(kept))
            Warn(kPlacesBroken);
        type_ = "ordering";
        AppendXmlOfHtmlUtf8(questionXml_, question_.Text);
        AppendParts(body_, {kDefaultGrade, kGrades,
                            "    <layouttype>VERTICAL</layouttype>\n    <selecttype>ALL</selecttype>\n"
                            "    <selectcount>0</selectcount>\n    <gradingtype>ALL_OR_NOTHING</gradingtype>\n"
                            "    <showgrading>SHOW</showgrading>\n"});
        for (qsizetype k = 0; k < kept.size(); ++k)
            AddAnswer(kPlaces[k], items[kept[k]].Text);
        return true;
    }

    // Puts the items in the order of their places, when these are 1 to their
    // number, each once; false, leaving them as they are, otherwise.
    bool SortByPlace(Kept& kept) const
    {
        Kept byPlace(kept.size(), -1);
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
        const auto name = [number] { return QStringList{QString::number(number)}; };
        MoodleField kept{number, field.Caption, field.Accepted};
        kept.Accepted.removeAll(QString());
        if (kept.Accepted.isEmpty()) {
            Warn(kEmptyValue, name());
            return std::nullopt;
        }
        if (kept.Accepted.size() < field.Accepted.size())
            Warn(kEmptyAlternative, name());
        if (kept.Caption && kept.Caption->isEmpty()) {
            Warn(kEmptyCaption, name());
            kept.Caption.reset();
        } else if (kept.Caption && kept.Caption->contains(u'\n')) {
            Warn(kCaptionLineBreak, name());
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
        AppendXmlOfHtmlUtf8(questionXml_, question_.Text);
        const std::optional<QStringList> numbers = IntegerValues(field.Accepted);
        type_ = numbers ? "numerical" : "shortanswer";
        AppendParts(body_, {kDefaultGrade, kGrades});
        if (numbers) {
            for (const QString& number : *numbers) {
                AppendParts(body_, {"    <answer fraction=\"100\">\n      <text>", number.toLatin1(),
                                    "</text>\n      <tolerance>0</tolerance>\n    </answer>\n"});
            }
            return;
        }
        AppendParts(body_, {"    <usecase>0</usecase>\n"});
        for (const QString& value : field.Accepted) {
            AppendParts(body_, {"    <answer fraction=\"100\">\n      <text>"});
            AppendXmlUtf8(body_, ShortAnswerText(value));
            AppendParts(body_, {"</text>\n    </answer>\n"});
        }
    }

    static void AppendBlank(QString& html, const MoodleField& field)
    {
        const std::optional<QStringList> numbers = IntegerValues(field.Accepted);
        const QStringList& values = numbers ? *numbers : field.Accepted;
        html += numbers ? QStringView(u"{1:NUMERICAL:") : QStringView(u"{1:SHORTANSWER:");
        for (qsizetype i = 0; i < values.size(); ++i) {
            html += i > 0 ? QStringView(u"~=") : QStringView(u"=");
            AppendClozeAnswer(html, values[i], !numbers);
        }
        html += u'}';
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
        type_ = "multianswer";
        QString html;
        html.reserve(question_.Text.size() + 64 * fields.size());
        AppendClozeTextHtml(html, question_.Text);
        for (const MoodleField& field : fields) {
            html += QStringView(u"<br>");
            if (field.Caption) {
                shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(*field.Caption);
                AppendClozeTextHtml(html, *field.Caption);
                html += u' ';
            }
            AppendBlank(html, ClozeField(field));
        }
        AppendXmlUtf8(questionXml_, html);
        body_ += kGrades;
    }

    const Question& question_;
    QList<Finding>& findings_;
    bool leftOutSaid_ = false;  // a warning named the answers after the tenth already
    bool shownAsWritten_ = true;
    QByteArrayView type_;
    QByteArray& questionXml_;  // the question text as HTML, escaped for XML, UTF-8
    QByteArray& body_;         // the elements after the question text, the same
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
    output_.Write(QByteArrayView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"));
    if (IsBlankText(title))
        return;
    QByteArray category;
    AppendParts(category, {"  <question type=\"category\">\n    <category>\n      <text>"});
    AppendXmlUtf8(category, CategoryPath(title));
    AppendParts(category, {"</text>\n    </category>\n  </question>\n"});
    output_.Write(category);
}

void MoodleWriter::Add(Question question)
{
    MoodleQuestion moodle(question, findings_, questionXml_, body_);
    if (!moodle.Make())
        return;
    moodle.Write(output_, piece_);
    ++written_;
}

void MoodleWriter::End()
{
    output_.Write(QByteArrayView("</quiz>\n"));
    output_.Commit();
}

}  // namespace quizmelt
