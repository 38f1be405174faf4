// The converter writing Moodle XML, GIFT and Aiken: the golden bank in each,
// what a format cannot carry reported at the question's line (and listed by
// --check --to without a file), and files it never replaces unasked.

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ProcessResult;

ProcessResult Convert(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"))
{
    return test::RunConverter(arguments, locale);
}

class ConverterWrite : public testing::Test {
protected:
    test::InTemporaryFolder folder;
    QString Path(const char* name) const { return folder.Path(QString::fromUtf8(name)); }

    void SetUp() override
    {
        for (const char* name : {"bank.txt", "pic.png"})
            QFile::copy(Golden(name), Path(name));
    }

    static QString Golden(const char* name)
    {
        return test::DataPath(QStringLiteral("writers/") + QString::fromUtf8(name));
    }
};

struct GoldenCase {
    const char* to;
    const char* written;  // the file written beside bank.txt
    const char* golden;
    const char* findings;  // the writer's findings among the converter's
};

TEST_F(ConverterWrite, WritesTheGoldenBankInEachFormatAndReportsWhatItLeavesOut)
{
    const GoldenCase cases[] = {
        {"moodle", "bank.xml", "bank.moodle.xml",
         "bank.txt:39: warning: the places of the variants are missing or repeat: the variants are written in the "
         "order given, which Moodle takes for the right one\n"},
        {"gift", "bank.gift", "bank.gift",
         "bank.txt:12: warning: GIFT cannot carry an order question: it is left out\n"
         "bank.txt:17: warning: GIFT cannot carry several input fields: the question is left out\n"
         "bank.txt:28: warning: GIFT cannot carry the picture: it is left out\n"
         "bank.txt:39: warning: GIFT cannot carry an order question: it is left out\n"},
        {"aiken", "bank.aiken", "bank.aiken.txt",
         "bank.txt:6: warning: Aiken cannot carry a multiple choice question: it is left out\n"
         "bank.txt:12: warning: Aiken cannot carry an order question: it is left out\n"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.to);
        QStringList arguments{QStringLiteral("--to"), QString::fromUtf8(c.to), QStringLiteral("bank.txt")};
        if (QByteArray(c.to) == "aiken")  // bank.txt is the input's own name
            arguments += {QStringLiteral("-o"), QStringLiteral("bank.aiken")};
        const ProcessResult run = Convert(arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(test::ReadFile(Path(c.written)).toStdString(), test::ReadFile(Golden(c.golden)).toStdString());
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.findings))) << run.err.toStdString();

        // --check --to lists the same findings, without writing.
        QFile::remove(Path(c.written));
        const ProcessResult check = Convert({QStringLiteral("--check"), QStringLiteral("--to"),
                                             QString::fromUtf8(c.to), QStringLiteral("bank.txt")});
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.out, run.err);
        EXPECT_FALSE(QFile::exists(Path(c.written)));
    }
}

TEST_F(ConverterWrite, AQuestionThatLosesNothingIsNeverReported)
{
    test::WriteFile(Path("clean.txt"), "Which planet is red?\r\n- Venus\r\n+ Mars\r\n");
    for (const char* to : {"moodle", "gift", "aiken"}) {
        SCOPED_TRACE(to);
        const ProcessResult check =
            Convert({QStringLiteral("--check"), QStringLiteral("--to"), QString::fromUtf8(to), QStringLiteral("clean.txt")});
        EXPECT_EQ(check.status, 0);
        EXPECT_EQ(check.out, QString());
    }
}

TEST_F(ConverterWrite, ReplacesOnlyWhatONamesAndNeverItsInput)
{
    test::WriteFile(Path("bank.gift"), "the teacher's own bank");
    const ProcessResult again = Convert({QStringLiteral("-q"), QStringLiteral("--to=gift"), QStringLiteral("bank.txt")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, QStringLiteral("quizmelt-convert: bank.txt: File \"%1\" exists already: only a file that -o "
                                        "names is replaced by Moodle's GIFT questions.\n")
                             .arg(Path("bank.gift")));
    EXPECT_EQ(test::ReadFile(Path("bank.gift")), "the teacher's own bank");
    EXPECT_EQ(Convert({QStringLiteral("-q"), QStringLiteral("--to=gift"), QStringLiteral("-o"),
                       QStringLiteral("bank.gift"), QStringLiteral("bank.txt")}).status, 0);
    EXPECT_EQ(test::ReadFile(Path("bank.gift")), test::ReadFile(Golden("bank.gift")));

    // Aiken's *.txt is the task file's own name: it is never written over.
    const QByteArray tasks = test::ReadFile(Path("bank.txt"));
    EXPECT_EQ(Convert({QStringLiteral("-q"), QStringLiteral("--to=aiken"), QStringLiteral("bank.txt")}).status, 1);
    EXPECT_EQ(Convert({QStringLiteral("-q"), QStringLiteral("--to=aiken"), QStringLiteral("-o"),
                       QStringLiteral("./bank.txt"), QStringLiteral("bank.txt")}).status, 1);
    EXPECT_EQ(test::ReadFile(Path("bank.txt")), tasks);
}

TEST_F(ConverterWrite, ABankBroughtInIsWrittenInAnotherFormat)
{
    test::WriteFile(Path("planets.gift"), "::Mars::Which planet is red? {~Venus =Mars}\n\nWhat is 2+3? {#5}\n");
    const ProcessResult run = Convert({QStringLiteral("--to=aiken"), QStringLiteral("planets.gift")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QStringLiteral("planets.gift:3: warning: Aiken cannot carry an input question: it is left out\n"));
    EXPECT_EQ(test::ReadFile(Path("planets.txt")), "Which planet is red?\nA. Venus\nB. Mars\nANSWER: B\n\n");

    EXPECT_EQ(Convert({QStringLiteral("--to=moodle"), QStringLiteral("planets.gift")}).status, 0);
    const QByteArray moodle = test::ReadFile(Path("planets.xml"));
    EXPECT_TRUE(moodle.contains("<text>$course$/top/planets.gift</text>"));
    EXPECT_EQ(moodle.count("<question type=\"multichoice\">"), 1);
    EXPECT_EQ(moodle.count("<question type=\"numerical\">"), 1);
}

TEST_F(ConverterWrite, FindingsAreInRussianUnderARussianLocale)
{
    const ProcessResult check = Convert({QStringLiteral("--check"), QStringLiteral("--to=aiken"),
                                         QStringLiteral("bank.txt")},
                                        QStringLiteral("ru_RU.UTF-8"));
    EXPECT_TRUE(check.out.contains(
        QStringLiteral("bank.txt:12: warning: Aiken не передаёт вопросы на упорядочивание: вопрос пропущен\n")))
        << check.out.toStdString();
}

TEST_F(ConverterWrite, HelpNamesTheFormatsWrittenAndWhatTheyLeaveOut)
{
    const QString help = Convert({QStringLiteral("--help")}).out.simplified();
    EXPECT_TRUE(help.contains(QStringLiteral("--to <tasks|gift|aiken|xml|moodle>"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral(
        "; gift (Moodle's GIFT questions), which leaves out order questions, several input fields or a caption, "
        "and pictures; aiken (Moodle's Aiken questions), which leaves out every question but single choice, and "
        "pictures; xml (an Examora test document); moodle (Moodle XML questions).")));
    // Every format written is read too.
    EXPECT_TRUE(help.contains(QStringLiteral("--from <tasks|gift|aiken|xml|moodle>"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("Default: gift for *.gift, xml or moodle for *.xml by its root element, "
                                             "tasks otherwise.")));
}

}  // namespace
}  // namespace quizmelt
