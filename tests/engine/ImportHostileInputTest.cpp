// Whatever a GIFT or Aiken file holds, reading it ends in questions and
// findings that keep their promises, never in a crash or an endless loop. The
// big inputs are made here at run time.

#include "QuestionsText.h"
#include "TestSupport.h"

#include "AikenImport.h"
#include "GiftImport.h"
#include "SourceDecoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace quizmelt {
namespace {

// Sizes in code units: kTenMegabytes is 10 485 760, so the inputs built from these hold millions
// of characters.
constexpr qsizetype kMillion = 1'000'000;
constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

using Importer = std::function<test::Imported(QStringView)>;

// Reads the whole text as GIFT, with an empty string as the second argument, and gathers the
// questions and findings that test::ReadAll's sink and list receive.
test::Imported ImportGift(QStringView text)
{
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) { ReadGift(text, QString(), sink, findings); });
}

test::Imported ImportAiken(QStringView text)
{
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) { ReadAiken(text, QString(), sink, findings); });
}

// Counts LF and any CR not followed by LF as line ends, so CRLF counts once, and adds one for a
// last line with no break: "a\r\nb\rc" gives 3, "" gives 0 and "a\n" gives 1.
qsizetype LineCount(QStringView text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++lines;
    }
    return lines + (text.isEmpty() || text.back() == u'\n' || text.back() == u'\r' ? 0 : 1);
}

// Only the first and last code units are looked at: an empty text, or one that starts or ends with
// a space, tab, line break or other control, fails, while a no-break space (U+00A0) passes.
bool IsTrimmed(const QString& text)
{
    return !text.isEmpty() && text.front().unicode() > 0x20 && text.back().unicode() > 0x20;
}

// The texts of a question's answers.
QStringList AnswerTexts(const Question& task)
{
    // Choice texts come first, then each input field's accepted text, so both kinds of answer are
    // checked alike.
    QStringList texts;
    for (const Choice& choice : task.Choices)
        texts.append(choice.Text);
    for (const InputField& field : task.Fields)
        texts.append(field.Accepted);
    return texts;
}

// What every outcome promises: texts trimmed and not empty, line breaks LF,
// tasks in file order, findings of readers at lines of the file.
void ExpectSound(const test::Imported& imported, QStringView text)
{
    const qsizetype lines = LineCount(text);
    qsizetype previous = 0;
    for (const Question& task : imported.Tasks) {
        EXPECT_GT(task.Line, previous);
        EXPECT_LE(task.Line, lines);
        previous = task.Line;
        EXPECT_TRUE(IsTrimmed(task.Text)) << task.Text.left(80).toStdString();
        EXPECT_FALSE(task.Text.contains(u'\r'));
        EXPECT_GT(task.AnswerCount(), 0);
        for (const QString& answer : AnswerTexts(task)) {
            EXPECT_TRUE(IsTrimmed(answer)) << answer.left(80).toStdString();
            EXPECT_FALSE(answer.contains(u'\r'));
        }
    }
    for (const Finding& finding : imported.Findings) {
        EXPECT_EQ(finding.Kind, FindingKind::Format);
        EXPECT_GE(finding.Line, 1);
        EXPECT_LE(finding.Line, lines);
        EXPECT_FALSE(finding.Message.isEmpty());
        EXPECT_LE(finding.Message.size(), 200);  // quoted texts are cut short
    }
}

QString Repeated(QStringView piece, qsizetype times)
{
    QString text;
    // Reserving the whole length first keeps a million appends from growing the string again and
    // again.
    text.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        text.append(piece);
    return text;
}

struct HostileCase {
    const char* name;
    // The text is made only when Check runs the case, so only one big input is held at a time.
    std::function<QString()> make;
    const char* tasks;     // TasksText of the questions read; nullptr: not checked
    const char* findings;  // FindingsText of what was reported; nullptr: not checked
};

void Check(const Importer& import, const HostileCase& c)
{
    SCOPED_TRACE(c.name);
    const QString text = c.make();
    const test::Imported imported = import(text);
    ExpectSound(imported, text);
    if (c.tasks) {
        // Only the first 2000 characters of the questions' text are compared, so a case with a
        // huge question needs no huge expected text; an empty expected text means no question was
        // read.
        EXPECT_EQ(test::QuestionsText(imported.Tasks).left(2000), QString::fromUtf8(c.tasks));
    }
    if (c.findings) {
        EXPECT_EQ(test::FindingsText(imported.Findings), QString::fromUtf8(c.findings));
    }
}

