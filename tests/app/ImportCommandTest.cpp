// Open brings in question banks (GIFT, Aiken, Moodle XML) and test documents as task
// text that the teacher can edit and save; what it leaves out is listed.

#include "EditorText.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

const QByteArray kGift =
    "// a comment\n"
    "::Q1:: How many legs has a spider? {=8 ~6 ~10}\n"
    "\n"
    "Match the capitals. {=France -> Paris =Italy -> Rome}\n"
    "\n"
    "2 + 2 = {#4}\n";

// The second question begins with an answer sign: a blank keeps it a question line.
const QString kGiftTasks = QStringLiteral("How many legs has a spider?\r\n+ 8\r\n- 6\r\n- 10\r\n\r\n"
                                          " 2 + 2 =\r\n= 4\r\n");

// "ANSWER: B" picks the second option, so the expected text marks Mars with "+" and Venus with
// "-".
const QByteArray kAiken = "Which planet is red?\nA. Venus\nB. Mars\nANSWER: B\n";

// The Tasks element of a test document, its picture names' GUIDs left out.
QByteArray TasksOf(QByteArray document)
{
    // Drops everything before the opening tag, so two documents are compared only from their task
    // lists on.
    document = document.mid(document.indexOf("<Tasks>"));
    // Cuts at the closing tag, which is itself left out, together with anything after it.
    document.truncate(document.indexOf("</Tasks>"));
    // Only upper-case hexadecimal GUIDs match. Pictures in two saved documents can then carry
    // different GUIDs and still compare equal.
    return QString::fromUtf8(document)
        .replace(QRegularExpression(QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")),
                 QStringLiteral("GUID"))
        .toUtf8();
}

}  // namespace

// Each slot drives the main window through its Open and Save buttons. It then checks the editor
// text, the open dialog's filter, the window's label and folder, the reported message boxes and
// the bytes written to the test folder.
class ImportCommandTest : public WindowTestCase {
    Q_OBJECT

private:
    // The steps are listed in the order the dialogs are expected to appear after the Open button
    // is clicked.
    void Open(std::initializer_list<ModalSteps::Step> steps) { ClickThrough(form_->BitBtn1, steps); }
    // The same as Open, but for the Save button, whose dialog may refuse a file and reopen.
    void Save(std::initializer_list<ModalSteps::Step> steps) { ClickThrough(form_->BitBtn2, steps); }

private slots:
    // In test mode QStandardPaths gives test-only locations. The cache the pictures fall back to
    // is then not the user's own, and a test may delete it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void giftQuestionsOpenAsTaskTextAndWhatIsLeftOutIsListed()
    {
        // Filter 4 is the one the window is expected to keep for a .gift file, as checked below.
        const QString path = folder_->Write(QStringLiteral("bank.gift"), kGift);
        SeenMessageBox report;
        Open({AcceptFileDialog(path, 4), AnswerMessageBox(&report)});
        QCOMPARE(EditorSourceText(*form_->Memo1), kGiftTasks);
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл: ") + path);
        QCOMPARE(form_->Dir, folder_->Folder());
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 4);
        // An information box, not the error box, names the line of what was left out.
        QCOMPARE(report.icon, QMessageBox::Information);
        QCOMPARE(report.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        const QStringList lines = report.text.split(u'\n');
        // One heading line plus exactly one finding. The comment line and the "::Q1::" title are
        // dropped without being reported.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Не всё удалось перенести из файла «bank.gift»:"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("строка 4: ")), qPrintable(lines[1]));

        // The document's group is titled after the file the text came from.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("bank.xml")))});
        const QByteArray document = ReadBytes(folder_->Path(QStringLiteral("bank.xml")));
        QVERIFY(document.contains("<Title>bank.gift</Title>"));
        // Two tasks, matching the two questions kept in kGiftTasks.
        QCOMPARE(document.count("<Task Type="), 2);
    }

    void aikenQuestionsOpenWithoutAReportWhenNothingIsLeftOut()
    {
        const QString path = folder_->Write(QStringLiteral("planets.txt"), kAiken);
        // No message box step is given, so the test expects none to appear after the file dialog.
        Open({AcceptFileDialog(path, 5)});
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Which planet is red?\r\n- Venus\r\n+ Mars\r\n"));
    }

