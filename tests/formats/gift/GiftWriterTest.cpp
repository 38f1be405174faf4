// Questions written as GIFT: the golden bank byte for byte, what GIFT cannot
// say left out with a warning, texts escaped so that nothing reads as GIFT
// markup, and random task texts read back by our GIFT reader, and by the
// independent gift-pegjs 1.0.2 where node finds it, as the same questions.

#include "TestSupport.h"

#include "GiftImport.h"
#include "GiftWriter.h"
#include "HtmlText.h"
#include "QuestionsText.h"
#include "TextPrimitives.h"
#include "WriterText.h"
#include "WrittenQuestions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;
using test::WrittenFile;

// Every test writes through this one helper, so the bytes and the findings they check come from
// the same in-memory GiftWriter run.
WrittenFile Write(const QList<Question>& questions)
{
    return test::WriteInMemory<GiftWriter>(questions);
}

test::Imported ReadBack(const QByteArray& gift)
{
    // The written bytes are decoded as UTF-8 and given to ReadGift under the name "bank". The
    // questions it delivers and its findings are gathered into one test::Imported.
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) {
        ReadGift(QString::fromUtf8(gift), QStringLiteral("bank"), sink, findings);
    });
}

// A text with its characters as the writer writes them.
QString AsWritten(const QString& text)
{
    // WrittenCharacter gets the whole text and an index, not a lone character. Its results are
    // joined in order, so the result is the text as the writer spells it, one position after
    // another.
    QString written;
    for (qsizetype i = 0; i < text.size(); ++i)
        written += WrittenCharacter(text, i);
    return written;
}

// What GIFT carries of a question written without a warning: the first ten
// choices, characters as a test document writes them.
Question Carried(Question question)
{
    // The position in the source is cleared because a question read back from GIFT carries its own
    // place in the written file. WithoutLine clears the same two fields on that side.
    question.Line = 0;
    question.Number = 0;
    question.Text = AsWritten(question.Text);
    // The std::min is needed because QList::first(n) requires n to be at most the size. With
    // twelve choices and a limit of ten, the last two drop; with three choices, all three stay.
    question.Choices = question.Choices.first(std::min(question.Choices.size(), kAnswersWrittenLimit));
    for (Choice& choice : question.Choices)
        choice.Text = AsWritten(choice.Text);
    // Accepted values get the same treatment as texts. Captions are left alone because a field
    // with any caption, even an empty one, makes the writer leave the question out with a warning.
    for (InputField& field : question.Fields) {
        for (QString& value : field.Accepted)
            value = AsWritten(value);
    }
    return question;
}

Question WithoutLine(Question question)
{
    question.Line = 0;
    question.Number = 0;
    return question;
}

// The folder holding bank.txt and bank.gift is built once, when the file's statics are
// initialised.
const QString kWriters = test::DataPath(QStringLiteral("writers"));

QList<Question> GoldenBank()
{
    // The task text is decoded as UTF-8, and kWriters is passed as the folder it is read against.
    return test::QuestionsOfTaskText(QString::fromUtf8(test::ReadFile(kWriters + QStringLiteral("/bank.txt"))),
                                     kWriters);
}

TEST(GiftWriter, WritesTheGoldenBankByteForByte)
{
    const WrittenFile written = Write(GoldenBank());
    EXPECT_EQ(written.Bytes.toStdString(), test::ReadFile(kWriters + QStringLiteral("/bank.gift")).toStdString());
    // Each warning starts with the bank.txt line of the question it concerns. Questions that are
    // trimmed rather than left out also appear here, such as the one whose picture is dropped.
    EXPECT_EQ(FindingsText(written.Findings),
              "12: warning: GIFT cannot carry an order question: it is left out\n"
              "17: warning: GIFT cannot carry several input fields: the question is left out\n"
              "28: warning: GIFT cannot carry the picture: it is left out\n"
              "39: warning: GIFT cannot carry an order question: it is left out\n"
              "43: warning: GIFT cannot carry several input fields: the question is left out");
}