QString BigQuestion()
{
    // Four letters, ten megabytes of "x" and a question mark make the question text of
    // kTenMegabytes + 5 code units that the test below expects, followed by a block of two
    // answers.
    return QStringLiteral("What") + QString(kTenMegabytes, u'x') + QStringLiteral("? {=a ~b}");
}

// Bytes of noise decoded as a task file is decoded, whichever way they come out.
QString Noise(std::uint32_t seed, qsizetype size)
{
    // A fixed seed gives the same bytes on every run, so a failing seed can be replayed; only the
    // low byte of each draw is used.
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return DecodeSourceBytes(bytes, SourceFilter::Text, QStringLiteral("noise.txt"));
}

// Code units of noise drawn from the characters that mean something to the
// formats, blanks and line breaks, lone surrogates included.
QString SignNoise(std::uint32_t seed, qsizetype size)
{
    // Each entry is one UTF-16 code unit, so \xD800 and \xDC00 are drawn on their own and can land
    // unpaired; the modulo picks any entry with nearly even odds.
    static const QString kAlphabet = QString::fromUtf16(
        u"{}=~#%:\\.-> \t\r\nATFn[]<>&;/$ABCАБВ\u00A0\xD800\xDC00x19e");
    std::mt19937 random(seed);
    QString text(size, u' ');
    for (QChar& c : text)
        c = kAlphabet[static_cast<qsizetype>(random() % kAlphabet.size())];
    return text;
}

