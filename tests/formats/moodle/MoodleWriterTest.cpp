// Questions written as Moodle XML: the golden bank byte for byte, what Moodle
// refuses left out with a warning, the grades of choices and the kinds of
// input, and random task texts read back from the XML as Moodle's importer
// reads it and as our reader reads it: the same questions, and so the same
// test document, for every question written without a warning.

#include "TestSupport.h"

#include "Failure.h"
#include "HostileSupport.h"
#include "HtmlText.h"
#include "MoodleReader.h"
#include "MoodleWriter.h"
#include "QuestionsText.h"
#include "TextPrimitives.h"
#include "WriterText.h"
#include "WrittenQuestions.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;
using test::WrittenFile;

// Runs MoodleWriter in memory and returns its bytes and findings. The title defaults to "bank" and
// names the category element written ahead of the questions, as
// ACategoryNamedAfterTheTitleComesFirst checks.
WrittenFile Write(const QList<Question>& questions, const QString& title = QStringLiteral("bank"))
{
    return test::WriteInMemory<MoodleWriter>(questions, title);
}

// One question element as Moodle's importer sees it.
struct MoodleElement {
    // The type attribute of the question element; "category" marks the element that carries only
    // the category path.
    QString Type;
    QString Name;
    // The text of the text element inside questiontext, with any picture tag still at its end.
    QString QuestionHtml;
    QString FileName;
    // Decoded from the base64 text of the file element; empty when the question has no picture.
    QByteArray FileBytes;
    // "true" or "false" for multichoice elements, empty for the other types.
    QString Single;
    // The fraction comes from the answer's start tag; the text is filled in later, when the
    // answer's text child arrives.
    QList<std::pair<QString, QString>> Answers;  // fraction, text
    QString Category;
};

// The question elements of a Moodle XML file; error says why none when it is
// not well-formed.
QList<MoodleElement> ReadElements(const QByteArray& bytes, QString* error)
{
    // These elements hold child elements, so they are pushed on the stack of open elements instead
    // of being read as text.
    static const QStringList containers = {"quiz", "question", "name", "questiontext", "answer", "category"};
    // Parses from bytes only; nothing is written to disk.
    QXmlStreamReader xml(bytes);
    QList<MoodleElement> elements;
    QStringList open;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Only containers are ever pushed. Every other start element has its text and end tag
            // consumed by readElementText below, so each EndElement seen here closes the container
            // on top of the stack.
            open.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // The innermost open container decides what a text means: a text under name is the name,
        // under questiontext it is the HTML, under answer it is the answer.
        const QString parent = open.isEmpty() ? QString() : open.back();
        if (name == u"question") {
            elements.append(MoodleElement());
            // Every question element starts a new entry, the category one included, and all later
            // fields land in the last entry.
            elements.back().Type = xml.attributes().value(QStringLiteral("type")).toString();
        }
        if (name == u"answer")
            elements.back().Answers.append({xml.attributes().value(QStringLiteral("fraction")).toString(), QString()});
        if (containers.contains(name)) {
            open.append(name);
            continue;
        }
        // Read before readElementText, which moves the reader past the element and leaves its
        // attributes behind.
        const QString fileName = xml.attributes().value(QStringLiteral("name")).toString();
        const QString text = xml.readElementText();
        MoodleElement& element = elements.back();
        if (parent == u"name")
            element.Name = text;
        else if (parent == u"category")
            element.Category = text;
        else if (parent == u"questiontext" && name == u"text")
            element.QuestionHtml = text;
        else if (name == u"file") {
            element.FileName = fileName;
            // Base64 is plain ASCII, so Latin-1 loses nothing before decoding.
            element.FileBytes = QByteArray::fromBase64(text.toLatin1());
        } else if (parent == u"answer" && name == u"text")
            element.Answers.back().second = text;
        else if (name == u"single")
            element.Single = text;
    }
    // On a parse error the partly filled list is dropped. Callers learn why through error and see
    // no elements.
    if (xml.hasError()) {
        *error = xml.errorString();
        return {};
    }
    return elements;
}

