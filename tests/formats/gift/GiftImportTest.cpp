// Reading GIFT question files: which questions come through, as which task,
// with which answers and marks, and what is reported at which line.

#include "QuestionsText.h"
#include "ReadBack.h"
#include "TestSupport.h"

#include "GiftImport.h"
#include "SourceDecoding.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;

// Reads the text with an empty file name and gathers the questions and findings the reader sends.
test::Imported ImportGift(QStringView text)
{
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) { ReadGift(text, QString(), sink, findings); });
}

// One table row holds the GIFT input as UTF-16 and the expected results as UTF-8, in the text
// forms that QuestionsText and FindingsText produce.
struct GiftCase {
    const char* name;
    const char16_t* gift;
    const char* tasks;     // TasksText of the questions read
    const char* findings;  // FindingsText of what was reported
};

// Each expected question reads "line kind: text", the line being where its text starts after
// comment and category lines. "+" marks a right choice, "-" a wrong one, and "=" an input field
// whose accepted values are joined by " | ". "⏎" marks a line break. True/false becomes two fixed
// choices, the first right for T and TRUE, the second for F and FALSE. Each finding reads "line:
// level: message".
const GiftCase kCases[] = {
    // Comments, categories and titles
    {"comment and category lines are dropped",
     u"// Geography\r\n$CATEGORY: $course$/Top/Geo\r\n\r\n// about the tomb\r\n"
     u"Who's buried in Grant's tomb?{~Grant ~Jefferson =no one}",
     "5 choice: Who's buried in Grant's tomb?\n  - Grant\n  - Jefferson\n  + no one", ""},
    {"a comment line inside a question neither ends nor joins it",
     u"Capital of France? {\r\n  // the right one first\r\n  =Paris\r\n  ~Lyon\r\n}",
     "1 choice: Capital of France?\n  + Paris\n  - Lyon", ""},
    {"a category line before a question in the same run of lines",
     u"$CATEGORY: tom\r\nSky colour? {=blue}", "2 input: Sky colour?\n  = blue", ""},
    {"the title is dropped", u"::Q1:: 1+1=2 {T}", "1 choice: 1+1=2\n  + Верно\n  - Неверно", ""},
    {"a title with an escaped colon and a brace",
     u"::Ratio 1\\:2 {x}::What is half of 4?{=2}", "1 input: What is half of 4?\n  = 2", ""},
    {"a title on a line of its own", u"::Rivers::\r\nLongest river?{=Nile}",
     "1 input: Longest river?\n  = Nile", ""},

    // Escapes and line breaks
    {"every escape gives its character",
     u"a \\~ \\= \\# \\{ \\} \\: \\\\ b {=x\\}y \\~z ~w}",
     "1 choice: a ~ = # { } : \\ b\n  + x}y ~z\n  - w", ""},
    {"a backslash before another character stays", u"Is \\(x\\) a \\alpha? {T}",
     "1 choice: Is \\(x\\) a \\alpha?\n  + Верно\n  - Неверно", ""},
    {"\\n breaks lines in the question and in answers", u"line one\\nline two{=a\\nb ~c}",
     "1 choice: line one⏎line two\n  + a⏎b\n  - c", ""},
    {"no line break at the very end of a question", u"Question\\n\\n {=a}",
     "1 input: Question\n  = a", ""},
    {"a raw line break inside a question stays, blanks as written",
     u"First line\r\n  second  line {\r\n=a\r\n}", "1 input: First line⏎  second  line\n  = a", ""},
    {"an answer spanning lines keeps its line break", u"Q {=one\r\ntwo ~three}",
     "1 choice: Q\n  + one⏎two\n  - three", ""},

    // Multiple choice, weights, true/false
    {"weights: positive is right, zero and negative are wrong",
     u"Pick the primes {~%50%2 ~%50%3 ~%-100%4 ~%0%9}",
     "1 choice: Pick the primes\n  + 2\n  + 3\n  - 4\n  - 9", ""},
    {"with an \"=\" answer, one answer is right: the first with full credit, a weight of 100 too",
     u"Q {~%100%a =b ~c}", "1 choice: Q\n  + a\n  - b\n  - c",
     "1: warning: the answer \"b\" gives credit (100 %), but only one answer can be right: it is marked wrong"},
    {"partial credit beside an \"=\" answer is lost, a negative weight quietly",
     u"Capital of France? {=Париж ~%50%город Париж ~%-25%Лондон ~%0%Лион}",
     "1 choice: Capital of France?\n  + Париж\n  - город Париж\n  - Лондон\n  - Лион",
     "1: warning: the answer \"город Париж\" gives credit (50 %), but only one answer can be right: it is "
     "marked wrong"},
    {"two \"=\" answers: the first is right", u"Q {=a ~b =c}", "1 choice: Q\n  + a\n  - b\n  - c",
     "1: warning: the answer \"c\" gives credit (100 %), but only one answer can be right: it is marked wrong"},
    {"an \"=\" answer without full credit leaves none right", u"Q {=%50%a ~b}", "1 choice: Q\n  - a\n  - b",
     "1: warning: the answer \"a\" gives credit (50 %), but only one answer can be right: it is marked wrong\n"
     "1: warning: no answer is right: the choice question has no right answer"},
    {"weights alone with one positive answer", u"Q {~%50%a ~b}", "1 choice: Q\n  + a\n  - b", ""},
    {"decimal weights", u"Q {~%33.3333%a ~%33.3333%b ~%33.3334%c ~%-50.5%d}",
     "1 choice: Q\n  + a\n  + b\n  + c\n  - d", ""},
    {"no right answer stays a choice question, with a warning", u"Q {~a ~b =%0%c}",
     "1 choice: Q\n  - a\n  - b\n  - c",
     "1: warning: no answer is right: the choice question has no right answer"},
    {"true and false in their four spellings",
     u"A {T}\r\n\r\nB {TRUE}\r\n\r\nC {F}\r\n\r\nD {FALSE}\r\n\r\nE { false }",
     "1 choice: A\n  + Верно\n  - Неверно\n3 choice: B\n  + Верно\n  - Неверно\n"
     "5 choice: C\n  - Верно\n  + Неверно\n7 choice: D\n  - Верно\n  + Неверно\n"
     "9 choice: E\n  - Верно\n  + Неверно",
     ""},

    // Short answer
    {"alternative answers are one field that accepts each of them",
     u"Who's buried in Grant's tomb?{=no one =nobody}\r\n\r\nCapital of Russia? {=Москва =москва}",
     "1 input: Who's buried in Grant's tomb?\n  = no one | nobody\n3 input: Capital of Russia?\n  = Москва | москва",
     ""},
    {"each spelling is accepted once", u"Q {=a =b =a}", "1 input: Q\n  = a | b", ""},
    {"short answer credit: full kept, zero and negative dropped, partial reported",
     u"Two plus two? {=%100%four =%0%five =%-20%three =%50%quatre =4}",
     "1 input: Two plus two?\n  = four | 4",
     "1: warning: the answer \"quatre\" gives partial credit (50 %): it is left out"},
    {"a short answer written without \"=\"", u"Q {One}\r\n\r\nR {  two words  #right}",
     "1 input: Q\n  = One\n3 input: R\n  = two words", "3: warning: feedback cannot be brought along: it is left out"},
    {"a short answer question left without answers is skipped", u"Q {=%50%a =%0%b}", "",
     "1: warning: the answer \"a\" gives partial credit (50 %): it is left out\n"
     "1: warning: no answer with full credit is left: the question is skipped"},

    // Numerical
    {"a plain number", u"How many days in a week?{#7}", "1 input: How many days in a week?\n  = 7",
     ""},
    {"numbers in their shortest spelling",
     u"A {#05}\r\n\r\nB {#1e3}\r\n\r\nC {#2.50}\r\n\r\nD {#-0}\r\n\r\nE {#.5}\r\n\r\n"
     u"F {#=-1.250E1:0}\r\n\r\nG {#+3.}\r\n\r\nH {#12e-4}",
     "1 input: A\n  = 5\n3 input: B\n  = 1000\n5 input: C\n  = 2.5\n7 input: D\n  = 0\n"
     "9 input: E\n  = 0.5\n11 input: F\n  = -12.5\n13 input: G\n  = 3\n15 input: H\n  = 0.0012",
     ""},
    {"an exact answer with tolerance zero", u"Q {#=5:0}", "1 input: Q\n  = 5", ""},
    {"numerical credit", u"Q {#=%100%9:0 =%0%5:0 =%50%8 =10:0.0}", "1 input: Q\n  = 9 | 10",
     "1: warning: the answer \"8\" gives partial credit (50 %): it is left out"},
    {"alternative numbers are one field, each number once", u"Q {#=5 =5.0 =05:0 =6}", "1 input: Q\n  = 5 | 6",
     ""},
    {"a tolerance leaves the answer out", u"When was Grant born?{#=1822:0 =1822:5}",
     "1 input: When was Grant born?\n  = 1822",
     "1: warning: the answer 1822 allows a tolerance of 5: it is left out"},
    {"a question left without numbers is skipped", u"When was Grant born?{#1822:5}", "",
     "1: warning: the answer 1822 allows a tolerance of 5: it is left out\n"
     "1: warning: no answer with full credit is left: the question is skipped"},
    {"a range leaves the answer out", u"Pi to two places?{#3.14..3.15}", "",
     "1: warning: the answer 3.14..3.15 is a range: it is left out\n"
     "1: warning: no answer with full credit is left: the question is skipped"},
    {"numerical answers on lines of their own",
     u"Sum? {#\r\n  =12:0\r\n  =%0%13\r\n}", "1 input: Sum?\n  = 12", ""},

    // Answer blocks inside the sentence
    {"a block inside the sentence becomes a blank",
     u"Grant is {~buried =entombed ~living} in Grant's tomb.",
     "1 choice: Grant is _____ in Grant's tomb.\n  - buried\n  + entombed\n  - living", ""},
    {"before the closing punctuation", u"Two plus two is {=four}.",
     "1 input: Two plus two is _____.\n  = four", ""},
    {"the text around the block stays as written",
     u"The American holiday of Thanksgiving is celebrated on the {\r\n    ~second\r\n    ~third\r\n"
     u"    =fourth\r\n} Thursday of November.",
     "1 choice: The American holiday of Thanksgiving is celebrated on the _____ Thursday of "
     "November.\n  - second\n  - third\n  + fourth",
     ""},
    {"a numerical block inside the sentence", u"A week has {#7} days.",
     "1 input: A week has _____ days.\n  = 7", ""},
    {"a block at the start", u"{=Paris} is the capital of France.",
     "1 input: _____ is the capital of France.\n  = Paris", ""},

    // Kinds without an equivalent
    {"matching is skipped", u"Match the capitals {=Canada -> Ottawa =Italy -> Rome}", "",
     "1: warning: a matching question cannot be brought along: the question is skipped"},
    {"essay in both spellings is skipped", u"Tell us about you {}\r\n\r\nAnd more {  }", "",
     "1: warning: an essay question cannot be brought along: the question is skipped\n"
     "3: warning: an essay question cannot be brought along: the question is skipped"},
    {"a description is skipped", u"// intro\r\nRead the text below\r\ncarefully.", "",
     "2: warning: a description without answers cannot be brought along: it is skipped"},
    {"a skipped question does not stop the next", u"Essay {}\r\n\r\nQ {=a}", "3 input: Q\n  = a",
     "1: warning: an essay question cannot be brought along: the question is skipped"},

    // Feedback
    {"answer feedback: one warning for the question",
     u"What's between orange and green? {\r\n=yellow # right\r\n~red # wrong\r\n~blue # wrong\r\n}",
     "1 choice: What's between orange and green?\n  + yellow\n  - red\n  - blue",
     "1: warning: feedback cannot be brought along: it is left out"},
    {"true/false feedback", u"The sun is cold {F #wrong, sorry #right}",
     "1 choice: The sun is cold\n  - Верно\n  + Неверно",
     "1: warning: feedback cannot be brought along: it is left out"},
    {"general feedback", u"Q {=a =b ####Both are fine.}", "1 input: Q\n  = a | b",
     "1: warning: feedback cannot be brought along: it is left out"},
    {"numerical feedback", u"Q {#=5:0 #exactly}", "1 input: Q\n  = 5",
     "1: warning: feedback cannot be brought along: it is left out"},
    {"numerical feedback for every wrong answer", u"A {#3~#Completely wrong}\r\n\r\nB {#=3 ~#no}\r\n\r\n"
     u"C {#=3:0 =4 ~}\r\n\r\nD {#=3 ~%0%7 =8}\r\n\r\nE {#~#only feedback}",
     "1 input: A\n  = 3\n3 input: B\n  = 3\n5 input: C\n  = 3 | 4\n7 input: D\n  = 3 | 8",
     "1: warning: feedback cannot be brought along: it is left out\n"
     "3: warning: feedback cannot be brought along: it is left out\n"
     "9: error: the answer block holds no answer: the question is skipped"},
    {"feedback in two questions, one warning each",
     u"A {=a #x}\r\n\r\nB {T #y}\r\n\r\nC {=c}", "1 input: A\n  = a\n3 choice: B\n  + Верно\n  - Неверно\n5 input: C\n  = c",
     "1: warning: feedback cannot be brought along: it is left out\n"
     "3: warning: feedback cannot be brought along: it is left out"},
    {"empty feedback is no feedback", u"Q {=a # ~b #}", "1 choice: Q\n  + a\n  - b", ""},
    {"an escaped hash is no feedback", u"Q {=C\\# ~F\\#}", "1 choice: Q\n  + C#\n  - F#", ""},

    // Text formats
    {"html: tags removed, <br> and </p> break lines, references decoded",
     u"[html]<p>One<br>two</p><P>three &amp; &lt;x&gt; &#233;&#xE9;&#X1F600; &copy;&nbsp;end</P>{=a}",
     "1 input: One⏎two⏎three & <x> éé\U0001F600 ©\u00A0end\n  = a", ""},
    {"html: white space and raw line breaks fold into one space",
     u"[html]a \r\n  b\t\tc<br/>\r\n   d <BR />e{=x}", "1 input: a b c⏎d⏎e\n  = x", ""},
    {"html: \\n breaks a line too", u"[html]<b>a</b>\\nb{=x}", "1 input: a⏎b\n  = x", ""},
    {"html: the answers follow the question's format",
     u"[html]Pick {=<i>a</i> ~b&amp;c ~&lt;d&gt;}", "1 choice: Pick\n  + a\n  - b&c\n  - <d>", ""},
    {"html: a lone < and an unknown reference stand for themselves",
     u"[html]1 < 2 &unknown; & &#; AT&T {T}",
     "1 choice: 1 < 2 &unknown; & &#; AT&T\n  + Верно\n  - Неверно", ""},
    {"html: comments are removed", u"[html]a<!-- a comment -->b {=x}", "1 input: ab\n  = x", ""},
    {"html: a tag spread over lines by \\n is removed, a \\n outside tags breaks the line",
     u"[html]<span style\\=\"color\\:red;\\nfont-family\\:Calibri\">Q</span>\\nnext {=x}", "1 input: Q⏎next\n  = x",
     ""},
    {"html: a tag spread over lines of the file is removed",
     u"[html]<span style=\"color:red;\r\n  font-family:Calibri\">Q</span> {=<b\r\nclass\\=\"x\">x</b>}",
     "1 input: Q\n  = x", ""},
    {"html: style sheets, scripts and comments are dropped with what they hold",
     u"[html]<style>p \\{ color\\: red \\}</style><SCRIPT type\\=\"text/javascript\">alert(1)</SCRIPT>Q"
     u"<!--[if gte mso 9]><xml>x</xml><![endif]--> {=x}",
     "1 input: Q\n  = x", ""},
    {"html: a picture is left out with a warning",
     u"[html]<img src=\"map.png\" alt=\"map\"> Which city is marked?{=Rome}",
     "1 input: Which city is marked?\n  = Rome",
     "1: warning: a picture in the HTML text cannot be brought along: it is left out"},
    {"html: references beyond Unicode and to Windows-1252 places",
     u"[html]&#0;&#x110000;&#xD800;&#128;&#150;&#x81; {T}",
     "1 choice: \uFFFD\uFFFD\uFFFD\u20AC\u2013\u0081\n  + Верно\n  - Неверно", ""},
    {"html: white space written as references folds too", u"[html]a&#32;&#10;&#x0D;&#9;b&#13;&#10; {T}",
     "1 choice: a b\n  + Верно\n  - Неверно", ""},
    {"html: a named reference of two characters", u"[html]&NotEqualTilde; {T}",
     "1 choice: \u2242\u0338\n  + Верно\n  - Неверно", ""},
    {"markdown, plain and moodle are taken as written",
     u"[markdown]**Bold**  text {=*a*}\r\n\r\n[plain]<b>x</b> &amp; {=<i>}\r\n\r\n"
     u"::T::[moodle]x  y {=a}",
     "1 input: **Bold**  text\n  = *a*\n3 input: <b>x</b> &amp;\n  = <i>\n5 input: x  y\n  = a", ""},
    {"an answer may name its own format",
     u"[html]Q<br> {=[plain]<b> ~[html]<i>x</i> ~<u>y</u>}", "1 choice: Q\n  + <b>\n  - x\n  - y",
     ""},
    {"format after a title", u"::Bold::[html]<b>Q</b>{T}", "1 choice: Q\n  + Верно\n  - Неверно",
     ""},

    // Broken input
    {"an unclosed block skips the question, the next is read",
     u"Q {=a\r\n\r\nNext {=b}", "3 input: Next\n  = b",
     "1: error: the answer block is not closed with \"}\": the question is skipped"},
    {"a brace inside a block", u"Q {=a {=b}}", "",
     "1: error: \"{\" inside the answer block: the question is skipped"},
    {"a closing brace without a block", u"Q =a}\r\n\r\nQ {=a}}", "",
     "1: error: \"}\" outside an answer block: the question is skipped\n"
     "3: error: \"}\" outside an answer block: the question is skipped"},
    {"a second block", u"Q {=a} and {=b}", "",
     "1: error: a second answer block: the question is skipped"},
    {"an unclosed title", u"::Title Q {=a}", "",
     "1: error: the title is not closed with \"::\": the question is skipped"},
    {"text before the first answer", u"Q {yes =a}", "",
     "1: error: \"yes\" stands before the first \"=\" or \"~\" of the answer block: the question is "
     "skipped"},
    {"an answer without text", u"Q {=a ~}\r\n\r\nR {=}", "",
     "1: error: an answer without text: the question is skipped\n"
     "3: error: an answer without text: the question is skipped"},
    {"an answer that is empty as plain text", u"[html]Q {=<b></b> ~a}", "",
     "1: error: an answer without text: the question is skipped"},
    {"a numerical block without answers", u"Q {#}\r\n\r\nR {# #just feedback}", "",
     "1: error: the answer block holds no answer: the question is skipped\n"
     "3: error: the answer block holds no answer: the question is skipped"},
    {"a number that does not parse",
     u"A {#abc}\r\n\r\nB {#=5:x}\r\n\r\nC {#1..}\r\n\r\nD {#1e}\r\n\r\nE {#.}\r\n\r\nF {#1e400}", "",
     "1: error: \"abc\" is no number: the question is skipped\n"
     "3: error: \"5:x\" is no number: the question is skipped\n"
     "5: error: \"1..\" is no number: the question is skipped\n"
     "7: error: \"1e\" is no number: the question is skipped\n"
     "9: error: \".\" is no number: the question is skipped\n"
     "11: error: \"1e400\" is no number: the question is skipped"},
    {"a broken number skips the question before anything is left out", u"Q {#=5:1 =x}", "",
     "1: error: \"x\" is no number: the question is skipped"},
    {"no question text", u"{=a}\r\n\r\n::Title::{T}", "",
     "1: error: no question text: the question is skipped\n"
     "3: error: no question text: the question is skipped"},

    // Lines and blanks
    {"lone CR and lone LF end lines", u"Q1 {=a}\n\nQ2 {=b}\r\rQ3 {=c}",
     "1 input: Q1\n  = a\n3 input: Q2\n  = b\n5 input: Q3\n  = c", ""},
    {"a question over lines broken by lone LF and lone CR", u"First\nsecond {=a\r~b\r\n~c}",
     "1 choice: First⏎second\n  + a\n  - b\n  - c", ""},
    {"a question whose comment line stands between its lines",
     u"First\r\n// note\r\nsecond\r\nthird {=a}", "1 input: First⏎second⏎third\n  = a", ""},
    {"a line of blanks and control characters separates questions",
     u"Q1 {=a}\r\n \t\x01\r\nQ2 {=b}", "1 input: Q1\n  = a\n3 input: Q2\n  = b", ""},
    {"a line of no-break spaces does not", u"Q1 {=a}\r\n\u00A0\r\nQ2 {=b}", "",
     "1: error: a second answer block: the question is skipped"},
    {"answers and questions are trimmed of blanks only", u"\u00A0Q\u00A0 {=\u00A0 a  b \t}",
     "1 input: \u00A0Q\u00A0\n  = \u00A0 a  b", ""},
    {"several answers on a line, several lines", u"Q {=a ~b\r\n~c =d}",
     "1 choice: Q\n  + a\n  - b\n  - c\n  - d",
     "1: warning: the answer \"d\" gives credit (100 %), but only one answer can be right: it is marked wrong"},
};

