// The converter's findings as a user meets them: --check, the findings of a
// normal conversion, -q, and the language of the messages.

#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ProcessResult;

// Every run in this file goes through here, and the locale defaults to C.UTF-8, so the expected
// messages are the English ones unless a test passes another locale, as the Russian cases below
// do.
ProcessResult Convert(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"))
{
    return test::RunConverter(arguments, locale);
}

// Both tasks have answers, one a "+" marked choice and one a "= 4" line, so a check of this text
// finds nothing to report.
const QByteArray kCleanTasks = "Q1\r\n+ a\r\n- b\r\n\r\nQ2\r\n= 4\r\n";
// A skipped task on line 4, a choice task without a right answer on line 8.
const QByteArray kDoubtfulTasks = "Q1\r\n+ a\r\n\r\nQuestion only\r\n\r\n\r\nQ3\r\n- b\r\n";

// This is the exact English output for kDoubtfulTasks, one finding per line as name:line:
// severity: message, in line order. Three tests compare against it, so a change of wording must
// change it here.
const QString kDoubtfulInEnglish =
    QStringLiteral("doubtful.txt:4: error: no answer lines: the task is skipped\n"
                   "doubtful.txt:8: warning: no right answer: no written answer begins with \"+\"\n");

// Each test starts with clean.txt and doubtful.txt written afresh into the fixture's own temporary
// folder, and the tests then name those files relative to it.
class ConverterCheck : public testing::Test {
protected:
    ConverterCheck()
    {
        test::WriteFile(Path("clean.txt"), kCleanTasks);
        test::WriteFile(Path("doubtful.txt"), kDoubtfulTasks);
    }

    // Turns a plain file name into its path in the test's temporary folder, both for writing
    // inputs and for asking which outputs exist.
    QString Path(const char* name) const { return folder.Path(QString::fromUtf8(name)); }

    test::InTemporaryFolder folder;
};

TEST_F(ConverterCheck, CheckPrintsFindingsWritesNothingAndTellsByItsStatus)
{
    // A clean file gives status 0 and silence on both streams.
    const ProcessResult clean = Convert({QStringLiteral("--check"), QStringLiteral("clean.txt")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, QString());
    EXPECT_EQ(clean.err, QString());

    // One doubtful file among clean ones is enough for status 1. Under --check the findings go to
    // standard output, not standard error.
    const ProcessResult both = Convert({QStringLiteral("--check"), QStringLiteral("clean.txt"),
                                        QStringLiteral("doubtful.txt")});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out, kDoubtfulInEnglish);
    EXPECT_EQ(both.err, QString());

    // -q silences the findings but not the status, which still reports them.
    const ProcessResult quiet = Convert({QStringLiteral("--check"), QStringLiteral("-q"),
                                         QStringLiteral("doubtful.txt")});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out + quiet.err, QString());

    // --check converts nothing, so no .xml appears beside either input.
    EXPECT_FALSE(QFile::exists(Path("clean.xml")));
    EXPECT_FALSE(QFile::exists(Path("doubtful.xml")));
}