// The text a reader sees of HTML, as the GIFT reader trims it.
QString Plain(QStringView html)
{
    // Converts the HTML to plain text first, then trims the blanks at its ends.
    return TrimBlanks(HtmlToPlainText(html).Text);
}

// A cloze answer without its escapes.
QString Unescaped(QStringView answer)
{
    // Each backslash is dropped and the character after it is kept as it is; a lone trailing
    // backslash stays. For example, a\}b becomes a}b.
    QString text;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (answer[i] == u'\\' && i + 1 < answer.size())
            ++i;
        text += answer[i];
    }
    return text;
}

// The accepted answers of a cloze blank: "=a~=b" without its braces and type.
QStringList BlankAnswers(QStringView inner)
{
    // Splits at each tilde that is not escaped. Escaped pairs are copied whole so that a \~ does
    // not split.
    QStringList answers;
    QString current;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size()) {
            current += inner.sliced(i, 2);
            ++i;
        } else if (inner[i] == u'~') {
            answers.append(current);
            current.clear();
        } else {
            current += inner[i];
        }
    }
    answers.append(current);
    for (QString& answer : answers)
        answer = Plain(Unescaped(QStringView(answer).sliced(1)));
    return answers;
}

// A multianswer question's text, caption by caption: the question's text, a
// line for each field, a caption before its blank.
void ReadCloze(Question& question, const QString& html)
{
    // A blank must end its line. Its answers may hold escaped pairs but no bare closing brace or
    // bare backslash.
    static const QRegularExpression blank(QStringLiteral("\\{1:(NUMERICAL|SHORTANSWER):((?:\\\\.|[^}\\\\])*)\\}$"));
    // Lines are read from the end for as long as each one ends in a blank. The lines above the
    // first line without a blank form the question text.
    QStringList lines = html.split(QStringLiteral("<br>"));
    QList<InputField> fields;
    bool numeric = true;
    // Example: "Q<br>x = {1:NUMERICAL:=5}" yields one field with caption "x =" and answer "5",
    // question text "Q", and kind NumericInput.
    while (!lines.isEmpty()) {
        const QRegularExpressionMatch match = blank.match(lines.back());
        if (!match.hasMatch())
            break;
        // The caption is the text before the blank on the same line, trimmed by Plain.
        const QString caption = Plain(lines.back().first(match.capturedStart()));
        // Prepended because the lines are walked backwards; this keeps the fields in their written
        // order. An empty caption becomes none, since the XML cannot tell the two apart.
        fields.prepend({caption.isEmpty() ? std::nullopt : std::optional<QString>(caption),
                        BlankAnswers(match.capturedView(2))});
        // A single SHORTANSWER blank makes the whole question a text input.
        numeric = numeric && match.captured(1) == u"NUMERICAL";
        lines.removeLast();
    }
    question.Text = Plain(lines.join(QStringLiteral("<br>")));
    question.Fields = fields;
    question.Kind = numeric ? QuestionKind::NumericInput : QuestionKind::TextInput;
}