TEST(GiftImport, ReadsEveryCase)
{
    // Comparing whole texts rather than single fields shows every difference of a case at once,
    // under the case's name.
    for (const GiftCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const test::Imported imported = ImportGift(QString::fromUtf16(c.gift));
        EXPECT_EQ(QuestionsText(imported.Tasks), QString::fromUtf8(c.tasks));
        EXPECT_EQ(FindingsText(imported.Findings), QString::fromUtf8(c.findings));
    }
}

// Every question of the table that comes through is written as task text
// that converts to the question, answers, marks and type meant; what task
// text cannot say is left out with a warning.
TEST(GiftImport, EveryCaseReadsBackAsMeant)
{
    const test::InTemporaryFolder folder;
    for (const GiftCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // This is not const, because WriteForReadBack may add findings for the questions it leaves
        // out.
        test::Imported imported = ImportGift(QString::fromUtf16(c.gift));
        // The count is taken before writing, so findings added while writing can be told apart
        // from those of the import itself.
        const qsizetype findingsBefore = imported.Findings.size();
        const test::WrittenTasks text = test::WriteForReadBack(imported.Tasks, imported.Findings);
        // Task text may leave a question out, but only if a new finding reports it.
        if (text.Written.size() < imported.Tasks.size()) {
            EXPECT_GT(imported.Findings.size(), findingsBefore) << "a question left out without a warning";
        }
        test::ExpectReadsBackAsMeant(text, folder.Path());
    }
}