// Pairs a plain text with the exact HTML that GiftHtml must give for it.
struct EscapeCase {
    const char* text;
    const char* gift;
};

TEST(GiftWriter, EscapesTextsSoThatNothingReadsAsMarkup)
{
    // The cases cover HTML specials and GIFT control characters escaped with a backslash. A "//"
    // that would open a comment is broken with &sol;, and only a leading "%50%" or "[html]" is
    // encoded. Further cases cover "$CATEGORY:", a newline becoming <br>, and a no-break space
    // becoming &nbsp;. Quotes, "*" and "?" pass through unchanged.
    const EscapeCase cases[] = {
        {"a<b & c>d", "a&lt;b &amp; c&gt;d"},
        {"~ = # { } : \\", "\\~ \\= \\# \\{ \\} \\: \\\\"},
        {"\\n", "\\\\n"},
        {"//x", "/&sol;x"},
        {"a///b http://c", "a/&sol;&sol;b http\\:/&sol;c"},
        {"%50% x %50%", "&percnt;50% x %50%"},
        {"[html] x [y]", "&lsqb;html] x [y]"},
        {"$CATEGORY: x", "$CATEGORY\\: x"},
        {"a -> b", "a -&gt; b"},
        {"one\ntwo", "one<br>two"},
        {"\"q\" 'a' * ?", "\"q\" 'a' * ?"},
        {"\u00A0a\u00A0", "&nbsp;a&nbsp;"},
    };
    for (const EscapeCase& c : cases) {
        // The trace names the input of whichever case fails.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GiftHtml(QString::fromUtf8(c.text)), QString::fromUtf8(c.gift));
    }
}

Question Choices(std::initializer_list<std::pair<const char*, bool>> choices)
{
    Question question;
    question.Line = 7;
    question.Text = QStringLiteral("Q");
    for (const auto& [text, right] : choices)
        question.Choices.append({QString::fromUtf8(text), right, std::nullopt});
    return question;
}

// The Accepted lists of these fields are what the integer, number and word cases vary.
Question Fields(std::initializer_list<InputField> fields)
{
    Question question;
    question.Line = 7;
    question.Kind = QuestionKind::TextInput;
    question.Text = QStringLiteral("Q");
    question.Fields = fields;
    return question;
}

struct WriteCase {
    const char* name;
    Question question;
    const char* gift;      // what is written of it, "" when it is left out
    const char* findings;
};