TEST(GiftHostileInput, EndsInFindings)
{
    const HostileCase cases[] = {
        {"a million {", [] { return QStringLiteral("Q ") + QString(kMillion, u'{'); }, "",
         "1: error: \"{\" inside the answer block: the question is skipped"},
        {"a million }", [] { return QString(kMillion, u'}'); }, "",
         "1: error: \"}\" outside an answer block: the question is skipped"},
        {"deep nesting", [] { return QString(kMillion, u'{') + QStringLiteral("=a") + QString(kMillion, u'}'); }, "",
         "1: error: \"{\" inside the answer block: the question is skipped"},
        {"a million unclosed blocks, one to a line",
         [] { return QStringLiteral("Q ") + Repeated(u"{=a\r\n", kMillion); }, "",
         "1: error: \"{\" inside the answer block: the question is skipped"},
        {"unbalanced braces question after question",
         [] { return Repeated(u"Q {=a\r\n\r\nR =b}\r\n\r\nS {=c}}\r\n\r\nT {=d}\r\n\r\n", 100'000); },
         nullptr, nullptr},
        {"a million escapes", [] { return QStringLiteral("Q ") + Repeated(u"\\{\\}\\n", kMillion) + QStringLiteral("{=a}"); },
         nullptr, ""},
        {"a million answers", [] { return QStringLiteral("Q {") + Repeated(u"~a ", kMillion) + QStringLiteral("=b}"); },
         nullptr, ""},
        {"a million feedback signs", [] { return QStringLiteral("Q {#") + QString(kMillion, u'#') + QStringLiteral("}"); },
         "", "1: warning: an essay question cannot be brought along: the question is skipped"},
        {"a million percent signs", [] { return QStringLiteral("Q {=") + QString(kMillion, u'%') + QStringLiteral("}"); },
         nullptr, ""},
        {"a million colons in a title", [] { return QStringLiteral("::") + Repeated(u"\\:", kMillion) + QStringLiteral("Q {=a}"); },
         "", "1: error: the title is not closed with \"::\": the question is skipped"},
        {"a million tag starts", [] { return QStringLiteral("[html]") + Repeated(u"<a", kMillion) + QStringLiteral(" {=a}"); },
         nullptr, ""},
        {"a million open comments",
         [] { return QStringLiteral("[html]Q") + Repeated(u"<!--", kMillion) + QStringLiteral(" {=a}"); },
         "1 input: Q\n  = a", ""},
        {"a million references",
         [] { return QStringLiteral("[html]") + Repeated(u"&amp&#x&#99999999999;&NotEqualTilde", kMillion / 10) + QStringLiteral(" {=a}"); },
         nullptr, ""},
        {"a number of ten million digits", [] { return QStringLiteral("Q {#") + QString(10 * kMillion, u'7') + QStringLiteral("}"); },
         "", nullptr},
        {"a tiny number of ten million digits",
         [] { return QStringLiteral("Q {#0.") + QString(10 * kMillion, u'0') + QStringLiteral("1}"); }, "", nullptr},
        {"a long exact number", [] { return QStringLiteral("Q {#0.") + QString(kMillion, u'5') + QStringLiteral("}"); },
         nullptr, ""},
        {"a ten-megabyte question", BigQuestion, nullptr, ""},
        {"a ten-megabyte line without a block", [] { return QString(kTenMegabytes, u'x'); }, "",
         "1: warning: a description without answers cannot be brought along: it is skipped"},
        {"a million lines in one question", [] { return Repeated(u"line\r\n", kMillion) + QStringLiteral("{=a}"); },
         nullptr, ""},
        {"a million blank lines", [] { return Repeated(u"\r\n \t\r\n", kMillion) + QStringLiteral("Q {=a}"); },
         "2000001 input: Q\n  = a", ""},
    };
    for (const HostileCase& c : cases)
        Check(ImportGift, c);
}

TEST(GiftHostileInput, KeepsTheWholeOfABigQuestion)
{
    const test::Imported imported = ImportGift(BigQuestion());
    ASSERT_EQ(imported.Tasks.size(), 1);
    EXPECT_EQ(imported.Tasks[0].Text.size(), kTenMegabytes + 5);
    EXPECT_EQ(imported.Tasks[0].AnswerCount(), 2);
}

TEST(GiftHostileInput, ReadsNoiseIntoSoundQuestions)
{
    // Twenty seeds of 200 000 units each, both raw bytes and format signs, must read into
    // questions and findings that keep every promise ExpectSound checks.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const QString bytes = Noise(seed, 200'000);
        ExpectSound(ImportGift(bytes), bytes);
        const QString signs = SignNoise(seed, 200'000);
        ExpectSound(ImportGift(signs), signs);
    }
}

TEST(AikenHostileInput, EndsInFindings)
{
    const HostileCase cases[] = {
        {"a million answer lines", [] { return QStringLiteral("Q\r\n") + Repeated(u"A. x\r\n", kMillion); }, "",
         "1: error: the answer letter \"A\" on line 3 is out of order: the question is skipped"},
        {"answer lines past the alphabet",
         [] {
             QString text = QStringLiteral("Q\r\n");
             for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
                 text += QString(QChar(letter)) + QStringLiteral(". x\r\n");
             return text + QStringLiteral("A. again\r\nANSWER: A");
         },
         "", "1: error: the answer letter \"A\" on line 28 is out of order: the question is skipped"},
        {"a hundred thousand ANSWER lines", [] { return Repeated(u"ANSWER: A\r\n", 100'000); }, "", nullptr},
        {"a million question lines",
         [] { return Repeated(u"line\r\n", kMillion) + QStringLiteral("A. x\r\nB. z\r\nANSWER: A"); }, nullptr, ""},
        {"a ten-megabyte question",
         [] { return QString(kTenMegabytes, u'x') + QStringLiteral("\r\nA. y\r\nB. z\r\nANSWER: A"); }, nullptr, ""},
        {"a ten-megabyte answer",
         [] { return QStringLiteral("Q\r\nA. ") + QString(kTenMegabytes, u'y') + QStringLiteral("\r\nB. z\r\nANSWER: A"); },
         nullptr, ""},
        {"a million blank lines",
         [] { return Repeated(u"\r\n", kMillion) + QStringLiteral("Q\r\nA. x\r\nB. z\r\nANSWER: A"); },
         "1000001 choice: Q\n  + x\n  - z", ""},
    };
    for (const HostileCase& c : cases)
        Check(ImportAiken, c);
}

TEST(AikenHostileInput, ReadsNoiseIntoSoundQuestions)
{
    // The same twenty seeds as for GIFT, so both readers face identical inputs.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const QString bytes = Noise(seed, 200'000);
        ExpectSound(ImportAiken(bytes), bytes);
        const QString signs = SignNoise(seed, 200'000);
        ExpectSound(ImportAiken(signs), signs);
    }
}

}  // namespace
}  // namespace quizmelt