// The questions of a Moodle XML file as Moodle's importer takes them.
QList<Question> ReadBack(const QByteArray& bytes)
{
    QString error;
    const QList<MoodleElement> elements = ReadElements(bytes, &error);
    // A parse error is reported as a non-fatal failure, and the loop then sees no elements.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The picture tag that the writer appends after a <br> at the end of the question HTML. It is
    // removed so that the text, and a cloze question's last line, read as they would without a
    // picture.
    static const QRegularExpression picture(QStringLiteral("<br><img src=\"@@PLUGINFILE@@/[^\"]*\" alt=\"\">$"));
    QList<Question> questions;
    for (const MoodleElement& element : elements) {
        if (element.Type == u"category")
            continue;
        Question question;
        // The picture's name and bytes come from the file element; both are empty when there is
        // none.
        question.Image = {element.FileName, element.FileBytes, QString()};
        QString html = element.QuestionHtml;
        html.remove(picture);
        question.Text = Plain(html);
        // How answers are taken depends on the element type. Multichoice answers are right only
        // when their fraction is above zero, so "0" and negative fractions read as wrong. Ordering
        // answers take their places from their written order. Any other answers are gathered into
        // one field.
        for (qsizetype i = 0; i < element.Answers.size(); ++i) {
            const auto& [fraction, text] = element.Answers[i];
            if (element.Type == u"multichoice")
                question.Choices.append({Plain(text), fraction.toDouble() > 0, std::nullopt});
            else if (element.Type == u"ordering")
                question.Items.append({Plain(text), int(i + 1)});
            else if (question.Fields.isEmpty())
                question.Fields.append({std::nullopt, {QString(text).replace(QStringLiteral("\\*"), QStringLiteral("*"))}});
            else
                question.Fields.front().Accepted.append(QString(text).replace(QStringLiteral("\\*"), QStringLiteral("*")));
        }
        // Single decides between single and multiple choice. A type not listed here is read as a
        // cloze question from its HTML.
        if (element.Type == u"multichoice")
            question.Kind = element.Single == u"true" ? QuestionKind::SingleChoice : QuestionKind::MultipleChoice;
        else if (element.Type == u"ordering")
            question.Kind = QuestionKind::Order;
        else if (element.Type == u"numerical")
            question.Kind = QuestionKind::NumericInput;
        else if (element.Type == u"shortanswer")
            question.Kind = QuestionKind::TextInput;
        else
            ReadCloze(question, html);
        questions.append(question);
    }
    return questions;
}

// A text with its characters as the writer writes them.
QString AsWritten(const QString& text)
{
    QString written;
    for (qsizetype i = 0; i < text.size(); ++i)
        written += WrittenCharacter(text, i);
    return written;
}

// What Moodle XML carries of a question written without a warning: the
// first ten answers, order items in their right order, integers in their
// decimal spelling, each once, characters as a test document writes them.
Question Carried(Question question)
{
    // The XML carries no source line or number, so both are zeroed, just as the read-back
    // questions are zeroed before they are compared.
    question.Line = 0;
    question.Text = AsWritten(question.Text);
    for (Choice& choice : question.Choices)
        choice.Text = AsWritten(choice.Text);
    for (OrderItem& item : question.Items)
        item.Text = AsWritten(item.Text);
    for (InputField& field : question.Fields) {
        if (field.Caption)
            field.Caption = AsWritten(*field.Caption);
        for (QString& value : field.Accepted)
            value = AsWritten(value);
    }
    question.Number = 0;
    // Each list is cut to kAnswersWrittenLimit before anything else, so sorting and number
    // normalising only see what is written.
    question.Choices = question.Choices.first(std::min(question.Choices.size(), kAnswersWrittenLimit));
    question.Items = question.Items.first(std::min(question.Items.size(), kAnswersWrittenLimit));
    // Items are written in the order of their places, and the reader takes that order as the right
    // one. The sort is stable, so items with equal places keep their given order.
    std::stable_sort(question.Items.begin(), question.Items.end(),
                     [](const OrderItem& a, const OrderItem& b) { return a.Place < b.Place; });
    question.Fields = question.Fields.first(std::min(question.Fields.size(), kAnswersWrittenLimit));
    // If every accepted value is an integer, the field keeps only their decimal spellings, each
    // once; a single non-integer leaves the field as given. The writer is expected to write "$1F",
    // "31", "-07", " 8" as "31", "-7", "8".
    for (InputField& field : question.Fields) {
        QStringList numbers;
        for (const QString& value : field.Accepted) {
            std::int32_t number = 0;
            if (!ParseInt(value, number)) {
                numbers.clear();
                break;
            }
            if (!numbers.contains(IntText(number)))
                numbers.append(IntText(number));
        }
        if (!numbers.isEmpty())
            field.Accepted = numbers;
    }
    return question;
}