// The weights follow from the expected output. Three right out of four gives 100/3 = 33.33333%
// each, and the lone wrong answer gets -100%. In the twelve-choice case, nine wrong answers share
// -100 as -11.11111% each, and the single right one gets 100%.
TEST(GiftWriter, WritesWhatGiftSaysAndLeavesOutTheRestWithAWarning)
{
    // std::nullopt means no caption at all. The "an empty caption" case passes QString() instead,
    // and it is still refused as a caption.
    const std::optional<QString> none;
    Question noText = Choices({{"a", true}, {"b", false}});
    // A text of a single blank counts as no text.
    noText.Text = QStringLiteral(" ");
    Question order = Choices({});
    order.Kind = QuestionKind::Order;
    order.Items = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    Question picture = Choices({{"a", true}, {"b", false}});
    // A picture with content draws a warning and is dropped. The next case sets only a path to an
    // empty file, and it expects the same GIFT with no warning.
    picture.Image = {QStringLiteral("p.png"), QByteArray("\x89PNG"), QString()};
    Question emptyPicture = Choices({{"a", true}, {"b", false}});
    emptyPicture.Image.Path = kWriters + QStringLiteral("/../golden/empty.png");
    // Both j and k are right, but k is the eleventh choice and is cut off. That leaves one right
    // answer in the first ten, so the question reads back as single choice.
    Question twelve = Choices({{"a", false}, {"b", false}, {"c", false}, {"d", false}, {"e", false}, {"f", false},
                               {"g", false}, {"h", false}, {"i", false}, {"j", true}, {"k", true}, {"l", false}});
    const WriteCase cases[] = {
        {"single choice", Choices({{"a", false}, {"b", true}}), "::Q::[html]Q{\n~a\n=b\n}\n\n", ""},
        {"multiple choice", Choices({{"a", true}, {"b", true}, {"c", true}, {"d", false}}),
         "::Q::[html]Q{\n~%33.33333%a\n~%33.33333%b\n~%33.33333%c\n~%-100%d\n}\n\n", ""},
        {"an integer", Fields({{none, {"-12"}}}), "::Q::[html]Q{#-12}\n\n", ""},
        {"integers", Fields({{none, {"5", "6"}}}), "::Q::[html]Q{#=5 =6}\n\n", ""},
        {"integers a numerical question reads otherwise", Fields({{none, {"05"}}}), "::Q::[html]Q{=05}\n\n", ""},
        {"a hexadecimal integer", Fields({{none, {"$1F"}}}), "::Q::[html]Q{=$1F}\n\n", ""},
        {"a number that is no integer", Fields({{none, {"2.5"}}}), "::Q::[html]Q{=2.5}\n\n", ""},
        {"words", Fields({{none, {"a=b", "c"}}}), "::Q::[html]Q{=a\\=b =c}\n\n", ""},
        {"no text", noText, "", "7: warning: the question has no text: it is left out"},
        {"no answers", Choices({}), "", "7: warning: the question has no answers: it is left out"},
        {"an order question", order, "", "7: warning: GIFT cannot carry an order question: it is left out"},
        {"two fields", Fields({{none, {"1"}}, {none, {"2"}}}), "",
         "7: warning: GIFT cannot carry several input fields: the question is left out"},
        {"a caption", Fields({{QStringLiteral("x"), {"1"}}}), "",
         "7: warning: GIFT cannot carry the caption of an input field: the question is left out"},
        {"an empty caption", Fields({{QString(), {"1"}}}), "",
         "7: warning: GIFT cannot carry the caption of an input field: the question is left out"},
        {"an empty value", Fields({{none, {""}}}), "",
         "7: warning: the question has no answers left: it is left out"},
        {"an empty alternative", Fields({{none, {"a", ""}}}), "::Q::[html]Q{=a}\n\n",
         "7: warning: the input field accepts an empty answer, which GIFT cannot say: that answer is left out"},
        {"one choice", Choices({{"a", true}}), "",
         "7: warning: a choice question with fewer than two answers reads otherwise in GIFT: it is left out"},
        {"an empty choice", Choices({{"a", true}, {"", false}, {"b", false}}), "::Q::[html]Q{\n=a\n~b\n}\n\n",
         "7: warning: answer 2 has no text, which GIFT cannot say: it is left out"},
        {"no right choice", Choices({{"a", false}, {"b", false}}), "",
         "7: warning: none of the first ten answers is right, which Moodle refuses: the question is left out"},
        {"one right in the first ten of a multiple choice", twelve,
         "::Q::[html]Q{\n~%-11.11111%a\n~%-11.11111%b\n~%-11.11111%c\n~%-11.11111%d\n~%-11.11111%e\n"
         "~%-11.11111%f\n~%-11.11111%g\n~%-11.11111%h\n~%-11.11111%i\n~%100%j\n}\n\n",
         "7: warning: only one of the first ten answers is right, the others beyond the tenth are left out: the "
         "question reads back as a single choice question"},
        {"a picture", picture, "::Q::[html]Q{\n=a\n~b\n}\n\n",
         "7: warning: GIFT cannot carry the picture: it is left out"},
        {"an empty picture file", emptyPicture, "::Q::[html]Q{\n=a\n~b\n}\n\n", ""},
        {"blanks in a row", Choices({{"a  b", true}, {"c", false}}), "::Q::[html]Q{\n=a  b\n~c\n}\n\n",
         "7: warning: its texts hold blanks that HTML shows as one space or none: several in a row, at the ends "
         "of a line, or tabs"},
    };
    // Each case is written alone, so its bytes and findings belong to that question only.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WrittenFile written = Write({c.question});
        EXPECT_EQ(written.Bytes.toStdString(), c.gift);
        EXPECT_EQ(FindingsText(written.Findings), c.findings);
    }
}

