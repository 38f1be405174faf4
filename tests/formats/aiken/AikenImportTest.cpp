// Reading Aiken question files: questions, answers lettered in the Latin or the
// Cyrillic alphabet, the ANSWER line, and what is reported at which line.

#include "QuestionsText.h"
#include "ReadBack.h"
#include "TestSupport.h"

#include "AikenImport.h"
#include "SourceDecoding.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FindingsText;
using test::QuestionsText;

// Tests reading Aiken text through ImportAiken, which gives ReadAiken an empty path and collects
// the questions and findings it reports. A table of cases pairs Aiken text with the expected
// questions and findings, both rendered as text. Each case is checked two ways: compared directly,
// and written back for reading so its meaning can be checked again. Separate tests cover empty and
// blank files, a sample file that mixes good and broken questions, and findings in Russian. That
// last test must build a QCoreApplication before it installs the translation.
test::Imported ImportAiken(QStringView text)
{
    return test::ReadAll([&](QuestionSink& sink, QList<Finding>& findings) { ReadAiken(text, QString(), sink, findings); });
}

// In the tasks text each question starts with the line it begins on and its kind, and a line break
// inside question text shows as ⏎, as in "Line one⏎  line  two".
struct AikenCase {
    const char* name;
    const char16_t* aiken;
    const char* tasks;     // TasksText of the questions read
    const char* findings;  // FindingsText of what was reported
};