TEST(MoodleWriter, WritesTheGoldenBankByteForByte)
{
    // Pictures named in bank.txt are found relative to the same data folder.
    const QString folder = test::DataPath(QStringLiteral("writers"));
    const QList<Question> questions =
        test::QuestionsOfTaskText(QString::fromUtf8(test::ReadFile(folder + QStringLiteral("/bank.txt"))), folder);
    const WrittenFile written = Write(questions, QStringLiteral("bank.txt"));
    // Compared as std::string so that a mismatch prints a readable difference.
    EXPECT_EQ(written.Bytes.toStdString(), test::ReadFile(folder + QStringLiteral("/bank.moodle.xml")).toStdString());
    EXPECT_EQ(FindingsText(written.Findings),
              "39: warning: the places of the variants are missing or repeat: the variants are written in the "
              "order given, which Moodle takes for the right one");
}

Question Choices(std::initializer_list<std::pair<const char*, bool>> choices)
{
    Question question;
    question.Line = 7;
    question.Text = QStringLiteral("Q");
    for (const auto& [text, right] : choices)
        question.Choices.append({QString::fromUtf8(text), right, std::nullopt});
    question.Kind = QuestionKind::SingleChoice;
    return question;
}

Question Fields(std::initializer_list<InputField> fields)
{
    Question question;
    question.Line = 7;
    question.Kind = QuestionKind::TextInput;
    question.Text = QStringLiteral("Q");
    question.Fields = fields;
    return question;
}

// A place of nullopt stands for a variant whose place is missing.
Question Items(std::initializer_list<std::pair<const char*, std::optional<int>>> items)
{
    Question question;
    question.Line = 7;
    question.Kind = QuestionKind::Order;
    question.Text = QStringLiteral("Q");
    for (const auto& [text, place] : items)
        question.Items.append({QString::fromUtf8(text), place});
    return question;
}

struct LeftOutCase {
    const char* name;
    Question question;
    // The expected findings, one per line; empty when nothing is lost.
    const char* findings;
    // Whether the question element itself should appear in the output.
    bool written;
};