TEST_F(ConverterCheck, CheckReportsTheFailuresAConversionWouldMeet)
{
    // Failures that would stop a conversion go to standard error, prefixed with the program name,
    // in argument order. The output stays empty and the status is 1 although clean.txt itself
    // passes.
    test::WriteFile(Path("questions.txt"), "?\r\n\r\n ? \r\n");
    test::WriteFile(Path("blank.txt"), " \r\n");
    const ProcessResult run = Convert({QStringLiteral("--check"), QStringLiteral("questions.txt"),
                                       QStringLiteral("blank.txt"), QStringLiteral("clean.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("quizmelt-convert: questions.txt: Index out of bounds (1)\n"
                                      "quizmelt-convert: blank.txt: Nothing to convert: the text is blank.\n"));
}

TEST_F(ConverterCheck, ConversionPrintsFindingsToStandardErrorUnlessQuiet)
{
    // In a normal conversion the same findings go to standard error and leave the status at 0. The
    // skipped task leaves two of the three tasks in the document.
    const ProcessResult loud = Convert({QStringLiteral("doubtful.txt")});
    EXPECT_EQ(loud.status, 0);
    EXPECT_EQ(loud.out, QString());
    EXPECT_EQ(loud.err, kDoubtfulInEnglish);
    const QByteArray document = test::ReadFile(Path("doubtful.xml"));
    EXPECT_EQ(document.count("<Task "), 2);

    const ProcessResult quiet = Convert({QStringLiteral("-q"), QStringLiteral("doubtful.txt"),
                                         QStringLiteral("-o"), QStringLiteral("quiet.xml")});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out + quiet.err, QString());
    const QByteArray quietDocument = test::ReadFile(Path("quiet.xml"));
    // Only the moment of saving differs between the two runs.
    auto withoutSaveDate = [](QByteArray xml) {
        // Cuts from "<SaveDate>" up to "</SaveDate>" and keeps the closing tag, so the comparison
        // differs only by the date value.
        const qsizetype start = xml.indexOf("<SaveDate>");
        return xml.remove(start, xml.indexOf("</SaveDate>") - start);
    };
    EXPECT_EQ(withoutSaveDate(document), withoutSaveDate(quietDocument));
}

TEST_F(ConverterCheck, AFailedConversionPrintsOnlyItsFailure)
{
    // Saving is the last step, so the findings are known by the time it fails.
    const ProcessResult run = Convert({QStringLiteral("doubtful.txt"), QStringLiteral("-o"),
                                       QStringLiteral("no/such/folder.xml")});
    // The two findings of doubtful.txt do not appear, only the save failure, quoted with the
    // absolute path built from the temporary folder.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("quizmelt-convert: doubtful.txt: Cannot create file "
                                      "\"%1/no/such/folder.xml\". No such file or directory.\n")
                           .arg(folder.Path()));
    // Under a Russian locale the whole sentence is Russian, the reason in words of its own.
    const ProcessResult russian = Convert({QStringLiteral("doubtful.txt"), QStringLiteral("-o"),
                                           QStringLiteral("no/such/folder.xml")},
                                          QStringLiteral("ru_RU.UTF-8"));
    // Both the sentence and the reason for the failure are in Russian.
    EXPECT_EQ(russian.err, QStringLiteral("quizmelt-convert: doubtful.txt: Не удалось создать файл "
                                          "«%1/no/such/folder.xml»: папка не найдена.\n")
                               .arg(folder.Path()));
}

TEST_F(ConverterCheck, MessagesFollowTheLocale)
{
    const QStringList arguments = {QStringLiteral("--check"), QStringLiteral("doubtful.txt")};
    // en_GB gives the same English text as C.UTF-8.
    EXPECT_EQ(Convert(arguments, QStringLiteral("en_GB.UTF-8")).out, kDoubtfulInEnglish);
    const ProcessResult russian = Convert(arguments, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(russian.status, 1);
    EXPECT_EQ(russian.out,
              QStringLiteral("doubtful.txt:4: error: нет строк ответов: задание пропущено\n"
                             "doubtful.txt:8: warning: нет правильного ответа: ни один записанный "
                             "ответ не начинается с «+»\n"));
}

TEST_F(ConverterCheck, CheckTakesNoOutputFile)
{
    const ProcessResult run = Convert({QStringLiteral("--check"), QStringLiteral("-o"),
                                       QStringLiteral("x.xml"), QStringLiteral("clean.txt")});
    // Bad usage gives status 2 before anything runs. startsWith allows more text after the
    // message, and x.xml is never created.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quizmelt-convert: -o and --check exclude each other\n")));
    EXPECT_FALSE(QFile::exists(Path("x.xml")));
}

}  // namespace
}  // namespace quizmelt