const AikenCase kCases[] = {
    // Answer lines
    {"Latin letters with full stops", u"What is 2 + 2?\r\nA. 3\r\nB. 4\r\nC. 5\r\nANSWER: B",
     "1 choice: What is 2 + 2?\n  - 3\n  + 4\n  - 5", ""},
    {"Latin letters with brackets", u"Q\r\nA) x\r\nB) y\r\nANSWER: A", "1 choice: Q\n  + x\n  - y", ""},
    {"Cyrillic letters", u"Столица России?\r\nА) Москва\r\nБ) Казань\r\nВ) Тверь\r\nANSWER: А",
     "1 choice: Столица России?\n  + Москва\n  - Казань\n  - Тверь", ""},
    {"Cyrillic letters run without Ё and Й",
     u"Q\r\nА. 1\r\nБ. 2\r\nВ. 3\r\nГ. 4\r\nД. 5\r\nЕ. 6\r\nЖ. 7\r\nЗ. 8\r\nИ. 9\r\nК. 10\r\nANSWER: К",
     "1 choice: Q\n  - 1\n  - 2\n  - 3\n  - 4\n  - 5\n  - 6\n  - 7\n  - 8\n  - 9\n  + 10", ""},
    {"blanks around answer lines and tabs after the letter",
     u"Q\r\n  A.\tone  \r\n\tB)  two words \r\nANSWER: B", "1 choice: Q\n  - one\n  + two words", ""},
    {"a question over several lines keeps its blanks",
     u"Line one\r\n  line  two\r\nA. x\r\nB. y\r\nANSWER: A", "1 choice: Line one⏎  line  two\n  + x\n  - y",
     ""},
    {"the first line is question text even when it looks like an answer",
     u"A. Lincoln was a president?\r\nA. yes\r\nB. no\r\nANSWER: A",
     "1 choice: A. Lincoln was a president?\n  + yes\n  - no", ""},
    {"after a Latin letter the text may follow at once",
     u"Q\r\nA)text\r\nB.other\r\nC) third\r\nANSWER: B", "1 choice: Q\n  - text\n  + other\n  - third", ""},
    {"so a line of Latin initials is an answer", u"Who wrote it?\r\nA.S. Pushkin\r\nB. Lermontov\r\nANSWER: A",
     "1 choice: Who wrote it?\n  + S. Pushkin\n  - Lermontov", ""},
    {"after a Cyrillic letter a blank must follow: initials are question text",
     u"Кто написал?\r\nА.С. Пушкин или\r\nА. Лермонтов\r\nБ. Пушкин\r\nANSWER: Б",
     "1 choice: Кто написал?⏎А.С. Пушкин или\n  - Лермонтов\n  + Пушкин", ""},
    {"a Cyrillic letter and text at once", u"Q\r\nА)один\r\nА) x\r\nБ) y\r\nANSWER: Б",
     "1 choice: Q⏎А)один\n  - x\n  + y", ""},
    {"lower-case letters do not letter answers", u"Q\r\na) x\r\nb) y\r\nANSWER: A", "",
     "1: error: no answer lines: the question is skipped"},

    // The ANSWER letter
    {"ANSWER with blanks around the colon", u"Q\r\nA. x\r\nB. y\r\n  ANSWER :  B  ",
     "1 choice: Q\n  - x\n  + y", ""},
    {"a Latin look-alike names a Cyrillic answer",
     u"Q\r\nА. 1\r\nБ. 2\r\nВ. 3\r\nГ. 4\r\nANSWER: B", "1 choice: Q\n  - 1\n  - 2\n  + 3\n  - 4", ""},
    {"a Cyrillic look-alike names a Latin answer",
     u"Q\r\nA. 1\r\nB. 2\r\nC. 3\r\nD. 4\r\nE. 5\r\nANSWER: С\r\n\r\nR\r\nA. 1\r\nB. 2\r\nC. 3\r\nD. 4\r\nE. 5\r\nANSWER: Е",
     "1 choice: Q\n  - 1\n  - 2\n  + 3\n  - 4\n  - 5\n9 choice: R\n  - 1\n  - 2\n  - 3\n  - 4\n  + 5", ""},
    {"Latin A and Cyrillic А both name the first answer",
     u"Q\r\nA. 1\r\nB. 2\r\nANSWER: А\r\n\r\nR\r\nА. 1\r\nБ. 2\r\nANSWER: A",
     "1 choice: Q\n  + 1\n  - 2\n6 choice: R\n  + 1\n  - 2", ""},
    {"a Latin A typed before Cyrillic letters", u"Q\r\nA. x\r\nБ. y\r\nВ. z\r\nANSWER: Б",
     "1 choice: Q\n  - x\n  + y\n  - z", ""},
    {"Cyrillic look-alikes among Latin letters", u"Q\r\nA. x\r\nВ. y\r\nС. z\r\nANSWER: C",
     "1 choice: Q\n  - x\n  - y\n  + z", ""},
    {"a letter of the other alphabet without a look-alike",
     u"Q\r\nA. x\r\nB. y\r\nANSWER: Б\r\n\r\nR\r\nА. x\r\nБ. y\r\nANSWER: D", "",
     "1: error: the ANSWER letter \"Б\" names none of the answers: the question is skipped\n"
     "6: error: the ANSWER letter \"D\" names none of the answers: the question is skipped"},
    {"a letter beyond the answers", u"Q\r\nA. x\r\nB. y\r\nANSWER: E", "",
     "1: error: the ANSWER letter \"E\" names none of the answers: the question is skipped"},
    {"no single letter after ANSWER", u"Q\r\nA. x\r\nANSWER: AB\r\n\r\nR\r\nA. x\r\nANSWER:\r\n\r\n"
                                      u"S\r\nA. x\r\nANSWER: a",
     "",
     "1: error: the ANSWER line gives no single letter: the question is skipped\n"
     "5: error: the ANSWER line gives no single letter: the question is skipped\n"
     "9: error: the ANSWER line gives no single letter: the question is skipped"},

    // Broken questions
    {"no ANSWER line before a blank line; the next question is read",
     u"Q1\r\nA. a\r\nB. b\r\n\r\nQ2\r\nA. c\r\nB. d\r\nANSWER: A", "5 choice: Q2\n  + c\n  - d",
     "1: error: no ANSWER line: the question is skipped"},
    {"no ANSWER line before the next question's text", u"Q1\r\nA. a\r\nQ2\r\nA. c\r\nB. d\r\nANSWER: A",
     "3 choice: Q2\n  + c\n  - d", "1: error: no ANSWER line: the question is skipped"},
    {"no ANSWER line at the end of the file", u"Q\r\nA. a\r\nB. b", "",
     "1: error: no ANSWER line: the question is skipped"},
    {"a letter left out", u"Q\r\nA. a\r\nC. c\r\nANSWER: A", "",
     "1: error: the answer letter \"C\" on line 3 is out of order: the question is skipped"},
    {"a first letter other than A", u"Question\r\ntext\r\nB. b\r\nC. c\r\nANSWER: B", "",
     "1: error: the answer letter \"B\" on line 3 is out of order: the question is skipped"},
    {"Й has no place among the letters", u"Q\r\nА. 1\r\nБ. 2\r\nВ. 3\r\nГ. 4\r\nД. 5\r\nЕ. 6\r\n"
                                          u"Ж. 7\r\nЗ. 8\r\nИ. 9\r\nЙ. 10\r\nANSWER: А",
     "", "1: error: the answer letter \"Й\" on line 11 is out of order: the question is skipped"},
    {"letters repeated", u"Q\r\nA. a\r\nB. b\r\nB. c\r\nANSWER: A", "",
     "1: error: the answer letter \"B\" on line 4 is out of order: the question is skipped"},
    {"an answer without text", u"Q\r\nA.\r\nB. b\r\nANSWER: B", "",
     "1: error: the answer on line 2 has no text: the question is skipped"},
    {"an ANSWER line and no answers", u"Q\r\nANSWER: A", "",
     "1: error: no answer lines: the question is skipped"},
    {"an ANSWER line without a question", u"ANSWER: A\r\n\r\nQ\r\nA. x\r\nB. y\r\nANSWER: A",
     "3 choice: Q\n  + x\n  - y", "1: error: an ANSWER line without a question: it is skipped"},
    {"one answer is too few", u"Q\r\nA. x\r\nANSWER: A\r\n\r\nR\r\nА) да\r\nANSWER: А\r\n\r\nS\r\nA. x\r\nB. y\r\nANSWER: B",
     "9 choice: S\n  - x\n  + y",
     "1: error: a question needs at least two answers\n"
     "5: error: a question needs at least two answers"},

    // Lines
    {"questions need no blank line between them",
     u"Q1\r\nA. a\r\nB. z\r\nANSWER: A\r\nQ2\r\nA. b\r\nB. c\r\nANSWER: B",
     "1 choice: Q1\n  + a\n  - z\n5 choice: Q2\n  - b\n  + c", ""},
    {"lone CR and lone LF end lines", u"Q1\nA. a\nB. z\nANSWER: A\n\nQ2\rA. b\rB. z\rANSWER: A",
     "1 choice: Q1\n  + a\n  - z\n6 choice: Q2\n  + b\n  - z", ""},
    {"a line of blanks and control characters separates questions",
     u"Q1\r\nA. a\r\n \t\x01\r\nQ2\r\nA. b\r\nB. z\r\nANSWER: A", "4 choice: Q2\n  + b\n  - z",
     "1: error: no ANSWER line: the question is skipped"},
};

