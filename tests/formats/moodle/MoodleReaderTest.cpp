// Reading Moodle XML question files: which questions come through, as which
// task, with which answers, and what is reported at which line; files refused
// as a whole; the bank's title from the first category.

#include "QuestionsText.h"
#include "TestSupport.h"

#include "Failure.h"
#include "MoodleMessages.h"
#include "MoodleReader.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;

// A Moodle XML file around its questions, the first of them on line 3.
QByteArray Quiz(const QByteArray& questions)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

test::Imported Read(const QByteArray& document, QString* title = nullptr)
{
    test::Imported imported;
    Bank bank = ReadMoodleXml(document, imported.Findings);
    imported.Tasks = bank.Questions;
    if (title)
        *title = bank.Title;
    return imported;
}

struct MoodleCase {
    const char* name;
    const char* questions;  // the question elements, from line 3 on
    const char* tasks;      // QuestionsText of the questions read
    const char* findings;   // FindingsText of what was reported
};

const MoodleCase kCases[] = {
    // Choices
    {"single choice: the first full-credit answer is right, other credit is lost with a warning",
     "<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Столица <b>Франции</b>?</p>]]>"
     "</text></questiontext><single>true</single>\n"
     "<answer fraction=\"100\" format=\"html\"><text>Париж</text></answer>"
     "<answer fraction=\"50\" format=\"html\"><text>город Париж</text></answer>"
     "<answer fraction=\"100\" format=\"html\"><text>Paris</text></answer>"
     "<answer fraction=\"0\" format=\"html\"><text>Лондон</text></answer></question>\n",
     "3 choice: Столица Франции?\n  + Париж\n  - город Париж\n  - Paris\n  - Лондон",
     "3: warning: the answer \"город Париж\" gives credit (50 %), but only one answer can be right: it is marked wrong\n"
     "3: warning: the answer \"Paris\" gives credit (100 %), but only one answer can be right: it is marked wrong"},
    {"without single, one answer is picked",
     "<question type=\"multichoice\"><questiontext><text>Q</text></questiontext>"
     "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer></question>\n",
     "3 choice: Q\n  + a\n  - b", ""},
    {"multiple choice: every answer with positive credit is right",
     "<question type=\"multichoice\"><questiontext format=\"html\"><text>Простые числа?</text></questiontext>"
     "<single>false</single><answer fraction=\"50\"><text>2</text></answer>"
     "<answer fraction=\"50\"><text>3</text></answer><answer fraction=\"-100\"><text>4</text></answer></question>\n",
     "3 choice: Простые числа?\n  + 2\n  + 3\n  - 4", ""},
    {"multiple choice without an answer with credit",
     "<question type=\"multichoice\"><questiontext><text>Q</text></questiontext><single>0</single>"
     "<answer fraction=\"0\"><text>a</text></answer><answer fraction=\"-50\"><text>b</text></answer></question>\n",
     "3 choice: Q\n  - a\n  - b", "3: warning: no answer is right: the choice question has no right answer"},
    {"HTML answers become plain text; empty answers are left out as Moodle leaves them",
     "<question type=\"multichoice\"><questiontext format=\"html\"><text>&lt;p&gt;A&amp;amp;B&lt;br&gt;C&lt;/p&gt;"
     "</text></questiontext><answer fraction=\"100\" format=\"html\"><text>&lt;i&gt;x&lt;/i&gt; &amp;lt; y</text>"
     "</answer><answer fraction=\"0\"><text><![CDATA[<p> </p>]]></text></answer>"
     "<answer fraction=\"0\" format=\"plain_text\"><text>a &lt;b&gt;</text></answer></question>\n",
     "3 choice: A&B⏎C\n  + x < y\n  - a <b>", ""},
    {"plain text stays as it is, a CR that a reference gives a line break",
     "<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>a &lt;b&gt;&#13;&#10;c&#13;d</text>"
     "</questiontext><answer fraction=\"100\"><text>x</text></answer><answer><text>y</text></answer></question>\n",
     "3 choice: a <b>⏎c⏎d\n  + x\n  - y", ""},
    {"true/false", 
     "<question type=\"truefalse\"><questiontext><text>Земля круглая?</text></questiontext>"
     "<answer fraction=\"0\"><text>true</text></answer><answer fraction=\"100\"><text>false</text></answer></question>\n",
     "3 choice: Земля круглая?\n  - Верно\n  + Неверно", ""},
    // Input fields
    {"short answer: one field with every full-credit answer, partial credit reported",
     "<question type=\"shortanswer\"><questiontext><text>Столица России?</text></questiontext><usecase>0</usecase>"
     "<answer fraction=\"100\"><text>Москва</text></answer><answer fraction=\"100\"><text>москва</text></answer>"
     "<answer fraction=\"50\"><text>Moscow</text></answer><answer fraction=\"0\"><text>*</text></answer>"
     "<answer fraction=\"100\"><text>a\\*b</text></answer></question>\n",
     "3 input: Столица России?\n  = Москва | москва | a*b",
     "3: warning: the answer \"Moscow\" gives partial credit (50 %): it is left out"},
    {"numerical: exact numbers in their shortest spelling, a tolerance left out",
     "<question type=\"numerical\"><questiontext><text>2+3?</text></questiontext>"
     "<answer fraction=\"100\"><text>5</text><tolerance>0</tolerance></answer>"
     "<answer fraction=\"100\"><text>5.0</text><tolerance>0</tolerance></answer>"
     "<answer fraction=\"100\"><text>5.5</text><tolerance>0.5</tolerance></answer>"
     "<answer fraction=\"100\"><text>пять</text></answer></question>\n",
     "3 input: 2+3?\n  = 5",
     "3: warning: the answer 5.5 allows a tolerance of 0.5: it is left out\n"
     "3: warning: the answer \"пять\" is no number: it is left out"},
    {"numerical without a full-credit answer is skipped",
     "<question type=\"numerical\"><questiontext><text>Q</text></questiontext>"
     "<answer fraction=\"100\"><text>1</text><tolerance>1</tolerance></answer></question>\n",
     "",
     "3: warning: the answer 1 allows a tolerance of 1: it is left out\n"
     "3: warning: no answer with full credit is left: the question is skipped"},
    // Order
    {"ordering: items in document order get their places",
     "<question type=\"ordering\"><questiontext><text>По порядку</text></questiontext>"
     "<layouttype>VERTICAL</layouttype><selecttype>ALL</selecttype><selectcount>0</selectcount>"
     "<answer fraction=\"1\"><text>один</text></answer><answer fraction=\"2\"><text>два</text></answer>"
     "<answer fraction=\"3\"><text>три</text></answer></question>\n",
     "3 order: По порядку\n  1 один\n  2 два\n  3 три", ""},
    {"ordering that shows only some items",
     "<question type=\"ordering\"><questiontext><text>Q</text></questiontext>"
     "<selecttype>RANDOM</selecttype><selectcount>2</selectcount>"
     "<answer><text>a</text></answer><answer><text>b</text></answer><answer><text>c</text></answer></question>\n",
     "3 order: Q\n  1 a\n  2 b\n  3 c",
     "3: warning: Moodle shows 2 of the 3 items of this ordering question: all of them are brought along"},
    {"ordering with more than ten items",
     "<question type=\"ordering\"><questiontext><text>Q</text></questiontext>"
     "<answer><text>1</text></answer><answer><text>2</text></answer><answer><text>3</text></answer>"
     "<answer><text>4</text></answer><answer><text>5</text></answer><answer><text>6</text></answer>"
     "<answer><text>7</text></answer><answer><text>8</text></answer><answer><text>9</text></answer>"
     "<answer><text>10</text></answer><answer><text>11</text></answer></question>\n",
     "3 order: Q\n  1 1\n  2 2\n  3 3\n  4 4\n  5 5\n  6 6\n  7 7\n  8 8\n  9 9\n  10 10\n  11 11",
     "3: warning: the ordering question has 11 items: a test document holds the first ten"},
    // Cloze
    {"cloze inside a sentence: each blank a field, \"_____\" in its place",
     "<question type=\"multianswer\"><questiontext format=\"html\"><text><![CDATA[<p>Столица Франции — "
     "{1:SHORTANSWER:=Париж~%50%Paris}, 2+2 = {2:NM:=4:0~=4.0}, {1:SA:=a\\}b\\~c~*#нет}.</p>]]></text>"
     "</questiontext></question>\n",
     "3 input: Столица Франции — _____, 2+2 = _____, _____.\n  = Париж\n  = 4\n  = a}b~c",
     "3: warning: the answer \"Paris\" gives partial credit (50 %): it is left out\n"
     "3: warning: feedback cannot be brought along: it is left out"},
    {"cloze whose blanks end lines after the text: the text before each is its caption",
     "<question type=\"multianswer\"><questiontext format=\"html\"><text><![CDATA[Заполните:<br>"
     "Столица {1:SHORTANSWER:=Париж~=Paris}<br>{1:NUMERICAL:=4}]]></text></questiontext></question>\n",
     "3 input: Заполните:\n  = {Столица} Париж | Paris\n  = 4", ""},
    {"cloze with a choice blank is skipped",
     "<question type=\"multianswer\"><questiontext><text>A {1:MULTICHOICE:=a~b} B {1:SA:=c}</text>"
     "</questiontext></question>\n",
     "", "3: warning: a blank of type \"MULTICHOICE\" is neither short answer nor numerical: the question is skipped"},
    {"a brace that begins no blank stands for itself",
     "<question type=\"multianswer\"><questiontext><text>{x} и {1:XY} {1:SA:=c}</text></questiontext></question>\n",
     "3 input: {x} и {1:XY} _____\n  = c", ""},
    // What is left out
    {"other types are skipped with their name; categories are no questions",
     "<question type=\"category\"><category><text>$course$/top/A</text></category></question>\n"
     "<question type=\"essay\"><questiontext><text>E</text></questiontext></question>\n"
     "<question type=\"matching\"><questiontext><text>M</text></questiontext></question>\n"
     "<question type=\"description\"><questiontext><text>D</text></questiontext></question>\n"
     "<question><questiontext><text>N</text></questiontext></question>\n",
     "",
     "4: warning: a question of type \"essay\" cannot be brought along: it is skipped\n"
     "5: warning: a question of type \"matching\" cannot be brought along: it is skipped\n"
     "6: warning: a question of type \"description\" cannot be brought along: it is skipped\n"
     "7: warning: a question of type \"\" cannot be brought along: it is skipped"},
    {"feedback, hints and tags: one warning each; a penalty alone none",
     "<question type=\"truefalse\">\n<questiontext><text>Q</text></questiontext>\n"
     "<generalfeedback format=\"html\"><text>&lt;p&gt;Потому что&lt;/p&gt;</text></generalfeedback>\n"
     "<penalty>0.3333333</penalty>\n"
     "<answer fraction=\"100\"><text>true</text><feedback><text>да</text></feedback></answer>\n"
     "<answer fraction=\"0\"><text>false</text><feedback><text></text></feedback></answer>\n"
     "<hint format=\"html\"><text>подумайте</text></hint>\n"
     "<tags><tag><text>физика</text></tag></tags>\n</question>\n"
     "<question type=\"shortanswer\"><questiontext><text>R</text></questiontext>"
     "<generalfeedback><text>&lt;p&gt;&lt;/p&gt;</text></generalfeedback><penalty>0.1</penalty>"
     "<answer fraction=\"100\"><text>r</text></answer><hint><text></text></hint><tags></tags></question>\n",
     "3 choice: Q\n  + Верно\n  - Неверно\n12 input: R\n  = r",
     "3: warning: feedback cannot be brought along: it is left out\n"
     "3: warning: hints and the penalty for another try cannot be brought along: they are left out\n"
     "3: warning: tags cannot be brought along: they are left out"},
    {"pictures beyond the question text's first",
     "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[Q <img src=\"http://x/a.png\">]]>"
     "</text></questiontext><answer fraction=\"100\" format=\"html\"><text>r</text></answer></question>\n"
     "<question type=\"multichoice\"><questiontext><text>Q</text></questiontext>"
     "<answer fraction=\"100\" format=\"html\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/b.png\"> b]]></text>"
     "</answer><answer fraction=\"0\"><text>c</text></answer></question>\n",
     "3 input: Q\n  = r\n4 choice: Q\n  + b\n  - c",
     "3: warning: pictures other than the first of the question text cannot be brought along: they are left out\n"
     "4: warning: pictures other than the first of the question text cannot be brought along: they are left out"},
    {"no question text, no answers",
     "<question type=\"multichoice\"><questiontext><text><![CDATA[<p> </p>]]></text></questiontext>"
     "<answer fraction=\"100\"><text>a</text></answer></question>\n"
     "<question type=\"ordering\"><questiontext><text>Q</text></questiontext></question>\n",
     "", "3: error: no question text: the question is skipped\n4: error: no answers: the question is skipped"},
};