TEST(GiftWriter, RandomTaskTextsComeBackAsTheSameQuestions)
{
    const test::InTemporaryFolder folder;
    // A fixed seed makes every run draw the same texts.
    test::RandomTaskText texts(20270122);
    int compared = 0;
    // Rounds stop at the first failure so that one fault does not repeat in up to 200 traces.
    for (int round = 0; round < 200 && !testing::Test::HasFailure(); ++round) {
        const QString text = texts.Next();
        SCOPED_TRACE(text.toStdString());
        for (const Question& question : test::QuestionsOfTaskText(text, folder.Path())) {
            const WrittenFile written = Write({question});
            const test::Imported back = ReadBack(written.Bytes);
            // A question written with a warning may be left out or trimmed, so all that is checked
            // is that it yields at most one question.
            if (!written.Findings.isEmpty()) {
                EXPECT_LE(back.Tasks.size(), 1);
                continue;
            }
            EXPECT_EQ(FindingsText(back.Findings), "") << written.Bytes.toStdString();
            ASSERT_EQ(back.Tasks.size(), 1) << written.Bytes.toStdString();
            // Carried describes what GIFT keeps of the original: the first ten choices, characters
            // as written, and no position. The read-back question must match it both as questions
            // text and as a task element.
            EXPECT_EQ(QuestionsText({WithoutLine(back.Tasks.front())}), QuestionsText({Carried(question)}))
                << written.Bytes.toStdString();
            EXPECT_EQ(test::TaskElementOf(back.Tasks.front()).toStdString(),
                      test::TaskElementOf(Carried(question)).toStdString());
            ++compared;
        }
    }
    // The lower bound makes sure most generated questions really take part in the comparison.
    // Otherwise a generator that drew mostly warned questions would let the test pass unchecked.
    EXPECT_GT(compared, 120) << compared;
}

// gift-pegjs's reading of a GIFT file, one question a line: its type, its
// text and its answers, each "+" right or "-" wrong and its text; empty when
// it fails, with its complaint in error.
const char* const kPegScript = R"(
const { parse } = require("gift-pegjs");
const quiz = parse(require("fs").readFileSync(process.argv[1], "utf8"));
for (const q of quiz) {
  const choices = Array.isArray(q.choices) ? q.choices : q.choices ? [q.choices] : [];
  const answers = choices.map(c => {
    const text = c.text && c.text.text !== undefined ? c.text.text : String(c.text ? c.text.number : c.number);
    const right = q.type === "Numerical" ? c.isCorrect !== false && !(c.weight <= 0)
                                         : c.isCorrect || (c.weight || 0) > 0;
    return (right ? "+" : "-") + text;
  });
  console.log(JSON.stringify({ type: q.type, text: q.stem.text, answers }));
}
)";

// Node with gift-pegjs where scripts/setup.sh installs it, in the build folder.
void FindGiftPegjs(QProcess& node)
{
    // NODE_PATH is set on a copy of the system environment so that require finds gift-pegjs in the
    // build folder. It has to be set before start, since the environment is taken when the process
    // starts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), QStringLiteral(QUIZMELT_NODE_MODULES));
    node.setProcessEnvironment(environment);
}

bool GiftPegjsIsThere()
{
    QProcess node;
    FindGiftPegjs(node);
    // require.resolve throws when the module cannot be found, which makes node exit with a
    // non-zero code.
    node.start(QStringLiteral("node"), {QStringLiteral("-e"), QStringLiteral("require.resolve('gift-pegjs')")});
    return node.waitForFinished(30000) && node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0;
}