TEST(MoodleWriter, LeavesOutWhatMoodleRefusesAndSaysWhy)
{
    Question noText = Choices({{"a", true}, {"b", false}});
    noText.Text = QStringLiteral(" \n ");
    Question noAnswers = Choices({});
    // Twelve choices with the tenth and eleventh right, so exactly one right choice falls within
    // the first ten.
    Question twelve = Choices({{"a", false}, {"b", false}, {"c", false}, {"d", false}, {"e", false}, {"f", false},
                               {"g", false}, {"h", false}, {"i", false}, {"j", true}, {"k", true}, {"l", false}});
    Question beyondTen = twelve;
    // Only the eleventh choice is still right, so none of the first ten is.
    beyondTen.Choices[9].Right = false;
    Question blanks = Choices({{"a  b", true}, {"c", false}});
    // A tab in an accepted value, under a non-Latin caption.
    Question tabs = Fields({{QStringLiteral("площадь:"), {QStringLiteral("a\tb")}}});
    const LeftOutCase cases[] = {
        {"no text", noText, "7: warning: the question has no text: it is left out", false},
        {"no answers", noAnswers, "7: warning: the question has no answers: it is left out", false},
        {"one choice", Choices({{"a", true}}),
         "7: warning: Moodle refuses a choice or order question with fewer than two answers: it is left out", false},
        {"one item", Items({{"a", 1}}),
         "7: warning: Moodle refuses a choice or order question with fewer than two answers: it is left out", false},
        {"an empty choice", Choices({{"a", true}, {"", false}, {"b", false}}),
         "7: warning: answer 2 has no text, which Moodle refuses: it is left out", true},
        {"an empty choice leaves one", Choices({{"a", true}, {" ", false}}),
         "7: warning: answer 2 has no text, which Moodle refuses: it is left out\n"
         "7: warning: Moodle refuses a choice or order question with fewer than two answers: it is left out",
         false},
        {"no right choice", Choices({{"a", false}, {"b", false}}),
         "7: warning: none of the first ten answers is right, which Moodle refuses: the question is left out", false},
        {"right only beyond the tenth", beyondTen,
         "7: warning: none of the first ten answers is right, which Moodle refuses: the question is left out", false},
        {"one right in the first ten of a multiple choice", twelve,
         "7: warning: only one of the first ten answers is right, the others beyond the tenth are left out: the "
         "question reads back as a single choice question",
         true},
        {"repeated places", Items({{"a", 1}, {"b", 1}}),
         "7: warning: the places of the variants are missing or repeat: the variants are written in the order "
         "given, which Moodle takes for the right one",
         true},
        {"a missing place", Items({{"a", std::nullopt}, {"b", 1}}),
         "7: warning: the places of the variants are missing or repeat: the variants are written in the order "
         "given, which Moodle takes for the right one",
         true},
        {"an empty value", Fields({{std::nullopt, {QString()}}}),
         "7: warning: input field 1 has an empty answer, which Moodle refuses: the field is left out\n"
         "7: warning: the question has no answers left: it is left out",
         false},
        {"an empty alternative", Fields({{std::nullopt, {QStringLiteral("a"), QString()}}}),
         "7: warning: input field 1 accepts an empty answer, which Moodle refuses: that answer is left out", true},
        {"one of two fields empty", Fields({{std::nullopt, {QStringLiteral("5")}}, {std::nullopt, {QString()}}}),
         "7: warning: input field 2 has an empty answer, which Moodle refuses: the field is left out", true},
        {"an empty caption", Fields({{QString(), {QStringLiteral("5")}}}),
         "7: warning: input field 1 has an empty caption, which Moodle XML cannot tell from none: it is written "
         "without one",
         true},
        {"a caption with a line break", Fields({{QStringLiteral("a\nb"), {QStringLiteral("5")}}}),
         "7: warning: the caption of input field 1 holds a line break, which a cloze question cannot: it is "
         "written as a space",
         true},
        {"a cloze answer with a line break", Fields({{QStringLiteral("x"), {QStringLiteral("a\nb")}}}),
         "7: warning: an answer of input field 1 holds a line break, which a cloze question cannot: it is written "
         "as a space",
         true},
        {"blanks in a row", blanks,
         "7: warning: its texts hold blanks that HTML shows as one space or none: several in a row, at the ends "
         "of a line, or tabs",
         true},
        {"a tab in a cloze answer", tabs,
         "7: warning: its texts hold blanks that HTML shows as one space or none: several in a row, at the ends "
         "of a line, or tabs",
         true},
        {"nothing lost", Choices({{"a\u00A0b", true}, {"c\nd", false}}), "", true},
    };
    for (const LeftOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WrittenFile written = Write({c.question});
        EXPECT_EQ(FindingsText(written.Findings), c.findings);
        // One question element is always the category, so one is subtracted; the rest should be 1
        // if the question was written and 0 if not.
        EXPECT_EQ(written.Bytes.count("<question type=\"") - 1, c.written ? 1 : 0);
    }
}

struct FractionCase {
    int rights;
    int wrongs;
    const char* right;
    const char* wrong;
};