TEST(MoodleReader, ReadsEveryCase)
{
    for (const MoodleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        test::Imported imported;
        try {
            imported = Read(Quiz(c.questions));
        } catch (const Failure& failure) {
            ADD_FAILURE() << failure.Message().toStdString();
        }
        EXPECT_EQ(QuestionsText(imported.Tasks), QString::fromUtf8(c.tasks));
        EXPECT_EQ(FindingsText(imported.Findings), QString::fromUtf8(c.findings));
    }
}

TEST(MoodleReader, TheFirstPictureOfTheQuestionTextComesWithItsBytes)
{
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');
    QByteArray wrapped;
    const QByteArray base64 = png.toBase64();
    for (qsizetype i = 0; i < base64.size(); i += 20)
        wrapped += "\n  " + base64.mid(i, 20);
    const QByteArray document = Quiz(
        "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[<p>Что это?</p>"
        "<img src=\"@@PLUGINFILE@@/%D0%B7%20a.png\" alt=\"\">]]></text>"
        "<file name=\"other.png\" path=\"/\" encoding=\"base64\">iVB*</file>"
        "<file name=\"з a.png\" path=\"/\" encoding=\"base64\">" + wrapped + "</file></questiontext>"
        "<answer fraction=\"100\"><text>x</text></answer></question>\n"
        "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/a.png\">"
        "Q]]></text><file name=\"a.png\" encoding=\"base64\">iVBORw0KGgo</file></questiontext>"
        "<answer fraction=\"100\"><text>x</text></answer></question>\n"
        "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/b.png\">"
        "Q]]></text></questiontext><answer fraction=\"100\"><text>x</text></answer></question>\n"
        "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/c.png\">"
        "Q]]></text><file name=\"c.png\" encoding=\"base64\">YWJj</file></questiontext>"
        "<answer fraction=\"100\"><text>x</text></answer></question>\n");
    const test::Imported imported = Read(document);
    ASSERT_EQ(imported.Tasks.size(), 4);
    EXPECT_EQ(imported.Tasks[0].Text, QStringLiteral("Что это?"));
    EXPECT_EQ(imported.Tasks[0].Image.Bytes, png);
    EXPECT_EQ(imported.Tasks[0].Image.Name, QStringLiteral("1.png"));
    for (qsizetype i = 1; i < 4; ++i)
        EXPECT_TRUE(imported.Tasks[i].Image.IsNone()) << i;
    EXPECT_EQ(FindingsText(imported.Findings).toStdString(),
              "8: error: the picture \"a.png\" is not valid base64: it is left out\n"
              "9: warning: the picture \"b.png\" of the question text is not in the file: it is left out\n"
              "10: warning: the picture \"c.png\" begins like no known kind of picture file: it is left out");
}