    // Twenty-five empty-answer questions are each left out. The report shows the first twenty and
    // counts the rest on its last line.
    void theReportListsTwentyFindingsAndCountsTheRest()
    {
        QByteArray gift;
        for (int i = 0; i < 25; ++i)
            gift += "Describe it. {}\n\n";
        gift += "Last {=yes}\n";
        const QString path = folder_->Write(QStringLiteral("essays.gift"), gift);
        SeenMessageBox report;
        Open({AcceptFileDialog(path, 4), AnswerMessageBox(&report)});
        const QStringList lines = report.text.split(u'\n');
        QCOMPARE(lines.size(), 1 + 20 + 1);
        QVERIFY2(lines[20].startsWith(QStringLiteral("строка 39: ")), qPrintable(lines[20]));
        // 25 findings minus the 20 listed leaves 5 to be counted.
        QCOMPARE(lines.last(), QStringLiteral("… и ещё 5"));
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Last\r\n= yes\r\n"));
    }

    // A test document opens as task text whose image lines name its pictures,
    // saved beside it; saved again, it gives the same tasks.
    void aTestDocumentOpensWithItsPicturesBesideIt()
    {
        const QString document = folder_->Write(QStringLiteral("test.xml"),
                                                ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/golden/images.xml")));
        // Filter 6 is the one the window keeps for test documents, as checked in the later tests.
        Open({AcceptFileDialog(document, 6)});
        const QString text = EditorSourceText(*form_->Memo1);
        // The picture folder is named after the document ("test" + "_pictures") and is written as
        // a path relative to it.
        QVERIFY2(text.contains(QStringLiteral("\r\n@test_pictures/1.png\r\n")), qPrintable(text));
        QVERIFY(QFileInfo(folder_->Path(QStringLiteral("test_pictures/1.png"))).isFile());

        // Save never replaces the document the text came from: its dialog refuses it.
        SeenMessageBox refused;
        // After the refusal box, the save dialog comes up again and is cancelled. Nothing is
        // written over the source.
        Save({AcceptFileDialog(document), AnswerMessageBox(&refused), RejectDialog()});
        QCOMPARE(refused.text, QStringLiteral("Тестовый документ нельзя сохранить поверх файла, из которого "
                                              "взяты задания."));

        Save({AcceptFileDialog(folder_->Path(QStringLiteral("again.xml")))});
        // Saving the opened text yields the same tasks as the source, up to picture GUIDs.
        QCOMPARE(TasksOf(ReadBytes(folder_->Path(QStringLiteral("again.xml")))), TasksOf(ReadBytes(document)));
    }

    void picturesGoToTheCacheWhereTheDocumentsFolderTakesNone()
    {
        const QString document = folder_->Write(QStringLiteral("test.xml"),
                                                ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/golden/images.xml")));
        // A plain file already holds the name the picture folder would take, so the folder cannot
        // be made beside the document.
        folder_->Write(QStringLiteral("test_pictures"), "a file where the folder would go");
        Open({AcceptFileDialog(document, 6)});
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        const QString picture = cache + QStringLiteral("/test_pictures/1.png");
        // In this case the image line names the picture by its full path in the cache, not by a
        // relative path.
        QVERIFY2(EditorSourceText(*form_->Memo1).contains(u'@' + picture + QStringLiteral("\r\n")),
                 qPrintable(EditorSourceText(*form_->Memo1)));
        QVERIFY(QFileInfo(picture).isFile());
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("again.xml")))});
        QCOMPARE(TasksOf(ReadBytes(folder_->Path(QStringLiteral("again.xml")))), TasksOf(ReadBytes(document)));
        // The cache is removed so no picture is left behind for a later run.
        QDir(cache).removeRecursively();
    }

    // The title of a test document read back titles every Save until the next
    // Open, also one that fails; a task file opened then titles them by its name.
    void theTitleOfATestDocumentComesBackUntilTheNextOpen()
    {
        const QString document = folder_->Write(
            QStringLiteral("term.xml"), ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/golden/sample.xml"))
                                            .replace("<Title>sample.txt</Title>", "<Title>Контрольная 1</Title>"));
        Open({AcceptFileDialog(document, 6)});
        // Both saves keep the title that was read back, so one Save does not use it up.
        for (const QString& name : {QStringLiteral("first.xml"), QStringLiteral("second.xml")}) {
            Save({AcceptFileDialog(folder_->Path(name))});
            QVERIFY2(ReadBytes(folder_->Path(name)).contains("<Title>Контрольная 1</Title>"), qPrintable(name));
        }

        SeenMessageBox failure;
        // The file does not exist, so Open fails and shows a box. The title is expected to survive
        // this failed Open.
        Open({AcceptFileDialog(folder_->Path(QStringLiteral("missing.xml")), 6), AnswerMessageBox(&failure)});
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("third.xml")))});
        QVERIFY(ReadBytes(folder_->Path(QStringLiteral("third.xml"))).contains("<Title>Контрольная 1</Title>"));

        const QString tasks = folder_->Write(QStringLiteral("tasks.qst"), "Q?\r\n+ a\r\n");
        // A task file opened with filter 1 replaces the kept title with its own file name.
        Open({AcceptFileDialog(tasks, 1)});
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("fourth.xml")))});
        QVERIFY(ReadBytes(folder_->Path(QStringLiteral("fourth.xml"))).contains("<Title>tasks.qst</Title>"));
    }

    void filesGivenByNameOpenInTheirFormat()
    {
        // "{T}" is a true/false question. It becomes two answers, with the first marked correct.
        const QString gift = folder_->Write(QStringLiteral("bank.gift"), "Yes? {T}\n");
        form_->OpenGivenFile(gift);
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Yes?\r\n+ Верно\r\n- Неверно\r\n"));
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 4);

        const QString document = folder_->Write(QStringLiteral("sample.xml"),
                                                ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/golden/sample.xml")));
        form_->OpenGivenFile(document);
        QVERIFY(EditorSourceText(*form_->Memo1).startsWith(QStringLiteral("Какой месяц идет после марта?\r\n")));
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 6);
        // Opening a test document by name also records it as the source file.
        QCOMPARE(form_->SourceFileName, document);
    }

    // A *.xml file is read as its root element shows, whichever XML filter was chosen.
    void aMoodleXmlFileOpensWhicheverXmlFilterIsChosen()
    {
        const QString bank = folder_->Write(QStringLiteral("bank.xml"),
                                            ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/import/moodle4.xml")));
        SeenMessageBox report;
        // Filter 6 was chosen, but the root element marks a Moodle bank. It is read as one, and
        // the filter switches to 7.
        Open({AcceptFileDialog(bank, 6), AnswerMessageBox(&report)});
        QVERIFY2(EditorSourceText(*form_->Memo1)
                     .startsWith(QStringLiteral("В каких единицах измеряют силу?\r\n@bank_pictures/1.png\r\n")),
                 qPrintable(EditorSourceText(*form_->Memo1)));
        // As with test documents, the pictures go into a folder named after the file: "bank" +
        // "_pictures".
        QVERIFY(QFileInfo(folder_->Path(QStringLiteral("bank_pictures/1.png"))).isFile());
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 7);
        QCOMPARE(report.icon, QMessageBox::Information);
        QVERIFY2(report.text.startsWith(QStringLiteral("Не всё удалось перенести из файла «bank.xml»:")),
                 qPrintable(report.text));
        // The bank's category names the test.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("test.xml")))});
        QVERIFY(ReadBytes(folder_->Path(QStringLiteral("test.xml"))).contains(QStringLiteral("<Title>Механика</Title>").toUtf8()));

        const QString document = folder_->Write(QStringLiteral("sample.xml"),
                                                ReadBytes(QStringLiteral(QUIZMELT_TEST_DATA "/golden/sample.xml")));
        // The reverse case: a test document chosen under the Moodle filter is still read as a test
        // document and switches the filter to 6.
        Open({AcceptFileDialog(document, 7)});
        QVERIFY(EditorSourceText(*form_->Memo1).startsWith(QStringLiteral("Какой месяц идет после марта?\r\n")));
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 6);

        // A minimal Moodle bank: one true/false question whose "true" answer has fraction 100.
        // This gives the "+" on the first answer.
        const QString given = folder_->Write(QStringLiteral("given.xml"),
                                             "<quiz><question type=\"truefalse\"><questiontext><text>Yes?</text>"
                                             "</questiontext><answer fraction=\"100\"><text>true</text></answer>"
                                             "</question></quiz>");
        // Given by name, the file is still told apart by its root element and not by its extension
        // alone.
        form_->OpenGivenFile(given);
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 7);
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Yes?\r\n+ Верно\r\n- Неверно\r\n"));
    }

    void aRefusedDocumentIsAFailureAndKeepsTheText()
    {
        SetEditorText(*form_->Memo1, QStringLiteral("kept"));
        // The root and Groups elements are never closed, so the XML reader fails.
        const QString document = folder_->Write(QStringLiteral("bad.xml"), "<Examora><Groups>");
        SeenMessageBox failure;
        Open({AcceptFileDialog(document, 6), AnswerMessageBox(&failure)});
        QCOMPARE(failure.icon, QMessageBox::Critical);
        // The reader's own reason stands apart from the sentence, in whatever language it is.
        QVERIFY2(QRegularExpression(QStringLiteral("^Документ теста — не правильно построенный XML: "
                                                   "строка 1 \\(.+\\)$"))
                     .match(failure.text)
                     .hasMatch(),
                 qPrintable(failure.text));
        // A failed Open leaves the editor's earlier text in place.
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("kept"));
    }
};

QTEST_MAIN(ImportCommandTest)
#include "ImportCommandTest.moc"