TEST(MoodleWriter, RightAndWrongChoicesShareAHundredInMoodlesGrades)
{
    // Right choices share +100 and wrong choices share −100. Each share is rounded to five
    // decimals, with trailing zeros dropped; for example, 4 right and 6 wrong give 25 and −100/6 =
    // −16.66667. With a single right choice, the wrong ones get 0. With no wrong choices, the
    // wrong grade is never checked.
    const FractionCase cases[] = {
        {1, 4, "100", "0"},  {2, 2, "50", "-50"},       {3, 1, "33.33333", "-100"}, {4, 6, "25", "-16.66667"},
        {5, 5, "20", "-20"}, {6, 3, "16.66667", "-33.33333"}, {7, 3, "14.28571", "-33.33333"},
        {8, 2, "12.5", "-50"}, {9, 1, "11.11111", "-100"}, {2, 7, "50", "-14.28571"}, {2, 8, "50", "-12.5"},
        {1, 9, "100", "0"}, {10, 0, "10", ""},
    };
    for (const FractionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rights) + " right, " + std::to_string(c.wrongs) + " wrong");
        Question question = Choices({});
        for (int i = 0; i < c.rights + c.wrongs; ++i)
            question.Choices.append({QString::number(i), i < c.rights, std::nullopt});
        QString error;
        const QList<MoodleElement> elements = ReadElements(Write({question}).Bytes, &error);
        // The category element comes first and the question second.
        ASSERT_EQ(elements.size(), 2) << error.toStdString();
        const MoodleElement& element = elements[1];
        // Single is "true" only when exactly one choice is right.
        EXPECT_EQ(element.Single, c.rights > 1 ? QStringLiteral("false") : QStringLiteral("true"));
        for (int i = 0; i < c.rights + c.wrongs; ++i)
            EXPECT_EQ(element.Answers[i].first, QString::fromUtf8(i < c.rights ? c.right : c.wrong));
    }
}

struct InputCase {
    const char* name;
    Question question;
    const char* type;
    const char* answers;  // the texts of the answers, or the question text of a cloze question
};