TEST(MoodleReader, TheTitleIsTheFirstCategoryOfTheBanksOwn)
{
    const QByteArray question = "<question type=\"truefalse\"><questiontext><text>Q</text></questiontext>"
                                "<answer fraction=\"100\"><text>true</text></answer></question>\n";
    const struct {
        QByteArray Before;
        const char* Title;
    } cases[] = {
        {"<question type=\"category\"><category><text>$course$/top/Физика/Механика</text></category></question>\n",
         "Механика"},
        {"<question type=\"category\"><category><text>$course$/top</text></category></question>\n"
         "<question type=\"category\"><category><text>$course$/top/Default for 9А</text></category></question>\n",
         "Default for 9А"},
        {"<question type=\"category\"><category><text>$system$/top/A//B/</text></category></question>\n", "A/B"},
        {"<question type=\"category\"><category><text>$course$/top</text></category></question>\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        QString title = QStringLiteral("unset");
        const test::Imported imported = Read(Quiz(c.Before + question), &title);
        EXPECT_EQ(imported.Tasks.size(), 1);
        EXPECT_EQ(title, QString::fromUtf8(c.Title));
    }
}

TEST(MoodleReader, RefusesWhatNoMoodleFileHolds)
{
    const struct {
        const char* Name;
        QByteArray Document;
        const char* Refusal;
    } cases[] = {
        {"another root", "<?xml version=\"1.0\"?>\n<Examora/>\n",
         "The document is no Moodle XML file: its root element is \"Examora\""},
        {"entities", "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY a \"aaaa\">\n]>\n<quiz>&a;</quiz>\n",
         "The Moodle XML file declares entities (line 2)"},
        {"an undeclared entity", "<?xml version=\"1.0\"?>\n<quiz>\n&nbsp;</quiz>\n",
         "The Moodle XML file is not well-formed XML: line 3"},
        {"many attributes", "<?xml version=\"1.0\"?>\n<quiz>\n<question " + [] {
             QByteArray attributes;
             for (int i = 0; i < 65; ++i)
                 attributes += "a" + QByteArray::number(i) + "=\"1\" ";
             return attributes;
         }() + "/></quiz>\n",
         "The Moodle XML file is not read: the tag on line 3 has more than 64 attributes"},
        {"a long tag", "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"" + QByteArray(1 << 20, 'x') + "\"/></quiz>\n",
         "The Moodle XML file is too large to read: from line 3 on"},
        {"not XML", "Which planet?\nA) Mars\n", "The Moodle XML file is not well-formed XML: line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Read(c.Document);
            ADD_FAILURE() << "read";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.Message().startsWith(QString::fromUtf8(c.Refusal))) << failure.Message().toStdString();
        }
    }
}