// Random GIFT questions: every kind, weights, escapes, line breaks, inline
// blanks and the characters that task text treats specially.
QString RandomGiftQuestion(QRandomGenerator& random)
{
    // The fragments include letters, blanks, a GIFT escape for each special character and "\\n",
    // and the markers task text reads specially, such as "+", "-", "=x", "10.", "[pic]", "@home"
    // and "^*^*". A no-break space, an en dash, HTML, "{x} y" and a bare "::" are also included.
    static const QStringList texts = {
        "a", "Ж", " ", "  ", "+", "-", "=x", "1", "10.", "[", "]", "@", "?", ".", "!", "\\\\",
        "\\{", "\\}", "\\~", "\\=", "\\#", "\\:", "\\n", "\u2013", "\u00A0", "&", "<b>",
        "[pic]", "@home", "{x} y", "^*^*", "::",
    };
    // Builds a run of 1 to most fragments. A text is never empty, but it may be blanks alone,
    // which the reader can refuse.
    const auto text = [&](int most) {
        QString s;
        for (int n = 1 + random.bounded(most); n > 0; --n)
            s += texts[random.bounded(int(texts.size()))];
        return s;
    };
    const auto numberText = [&] {
        // Besides plain numbers, the list holds a tolerance, a range and "x", which the reader
        // leaves out or refuses, so some questions are skipped.
        static const QStringList numbers = {"5", "05", "-3", "1e3", "2.50", ".5", "12:0", "7:2", "1..5", "x"};
        return numbers[random.bounded(int(numbers.size()))];
    };
    QString question = text(6);
    QString block;
    // Each of the five kinds is drawn with equal odds. Cases 0 to 3 write a block after the
    // question, and the last case puts the block inside the sentence.
    switch (random.bounded(5)) {
    case 0:  // multiple choice, with or without weights
        for (int n = 1 + random.bounded(6); n > 0; --n) {
            const int kind = random.bounded(4);
            // Draws 0 and 1 give "=" and "~". Draws 2 and 3 give "~" with a weight from 50, -25, 0
            // and 100, so about half the answers carry a weight.
            block += kind == 0 ? QStringLiteral("=") : kind == 1 ? QStringLiteral("~")
                   : QStringLiteral("~%%1%").arg(QStringList{"50", "-25", "0", "100"}[random.bounded(4)]);
            // About one answer in three ends its line with CR LF, so blocks spread over lines.
            block += text(3) + (random.bounded(3) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
        }
        break;
    case 1:
        block = QStringList{"T", "F", "TRUE", "FALSE"}[random.bounded(4)];
        break;
    case 2:  // short answer
        for (int n = 1 + random.bounded(3); n > 0; --n)
            block += QStringLiteral("=") + (random.bounded(4) == 0 ? QStringLiteral("%50%") : QString())
                     + text(2) + u' ';
        break;
    case 3:  // numerical
        block = QStringLiteral("#") + numberText();
        // Half the numerical blocks are replaced by two "=" answers drawn on their own, so the two
        // may repeat or include one the reader refuses.
        if (random.bounded(2) == 0)
            block = QStringLiteral("#=%1 =%2").arg(numberText(), numberText());
        break;
    default:  // an answer block inside the sentence
        // Text follows the block, so the question gets its blank in the middle of the sentence.
        return question + QStringLiteral(" {=") + text(2) + QStringLiteral(" ~") + text(2)
               + QStringLiteral("} ") + text(3);
    }
    return question + QStringLiteral(" {") + block + u'}';
}

TEST(GiftImport, RandomQuestionsReadBackAsMeant)
{
    const test::InTemporaryFolder folder;
    // The fixed seed makes every run draw the same 200 rounds, so a failing round comes back under
    // the same number.
    QRandomGenerator random(1215);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        QStringList questions;
        for (int i = 0; i < 6; ++i)
            questions.append(RandomGiftQuestion(random));
        // A blank line between questions makes each one a question of its own.
        const QString gift = questions.join(QStringLiteral("\r\n\r\n"));
        SCOPED_TRACE(gift.toStdString());
        test::Imported imported = ImportGift(gift);
        const test::WrittenTasks text = test::WriteForReadBack(imported.Tasks, imported.Findings);
        test::ExpectReadsBackAsMeant(text, folder.Path());
        // Stopping at the first failing round limits the output to that round's traces.
        if (HasFailure())
            break;
    }
}