QStringList PegReading(const QString& path, QString& error)
{
    QProcess node;
    FindGiftPegjs(node);
    // The path follows the script, so the script sees it as process.argv[1].
    node.start(QStringLiteral("node"), {QStringLiteral("-e"), QString::fromUtf8(kPegScript), path});
    // On a timeout or a failing exit, stderr is kept in error and nothing is returned. The size
    // check in the test then fails and prints that complaint.
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        error = QString::fromUtf8(node.readAllStandardError());
        return {};
    }
    // Each question is one JSON line. SkipEmptyParts drops the empty piece after the final
    // newline.
    return QString::fromUtf8(node.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What gift-pegjs should read of a question written without a warning: its
// type, its text and its answers as a reader of the HTML sees them.
QString PegExpected(const Question& question)
{
    QJsonArray answers;
    for (const Choice& choice : question.Choices)
        answers.append((choice.Right ? u'+' : u'-') + choice.Text);
    // Only the first field is read. Each of its accepted values is a right answer, marked "+".
    for (const QString& value : question.Fields.isEmpty() ? QStringList() : question.Fields.front().Accepted)
        answers.append(u'+' + value);
    // gift-pegjs's numerical questions are short answer ones here.
    const QString type = question.Fields.isEmpty() ? QStringLiteral("MC") : QStringLiteral("Short");
    // Compact JSON, together with QJsonObject's sorted keys, gives the same key order here and in
    // PegShown, so the two can be compared as plain strings.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"type", type}, {"text", question.Text}, {"answers", answers}})
                                 .toJson(QJsonDocument::Compact));
}

// The HTML texts of gift-pegjs's reading as a reader of the HTML sees them.
QString PegShown(const QString& line)
{
    QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
    // The stem and each answer go from HTML to plain text and are trimmed, as a reader of the HTML
    // would see them.
    const auto plain = [](const QString& html) { return TrimBlanks(HtmlToPlainText(html).Text); };
    object[QStringLiteral("text")] = plain(object[QStringLiteral("text")].toString());
    QJsonArray answers;
    for (const QJsonValue& answer : object[QStringLiteral("answers")].toArray()) {
        const QString text = answer.toString();
        // The script always puts a sign before every answer, so the first character is kept and
        // only the rest is converted.
        answers.append(text.first(1) + plain(text.sliced(1)));
    }
    object[QStringLiteral("answers")] = answers;
    // Numerical is renamed Short to match the type that PegExpected gives any question with a
    // field.
    if (object[QStringLiteral("type")].toString() == u"Numerical")
        object[QStringLiteral("type")] = QStringLiteral("Short");
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST(GiftWriter, GiftPegjsReadsTheSameQuestions)
{
    // A missing node or module fails the test rather than skipping it.
    ASSERT_TRUE(GiftPegjsIsThere()) << "node with gift-pegjs 1.0.2 is not found in " QUIZMELT_NODE_MODULES
                                       " (scripts/setup.sh installs it)";
    const test::InTemporaryFolder folder;
    QList<Question> questions = GoldenBank();
    // A different seed from the round-trip test gives this test different random texts.
    test::RandomTaskText texts(20270123);
    for (int round = 0; round < 80; ++round)
        questions += test::QuestionsOfTaskText(texts.Next(), folder.Path());
    QStringList expected;
    QList<Question> written;
    for (const Question& question : questions) {
        const WrittenFile alone = Write({question});
        // A question that is left out writes nothing and gets no line from gift-pegjs. It is
        // dropped from both lists so that their indexes stay aligned with the lines read.
        if (alone.Bytes.isEmpty())
            continue;
        written.append(question);
        // What a question written with a warning shows cannot be told here: only that it is read.
        expected.append(alone.Findings.isEmpty() ? PegExpected(Carried(question)) : QString());
    }
    const QString path = folder.Path(QStringLiteral("bank.gift"));
    // All questions go into one file, so node runs only once.
    test::WriteFile(path, Write(questions).Bytes);
    QString error;
    const QStringList read = PegReading(path, error);
    // For questions written with a warning, this count is the only check: each one must be read as
    // some question.
    ASSERT_EQ(read.size(), expected.size()) << error.toStdString();
    for (qsizetype i = 0; i < read.size(); ++i) {
        // An empty expected entry marks a warned question, whose reading is only counted.
        if (!expected[i].isEmpty()) {
            EXPECT_EQ(PegShown(read[i]), expected[i]) << QuestionsText({written[i]}).toStdString();
        }
    }
}

}  // namespace
}  // namespace quizmelt