TEST(MoodleReader, EveryMessageHasItsRussianTranslation)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian, QLocale::Russia)));
    const QRegularExpression russian(QStringLiteral("[а-я]"));
    const QByteArray everything = Quiz(
        "<question type=\"essay\"/>\n<question type=\"multichoice\"><questiontext><text>Q</text></questiontext>"
        "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"50\"><text>b</text></answer></question>\n");
    const test::Imported imported = Read(everything);
    for (const Finding& finding : imported.Findings) {
        SCOPED_TRACE(finding.Message.toStdString());
        EXPECT_TRUE(finding.Message.contains(russian));
    }
    EXPECT_EQ(imported.Findings.size(), 2);
    for (int which = 0; which <= int(MoodleFinding::PictureNotPicture); ++which) {
        const QString message = MakeMoodleFinding(1, MoodleFinding(which), {QStringLiteral("1")}).Message;
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(message.contains(russian));
    }
    for (int which = 0; which <= int(FeedRefusal::Unreadable); ++which) {
        const QString message = MoodleFeedRefusalMessage(FeedRefusal(which), {QStringLiteral("1")});
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(message.contains(russian));
    }
    EXPECT_TRUE(MoodleRefusalMessage(MoodleRefusal::UndeclaredEntity, {QStringLiteral("&a;"), QStringLiteral("1")})
                    .contains(russian));
    try {
        Read("<x/>");
        ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.Message().contains(russian)) << failure.Message().toStdString();
    }
}

}  // namespace
}  // namespace quizmelt