// The first "$CATEGORY:" line names the bank, as a Moodle XML file's first category does.
TEST(GiftImport, TheFirstCategoryNamesTheBank)
{
    // The title is the last segment of the first category path, with "//" read as a literal slash,
    // and the keyword is matched in any case after leading blanks. When there is no category line
    // (a commented one or "$CATEGORY:" within a line doesn't count), or the path ends at top, the
    // file name becomes the title.
    const struct {
        const char16_t* Gift;
        const char16_t* Title;
    } cases[] = {
        {u"$CATEGORY: $course$/top/Физика/Механика\r\n\r\nQ {T}\r\n\r\n$CATEGORY: $course$/top/B\r\n\r\nR {T}",
         u"Механика"},
        {u"// $CATEGORY: commented\nQ {T}\n  $category:  top/A//B\n", u"A/B"},
        {u"Q {T}\n\nNo $CATEGORY: here {T}", u"file.gift"},
        {u"$CATEGORY: $course$/top\n\nQ {T}", u"file.gift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Gift).toStdString());
        BankSink bank;
        QList<Finding> findings;
        ReadGift(QString::fromUtf16(c.Gift), QStringLiteral("file.gift"), bank, findings);
        EXPECT_EQ(bank.Result().Title, QString::fromUtf16(c.Title));
        // Every case also has questions, so no title is checked on an empty bank.
        EXPECT_FALSE(bank.Result().Questions.isEmpty());
    }
}

TEST(GiftImport, FillsOnlyWhatAnImportedQuestionHas)
{
    const test::Imported imported =
        ImportGift(u"[html]<img src=\"a.png\">Q {=a ~b}\r\n\r\nN {#5}\r\n\r\nS {=x}");
    ASSERT_EQ(imported.Tasks.size(), 3);
    // GIFT gives no picture, items or captions, so these stay empty even where the HTML held a
    // picture.
    for (const Question& task : imported.Tasks) {
        EXPECT_TRUE(task.Image.IsNone());
        EXPECT_TRUE(task.Items.isEmpty());
        for (const InputField& field : task.Fields)
            EXPECT_FALSE(field.Caption.has_value());
    }
    for (const Finding& finding : imported.Findings)
        EXPECT_EQ(finding.Kind, FindingKind::Format);
    // The only finding is the warning about the picture in the HTML, of kind Format.
    EXPECT_EQ(imported.Findings.size(), 1);
}

// The reader decides which choice is right; the credit the file gives each
// choice stays with it, for a writer that can carry it.
TEST(GiftImport, KeepsTheCreditOfEachChoiceAsWritten)
{
    // In Q the "=" answer makes a single choice, and b keeps its 50 % as Credit though it isn't
    // right. In R two answers carry 50 %, so both are right and R becomes multiple choice.
    const test::Imported imported = ImportGift(u"Q {=a ~%50%b ~%-12.5%c ~d}\r\n\r\nR {~%50%x ~%50%y}");
    ASSERT_EQ(imported.Tasks.size(), 2);
    const QList<Choice>& q = imported.Tasks[0].Choices;
    ASSERT_EQ(q.size(), 4);
    EXPECT_EQ(imported.Tasks[0].Kind, QuestionKind::SingleChoice);
    // Answers written without a weight carry no Credit, whether "=" or "~".
    EXPECT_EQ(q[0].Credit, std::nullopt);
    EXPECT_EQ(q[1].Credit, 50.0);
    EXPECT_FALSE(q[1].Right);
    EXPECT_EQ(q[2].Credit, -12.5);
    EXPECT_EQ(q[3].Credit, std::nullopt);
    EXPECT_EQ(imported.Tasks[1].Kind, QuestionKind::MultipleChoice);
    EXPECT_EQ(imported.Tasks[1].Choices[1].Credit, 50.0);
}

TEST(GiftImport, QuotesLongAnswersShortened)
{
    // The quote keeps the answer's first 40 characters, with the raw line break read as a blank,
    // and ends in "…".
    const test::Imported imported =
        ImportGift(u"Q {=%50%An answer that runs on and on\r\nfor more than forty characters =b}");
    EXPECT_EQ(FindingsText(imported.Findings),
              QStringLiteral("1: warning: the answer \"An answer that runs on and on for more t…\" "
                             "gives partial credit (50 %): it is left out"));
}

TEST(GiftImport, ReadsNothingFromAnEmptyOrBlankFile)
{
    // An empty text, blank lines, blanks with a TAB, or only a comment and a category all read as
    // nothing, with no findings.
    for (const char16_t* text : {u"", u"\r\n\r\n", u" \t\r\n", u"// only a comment\r\n$CATEGORY: x"}) {
        const test::Imported imported = ImportGift(QString::fromUtf16(text));
        EXPECT_TRUE(imported.Tasks.isEmpty());
        EXPECT_TRUE(imported.Findings.isEmpty());
    }
}

// The sample file covers every point of the format; what it gives is listed here.
TEST(GiftImport, ReadsTheSampleFile)
{
    const QString path = test::DataPath(QStringLiteral("import/sample.gift"));
    // The sample file is decoded as UTF-8 text, with its path passed along.
    const QString text = DecodeSourceBytes(test::ReadFile(path), SourceFilter::Utf8Text, path);
    const test::Imported imported = ImportGift(text);
    // Each number is the line of the sample file where a question's text starts. The gaps hold
    // comments, blank lines and the questions skipped below.
    EXPECT_EQ(QuestionsText(imported.Tasks), QString::fromUtf8(
        "4 choice: Who is buried in Grant's tomb?\n"
        "  - Grant\n"
        "  - Jefferson\n"
        "  + no one\n"
        "7 choice: Grant is _____ in Grant's tomb.\n"
        "  - buried\n"
        "  + entombed\n"
        "  - living\n"
        "9 choice: The American holiday of Thanksgiving is celebrated on the _____ Thursday of November.\n"
        "  - second\n"
        "  - third\n"
        "  + fourth\n"
        "16 choice: Which of these are prime numbers?\n"
        "  + 2\n"
        "  + 3\n"
        "  - 4\n"
        "  - 9\n"
        "23 choice: Grant was buried in a tomb in New York City.\n"
        "  + Верно\n"
        "  - Неверно\n"
        "25 choice: The sun rises in the west.\n"
        "  - Верно\n"
        "  + Неверно\n"
        "29 input: Who is buried in Grant's tomb?\n"
        "  = no one | nobody\n"
        "31 input: Two plus _____ equals four.\n"
        "  = two | 2\n"
        "36 input: How many days are there in a week?\n"
        "  = 7\n"
        "38 input: Write one thousand as a number.\n"
        "  = 1000\n"
        "40 input: When was Ulysses S. Grant born?\n"
        "  = 1822\n"
        "44 input: What is five halves?\n"
        "  = 2.5\n"
        "59 choice: Which signs does GIFT give a meaning? ~ = # { } : \\\n"
        "  + All of them\n"
        "  - None\n"
        "64 input: First line⏎second line\n"
        "  = one⏎two\n"
        "66 choice: Столица России?\n"
        "  + Москва\n"
        "  - Казань\n"
        "69 choice: Which planet is the largest?\n"
        "  + Jupiter\n"
        "  - Mars\n"
        "75 choice: Rivers⏎Which river is the longest?\n"
        "  + Nile\n"
        "  - Danube\n"
        "80 input: **Markdown** stays *as written*\n"
        "  = yes\n"
        "82 input: <b>Plain</b> stays too\n"
        "  = yes\n"
        "84 choice: Café & \"quotes\" — ©\u00A02024\n"
        "  + a < b\n"
        "  - a > b\n"
        "86 input: Name the animal⏎in English.\n"
        "  = cat\n"
        "94 input: Does the next question still come through?\n"
        "  = yes\n"
        "97 choice: Which city is the capital of France?\n"
        "  + Paris\n"
        "  - the city of Paris\n"
        "  - London\n"
        "100 input: Name a primary colour.\n"
        "  = red\n"
        "102 input: How many legs has a spider?\n"
        "  = 8\n"
        "105 choice: Is HTML read?\n"
        "  + Верно\n"
        "  - Неверно"));
    // The findings come in the order of their lines and name what each skipped or shortened
    // question lost.
    EXPECT_EQ(FindingsText(imported.Findings), QString::fromUtf8(
        "29: warning: the answer \"no-one\" gives partial credit (50 %): it is left out\n"
        "40: warning: the answer 1822 allows a tolerance of 5: it is left out\n"
        "42: warning: the answer 3.14..3.15 is a range: it is left out\n"
        "42: warning: no answer with full credit is left: the question is skipped\n"
        "49: warning: a matching question cannot be brought along: the question is skipped\n"
        "54: warning: an essay question cannot be brought along: the question is skipped\n"
        "56: warning: a description without answers cannot be brought along: it is skipped\n"
        "69: warning: feedback cannot be brought along: it is left out\n"
        "86: warning: a picture in the HTML text cannot be brought along: it is left out\n"
        "90: error: the answer block is not closed with \"}\": the question is skipped\n"
        "92: error: \"x\" is no number: the question is skipped\n"
        "97: warning: the answer \"the city of Paris\" gives credit (50 %), but only one answer can be right: it "
        "is marked wrong\n"
        "102: warning: feedback cannot be brought along: it is left out"));
}

TEST(GiftImport, SpeaksRussianWithTheRussianTranslation)
{
    // QCoreApplication keeps a reference to argc and uses argv, so both must live as long as the
    // application, which holds the installed translation.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // The test stops here if the Russian translation cannot be installed, since every check after
    // it would fail.
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));

    // Only the message is translated. The level stays "warning", and the quoted answer text stays
    // as written.
    EXPECT_EQ(FindingsText(ImportGift(u"Q {=%25%a =b #fb}\r\n\r\nEssay {}").Findings),
              QStringLiteral("1: warning: ответ «a» даёт частичный балл (25 %): он опущен\n"
                             "1: warning: отзывы перенести нельзя: они опущены\n"
                             "3: warning: вопрос-эссе перенести нельзя: вопрос пропущен"));
    // Every message of the table has its translation.
    for (const GiftCase& c : kCases) {
        for (const Finding& finding : ImportGift(QString::fromUtf16(c.gift)).Findings) {
            SCOPED_TRACE(finding.Message.toStdString());
            // Each message must contain a lowercase Cyrillic letter, which an untranslated English
            // message lacks.
            EXPECT_TRUE(finding.Message.contains(QRegularExpression(QStringLiteral("[а-я]"))));
        }
    }
}

}  // namespace
}  // namespace quizmelt