// SCOPED_TRACE puts the case name on any failure, because one test runs the whole table.
TEST(AikenImport, ReadsEveryCase)
{
    for (const AikenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The char16_t literal is taken as UTF-16, so the Cyrillic letters reach the reader
        // unchanged.
        const test::Imported imported = ImportAiken(QString::fromUtf16(c.aiken));
        EXPECT_EQ(QuestionsText(imported.Tasks), QString::fromUtf8(c.tasks));
        EXPECT_EQ(FindingsText(imported.Findings), QString::fromUtf8(c.findings));
        // Every finding of every case must be of the Format kind, including the skipped-question
        // errors.
        for (const Finding& finding : imported.Findings)
            EXPECT_EQ(finding.Kind, FindingKind::Format);
    }
}

// Each case's questions are written together with what was reported about them, then read back and
// checked against what they were meant to be. All cases share one temporary folder.
TEST(AikenImport, EveryCaseReadsBackAsMeant)
{
    const test::InTemporaryFolder folder;
    for (const AikenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        test::Imported imported = ImportAiken(QString::fromUtf16(c.aiken));
        const test::WrittenTasks text = test::WriteForReadBack(imported.Tasks, imported.Findings);
        test::ExpectReadsBackAsMeant(text, folder.Path());
    }
}

