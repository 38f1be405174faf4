// The converter bringing in GIFT, Aiken, Moodle XML and test documents: --from and --to,
// findings at the imported file's lines, and files it never replaces.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ProcessResult;

ProcessResult Convert(const QStringList& arguments)
{
    return test::RunConverter(arguments);
}

// Line 1 a comment, a question on lines 3-4 with one right answer, whose
// weighted answer loses its credit, an essay on line 6, a question on line 8
// without a right answer, and on line 10 a short answer of two spellings.
const QByteArray kGift = "// bank\n"
                         "\n"
                         "Who wrote it? {=Pushkin ~%50%Gogol\n"
                         "~Tolstoy}\n"
                         "\n"
                         "Describe it. {}\n"
                         "\n"
                         "Pick one {~a ~b}\n"
                         "\n"
                         "Capital? {=Москва =москва}\n";

// Task text as the converter writes it: UTF-8 with a byte-order mark, CR LF.
QByteArray Written(const char* text)
{
    return "\xEF\xBB\xBF" + QByteArray(text);
}

const QByteArray kGiftTasks = Written("Who wrote it?\r\n+ Pushkin\r\n- Gogol\r\n- Tolstoy\r\n\r\nPick one\r\n- a\r\n- b\r\n"
                                      "\r\nCapital?\r\n= \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n");

class ConverterImport : public testing::Test {
protected:
    test::InTemporaryFolder folder;
    QString Path(const char* name) const { return folder.Path(QString::fromUtf8(name)); }
};