TEST(MoodleWriter, InputFieldsAreNumericalShortAnswerOrCloze)
{
    const std::optional<QString> none;
    // The cases show the rules. An integer field becomes numerical. Any other field without a
    // caption becomes shortanswer, with the star escaped. Captions or several fields turn the
    // question into a multianswer cloze, where HTML escapes apply to captions, each special
    // character of an answer gets a backslash, and alternatives are joined with "~=".
    const InputCase cases[] = {
        {"an integer", Fields({{none, {"5"}}}), "numerical", "5"},
        {"integers in any spelling, each once", Fields({{none, {"$1F", "31", "-07", " 8"}}}), "numerical",
         "31|-7|8"},
        {"a number that is no integer", Fields({{none, {"2.5"}}}), "shortanswer", "2.5"},
        {"an integer and a word", Fields({{none, {"5", "five"}}}), "shortanswer", "5|five"},
        {"a star, which Moodle reads as any characters", Fields({{none, {"a*b <c>"}}}), "shortanswer",
         "a\\*b <c>"},
        {"a caption", Fields({{QStringLiteral("x ="), {"5"}}}), "multianswer", "Q<br>x = {1:NUMERICAL:=5}"},
        {"two fields", Fields({{none, {"5", "05"}}, {QStringLiteral("{1:SA:=a} &"), {"a}#~/\"\\*", "b"}}}),
         "multianswer",
         "Q<br>{1:NUMERICAL:=5}<br>&#123;1:SA:=a} &amp; {1:SHORTANSWER:=a\\}\\#\\~\\/\\\"\\\\\\*~=b}"},
        {"an empty caption", Fields({{QString(), {"5"}}}), "numerical", "5"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QList<MoodleElement> elements = ReadElements(Write({c.question}).Bytes, &error);
        ASSERT_EQ(elements.size(), 2) << error.toStdString();
        const MoodleElement& element = elements[1];
        EXPECT_EQ(element.Type, QString::fromUtf8(c.type));
        // For a cloze question the expected value is the whole question HTML; otherwise it is the
        // answer texts joined with '|', each graded 100.
        if (element.Type == u"multianswer") {
            EXPECT_EQ(element.QuestionHtml, QString::fromUtf8(c.answers));
            continue;
        }
        QStringList texts;
        for (const auto& [fraction, text] : element.Answers) {
            EXPECT_EQ(fraction, QStringLiteral("100"));
            texts.append(text);
        }
        EXPECT_EQ(texts.join(u'|'), QString::fromUtf8(c.answers));
    }
}

TEST(MoodleWriter, APictureIsAFileOfTheQuestionTextShownAtItsEnd)
{
    Question question = Choices({{"a", true}, {"b", false}});
    // The line break shows up as <br>, and the picture follows after one more <br>.
    question.Text = QStringLiteral("Q\nline");
    // The bytes begin with the PNG signature, which is what the fallback name below is derived
    // from.
    question.Image = {QStringLiteral("карта мира?.PNG"), QByteArray("\x89PNG\r\n\x1A\n1234"), QString()};
    QString error;
    const QList<MoodleElement> elements = ReadElements(Write({question}).Bytes, &error);
    ASSERT_EQ(elements.size(), 2) << error.toStdString();
    EXPECT_EQ(elements[1].QuestionHtml,
              QStringLiteral("Q<br>line<br><img src=\"@@PLUGINFILE@@/%D0%BA%D0%B0%D1%80%D1%82%D0%B0_%D0%BC%D0%B8%D1%80"
                             "%D0%B0_.PNG\" alt=\"\">"));
    // The blank and the question mark in the name become underscores; the same name appears
    // encoded in the img source.
    EXPECT_EQ(elements[1].FileName, QStringLiteral("карта_мира_.PNG"));
    EXPECT_EQ(elements[1].FileBytes, question.Image.Bytes);

    // A name without a letter or digit gives way to one its bytes suggest.
    question.Image.Name = QStringLiteral("../");
    EXPECT_EQ(ReadElements(Write({question}).Bytes, &error)[1].FileName, QStringLiteral("picture.png"));
}

TEST(MoodleWriter, ACategoryNamedAfterTheTitleComesFirst)
{
    QString error;
    const QList<MoodleElement> elements =
        ReadElements(Write({Choices({{"a", true}, {"b", false}})}, QStringLiteral("Term 1/2 & <more>")).Bytes, &error);
    ASSERT_EQ(elements.size(), 2) << error.toStdString();
    EXPECT_EQ(elements[0].Type, QStringLiteral("category"));
    // The category path is prefixed with $course$/top/, and the slash in the title is doubled. The
    // ampersand and angle brackets come back unchanged after XML escaping.
    EXPECT_EQ(elements[0].Category, QStringLiteral("$course$/top/Term 1//2 & <more>"));
    // The question's name is taken from its text.
    EXPECT_EQ(elements[1].Name, QStringLiteral("Q"));
}

TEST(MoodleWriter, RandomTaskTextsComeBackAsTheSameQuestions)
{
    const test::InTemporaryFolder folder;
    // The fixed seed makes every run produce the same texts.
    test::RandomTaskText texts(20270122);
    int compared = 0;
    // The loop stops at the first failure so that the trace stays readable.
    for (int round = 0; round < 120 && !testing::Test::HasFailure(); ++round) {
        const QString text = texts.Next();
        SCOPED_TRACE(text.toStdString());
        const QList<Question> questions = test::QuestionsOfTaskText(text, folder.Path());
        const WrittenFile all = Write(questions);
        // The whole bank is also checked by an external XML parser, which must report nothing.
        test::WriteFile(folder.Path(QStringLiteral("bank.xml")), all.Bytes);
        EXPECT_EQ(test::XmlParserComplaint(folder.Path(QStringLiteral("bank.xml"))), QString());
        for (const Question& question : questions) {
            const WrittenFile written = Write({question});
            const QList<Question> back = ReadBack(written.Bytes);
            // A question written with a warning may be left out, so all that can be checked is
            // that at most one question comes back.
            if (!written.Findings.isEmpty()) {
                EXPECT_LE(back.size(), 1);
                continue;
            }
            ASSERT_EQ(back.size(), 1) << written.Bytes.toStdString();
            // The question is compared both as Moodle's importer would take it and, below, as our
            // own reader takes it, each time against what the XML carries.
            EXPECT_EQ(QuestionsText({back.front()}), QuestionsText({Carried(question)}));
            EXPECT_EQ(test::TaskElementOf(back.front()).toStdString(),
                      test::TaskElementOf(Carried(question)).toStdString());
            QList<Finding> findings;
            const Bank ours = ReadMoodleXml(written.Bytes, findings);
            EXPECT_EQ(FindingsText(findings), QString());
            ASSERT_EQ(ours.Questions.size(), 1);
            Question read = ours.Questions.front();
            read.Line = 0;
            read.Number = 0;
            EXPECT_EQ(QuestionsText({read}), QuestionsText({Carried(question)}));
            EXPECT_EQ(test::TaskElementOf(read).toStdString(),
                      test::TaskElementOf(Carried(question)).toStdString());
            ++compared;
        }
    }
    // Makes sure enough random questions were written without warnings for the comparison to mean
    // something.
    EXPECT_GT(compared, 150) << compared;
}

// Every question of the golden task texts that is written without a warning
// comes back from our reader as the same task, its picture too.
TEST(MoodleWriter, GoldenTaskTextsComeBackQuestionByQuestion)
{
    const QString golden = test::DataPath(QStringLiteral("golden"));
    int compared = 0;
    int pictures = 0;
    // Golden files are visited in name order, which keeps failures reproducible.
    for (const QString& name : QDir(golden).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        const QString text = QString::fromUtf8(test::ReadFile(golden + u'/' + name));
        for (const Question& question : test::QuestionsOfTaskText(text, golden)) {
            const WrittenFile written = Write({question});
            if (!written.Findings.isEmpty())
                continue;
            QList<Finding> findings;
            const Bank back = ReadMoodleXml(written.Bytes, findings);
            EXPECT_EQ(FindingsText(findings), QString());
            ASSERT_EQ(back.Questions.size(), 1) << written.Bytes.toStdString();
            Question read = back.Questions.front();
            read.Line = 0;
            read.Number = 0;
            EXPECT_EQ(QuestionsText({read}), QuestionsText({Carried(question)}));
            EXPECT_EQ(test::TaskElementOf(read).toStdString(), test::TaskElementOf(Carried(question)).toStdString());
            pictures += read.Image.IsNone() ? 0 : 1;
            ++compared;
        }
    }
    // Most golden questions hold what Moodle refuses (a single answer) or blanks HTML shows otherwise.
    EXPECT_GE(compared, 20);
    // Guarantees that at least one compared question exercises the picture path.
    EXPECT_GE(pictures, 1);
}

TEST(MoodleWriter, WritesNothingWithoutAPathButStillFindsAndReadsPictures)
{
    const test::InTemporaryFolder folder;
    QList<Finding> findings;
    // An empty path means the writer writes no file but still checks its questions.
    MoodleWriter writer(QString(), findings);
    writer.Begin(QStringLiteral("bank"));
    // A one-choice question, left out with a warning; this is the only finding the test expects.
    writer.Add(Choices({{"a", true}}));
    Question missing = Choices({{"a", true}, {"b", false}});
    missing.Image.Path = folder.Path(QStringLiteral("gone.png"));
    // A picture file that cannot be found throws Failure instead of adding a finding, which shows
    // that pictures are still read without a path.
    EXPECT_THROW(writer.Add(missing), Failure);
    writer.End();
    EXPECT_EQ(findings.size(), 1);
    // Nothing may appear in the folder, the missing picture's folder included.
    EXPECT_TRUE(QDir(folder.Path()).isEmpty());
}

}  // namespace
}  // namespace quizmelt