// An empty file, one of bare line breaks, and one of blanks and tabs give no questions and also no
// finding. This differs from a lone question line, which is reported as having no answer lines.
TEST(AikenImport, ReadsNothingFromAnEmptyOrBlankFile)
{
    for (const char16_t* text : {u"", u"\r\n\r\n", u" \t\r\n\r\n"}) {
        const test::Imported imported = ImportAiken(QString::fromUtf16(text));
        EXPECT_TRUE(imported.Tasks.isEmpty());
        EXPECT_TRUE(imported.Findings.isEmpty());
    }
}

// The sample file covers every point of the format; what it gives is listed here.
TEST(AikenImport, ReadsTheSampleFile)
{
    const QString path = test::DataPath(QStringLiteral("import/sample.aiken.txt"));
    // The sample is decoded as UTF-8 text before reading, as a real import would decode it.
    const QString text = DecodeSourceBytes(test::ReadFile(path), SourceFilter::Utf8Text, path);
    const test::Imported imported = ImportAiken(text);
    // The leading numbers are the lines where the questions begin in the sample file. The gap
    // between 37 and 61 holds the four skipped questions listed in the findings below.
    EXPECT_EQ(QuestionsText(imported.Tasks), QString::fromUtf8(
        "1 choice: What is the capital of France?\n"
        "  - Berlin\n"
        "  + Paris\n"
        "  - Madrid\n"
        "7 choice: Which of these is a prime number?\n"
        "  - 4\n"
        "  - 6\n"
        "  + 7\n"
        "  - 9\n"
        "14 choice: Какая река самая длинная в Европе?\n"
        "  - Дунай\n"
        "  + Волга\n"
        "  - Днепр\n"
        "20 choice: Сколько дней в високосном году?\n"
        "  - 364\n"
        "  - 365\n"
        "  + 366\n"
        "26 choice: Which gas do plants take in?\n"
        "  - Oxygen\n"
        "  - Nitrogen\n"
        "  + Carbon dioxide\n"
        "32 choice: A question may run over⏎two lines or more.\n"
        "  + Yes\n"
        "  - No\n"
        "37 choice: Questions need no blank line between them.\n"
        "  + True\n"
        "  - False\n"
        "61 choice: The last question is read as well.\n"
        "  + Yes\n"
        "  - No"));
    // Each finding gives the line where the question begins. An out-of-order letter also names its
    // own line, which here is 48 for a question that starts on 46.
    EXPECT_EQ(FindingsText(imported.Findings), QString::fromUtf8(
        "42: error: no ANSWER line: the question is skipped\n"
        "46: error: the answer letter \"C\" on line 48 is out of order: the question is skipped\n"
        "51: error: the ANSWER letter \"D\" names none of the answers: the question is skipped\n"
        "56: error: the ANSWER letter \"D\" names none of the answers: the question is skipped"));
}

TEST(AikenImport, SpeaksRussianWithTheRussianTranslation)
{
    // QCoreApplication keeps a reference to argc and to argv, so both must stay alive while the
    // application object exists. The application must exist before InstallTranslation is called.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // ASSERT stops the test if no Russian translation is installed, since every check below
    // compares Russian text.
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));

    EXPECT_EQ(FindingsText(ImportAiken(u"Q\r\nА. x\r\nГ. y\r\nANSWER: А\r\n\r\nR\r\nA. x").Findings),
              QStringLiteral("1: error: буква ответа «Г» в строке 3 стоит не по порядку: вопрос пропущен\n"
                             "6: error: нет строки ANSWER: вопрос пропущен"));
    // Every message of the table has its translation.
    for (const AikenCase& c : kCases) {
        // Every finding of every table case must hold a lower-case Cyrillic letter, which is taken
        // as the sign that its message was translated.
        for (const Finding& finding : ImportAiken(QString::fromUtf16(c.aiken)).Findings) {
            SCOPED_TRACE(finding.Message.toStdString());
            EXPECT_TRUE(finding.Message.contains(QRegularExpression(QStringLiteral("[а-я]"))));
        }
    }
}

}  // namespace
}  // namespace quizmelt