TEST_F(ConverterImport, GiftBecomesADocumentAndFindingsNameItsLines)
{
    test::WriteFile(Path("bank.gift"), kGift);
    const ProcessResult run = Convert({QStringLiteral("bank.gift")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              QStringLiteral("bank.gift:3: warning: the answer \"Gogol\" gives credit (50 %), but only one answer "
                             "can be right: it is marked wrong\n"
                             "bank.gift:6: warning: an essay question cannot be brought along: the question is skipped\n"
                             "bank.gift:8: warning: no answer is right: the choice question has no right answer\n"
                             "bank.gift:10: warning: other accepted answers left out: москва\n"));
    const QByteArray document = test::ReadFile(Path("bank.xml"));
    EXPECT_TRUE(document.contains("<Title>bank.gift</Title>"));
    EXPECT_EQ(document.count("<Task Type="), 3);
    EXPECT_EQ(document.count("<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">"), 2);
    EXPECT_TRUE(document.contains(QStringLiteral("<Value>Москва</Value>").toUtf8()));
    EXPECT_FALSE(document.contains(QStringLiteral("москва").toUtf8()));

    // --check finds the same, on standard output, and exits with 1.
    const ProcessResult check = Convert({QStringLiteral("--check"), QStringLiteral("bank.gift")});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, run.err);
}

TEST_F(ConverterImport, TaskTextIsWrittenWithAMarkAndCrLfAndReplacesOnlyWhatOIsNamed)
{
    test::WriteFile(Path("bank.gift"), kGift);
    EXPECT_EQ(Convert({QStringLiteral("-q"), QStringLiteral("--to"), QStringLiteral("tasks"),
                       QStringLiteral("bank.gift")}).status, 0);
    EXPECT_EQ(test::ReadFile(Path("bank.qst")), kGiftTasks);

    // bank.qst may be the teacher's own task text now: it is not replaced unasked.
    test::WriteFile(Path("bank.qst"), "the teacher's tasks");
    const ProcessResult again = Convert({QStringLiteral("--to=tasks"), QStringLiteral("bank.gift")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, QStringLiteral("quizmelt-convert: bank.gift: File \"%1\" exists already: only a "
                                        "file that -o names is replaced by task text.\n")
                             .arg(Path("bank.qst")));
    EXPECT_EQ(test::ReadFile(Path("bank.qst")), "the teacher's tasks");
    EXPECT_EQ(Convert({QStringLiteral("-q"), QStringLiteral("--to=tasks"), QStringLiteral("-o"),
                       QStringLiteral("bank.qst"), QStringLiteral("bank.gift")}).status, 0);
    EXPECT_EQ(test::ReadFile(Path("bank.qst")), kGiftTasks);

    // Never its own input, under any name.
    EXPECT_EQ(Convert({QStringLiteral("--to=tasks"), QStringLiteral("--from=gift"), QStringLiteral("-o"),
                       QStringLiteral("./bank.gift"), QStringLiteral("bank.gift")}).status, 1);
    EXPECT_EQ(test::ReadFile(Path("bank.gift")), kGift);
}

TEST_F(ConverterImport, FromChoosesTheFormatWhateverTheName)
{
    test::WriteFile(Path("planets.txt"), "Which planet is red?\nA) Venus\nB) Mars\nANSWER: B\n");
    EXPECT_EQ(Convert({QStringLiteral("--from"), QStringLiteral("aiken"), QStringLiteral("--to=tasks"),
                       QStringLiteral("planets.txt")}).status, 0);
    EXPECT_EQ(test::ReadFile(Path("planets.qst")), Written("Which planet is red?\r\n- Venus\r\n+ Mars\r\n"));

    // Read as task text, the same file is one task without answers.
    const ProcessResult asTasks = Convert({QStringLiteral("--check"), QStringLiteral("planets.txt")});
    EXPECT_EQ(asTasks.status, 1);
    EXPECT_TRUE(asTasks.out.startsWith(QStringLiteral("planets.txt:1: error: no answer lines"))) << asTasks.out.toStdString();

    const ProcessResult unknown = Convert({QStringLiteral("--from=essay"), QStringLiteral("planets.txt")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("quizmelt-convert: unknown format \"essay\"")));

    // Read as Moodle XML, a text file is no XML at all.
    const ProcessResult asMoodle = Convert({QStringLiteral("--from=moodle"), QStringLiteral("planets.txt")});
    EXPECT_EQ(asMoodle.status, 1);
    EXPECT_TRUE(asMoodle.err.contains(QStringLiteral("The Moodle XML file is not well-formed XML: line 1"))) << asMoodle.err.toStdString();
}

// A document with the clock and the picture names' GUIDs as the golden documents have them.
QByteArray Pinned(const QByteArray& document)
{
    static const QRegularExpression saveDate(QStringLiteral("<SaveDate>[^<]*</SaveDate>"));
    static const QRegularExpression guid(QStringLiteral("FileName=\"[0-9A-F-]{36}"));
    return QString::fromUtf8(document)
        .replace(saveDate, QStringLiteral("<SaveDate>2013-06-11T14:05:09Z</SaveDate>"))
        .replace(guid, QStringLiteral("FileName=\"00000000-0000-0000-0000-000000000001"))
        .toUtf8();
}

// A Moodle XML file as Moodle 4 exports it, one question of each type, named
// *.xml: its root element tells it from a test document without --from.
TEST_F(ConverterImport, AMoodleXmlFileBecomesTheGoldenDocument)
{
    QFile::copy(test::DataPath(QStringLiteral("import/moodle4.xml")), Path("bank.xml"));
    const ProcessResult run = Convert({QStringLiteral("-o"), QStringLiteral("document.xml"), QStringLiteral("bank.xml")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.toStdString(),
              "bank.xml:65: warning: feedback cannot be brought along: it is left out\n"
              "bank.xml:144: warning: the answer \"Галилей\" gives partial credit (50 %): it is left out\n"
              "bank.xml:144: warning: other accepted answers left out: Исаак Ньютон\n"
              "bank.xml:260: warning: feedback cannot be brought along: it is left out\n"
              "bank.xml:260: warning: other accepted answers left out: m*a\n"
              "bank.xml:276: warning: a blank of type \"MULTICHOICE\" is neither short answer nor numerical: "
              "the question is skipped\n"
              "bank.xml:292: warning: a question of type \"matching\" cannot be brought along: it is skipped\n"
              "bank.xml:322: warning: a question of type \"essay\" cannot be brought along: it is skipped\n"
              "bank.xml:350: warning: hints and the penalty for another try cannot be brought along: they are left out\n"
              "bank.xml:350: warning: tags cannot be brought along: they are left out\n");
    EXPECT_EQ(Pinned(test::ReadFile(Path("document.xml"))).toStdString(),
              test::ReadFile(test::DataPath(QStringLiteral("import/moodle4.document.xml"))).toStdString());

    // As task text, its picture saved beside it.
    EXPECT_EQ(Convert({QStringLiteral("--to=tasks"), QStringLiteral("bank.xml")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("bank.qst"))
                    .startsWith(Written("В каких единицах измеряют силу?\r\n@bank_pictures/1.png\r\n+ в ньютонах\r\n")));
    EXPECT_EQ(test::ReadFile(Path("bank_pictures/1.png")), test::ReadFile(test::DataPath(QStringLiteral("golden/pic.png"))));
}

TEST_F(ConverterImport, ATestDocumentComesBackAsTaskTextWithItsPictures)
{
    QFile::copy(test::DataPath(QStringLiteral("golden/sample.xml")), Path("term1.xml"));
    EXPECT_EQ(Convert({QStringLiteral("--to=tasks"), QStringLiteral("term1.xml")}).status, 0);
    const QString text = QString::fromUtf8(test::ReadFile(Path("term1.qst")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n@term1_pictures/7.jpg\r\n"))) << text.toStdString();
    EXPECT_EQ(test::ReadFile(Path("term1_pictures/7.jpg")),
              test::ReadFile(test::DataPath(QStringLiteral("golden/Vedrov.jpg"))));

    // Converted straight into another document, the pictures pass through a
    // folder of their own that does not stay.
    EXPECT_EQ(Convert({QStringLiteral("-o"), QStringLiteral("copy.xml"), QStringLiteral("term1.xml")}).status, 0);
    EXPECT_TRUE(test::ReadFile(Path("copy.xml")).contains("<QuestionImage FileName="));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("term1_pictures")});

    // The document itself is never replaced.
    EXPECT_EQ(Convert({QStringLiteral("term1.xml")}).status, 1);

    test::WriteFile(Path("broken.xml"), "<Examora><Groups>");
    const ProcessResult broken = Convert({QStringLiteral("broken.xml")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.startsWith(
        QStringLiteral("quizmelt-convert: broken.xml: The test document is not well-formed XML")))
        << broken.err.toStdString();
}

TEST_F(ConverterImport, NothingBroughtInIsAFailureAfterItsFindings)
{
    test::WriteFile(Path("essays.gift"), "Describe it. {}\n");
    const ProcessResult run = Convert({QStringLiteral("essays.gift")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "essays.gift:1: warning: an essay question cannot be brought along: the question is skipped\n"
              "quizmelt-convert: essays.gift: Nothing to convert: no question could be brought in.\n");
    EXPECT_FALSE(QFile::exists(Path("essays.xml")));
}

}  // namespace
}  // namespace quizmelt
