/*
 * Checks the main window's Save command, pressed as form_->BitBtn2, with ModalSteps answering the
 * save dialog and any message box. The cases cover when Save asks at all, and how it normalizes
 * the editor's text into CRLF lines with blank runs merged. They also cover the XML test document
 * and its title, refusals of the task file itself and of oversized pictures, failure and report
 * boxes, the names and folders proposed, and the other formats chosen by filter. Each case then
 * checks the editor's source text, form_->FileName and the bytes written in the test folder.
 */
#include "EditorText.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

#include <unistd.h>

using namespace quizmelt;
using namespace quizmelt::test;

class SaveCommandTest : public WindowTestCase {
    Q_OBJECT

private:
    // Runs Save, acting on its dialogs and message boxes with the steps, in order.
    void Save(std::initializer_list<ModalSteps::Step> steps) { ClickThrough(form_->BitBtn2, steps); }

    // The path that Save proposes, its dialog cancelled.
    QStringList ProposedBySave()
    {
        QStringList proposed;
        // Reads the files the dialog selects on opening, then cancels, so nothing is written and
        // the proposal is not changed by the look.
        Save({LookAtFileDialog([&proposed](QFileDialog* dialog) { proposed = dialog->selectedFiles(); })});
        return proposed;
    }

private slots:
    void asksOnlyWhenTheEditorHoldsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // Only blanks, tabs, line breaks and control characters count as empty; a no-break space
        // or a question mark counts as text.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks, tabs and line breaks") << QStringLiteral("  \n\t\n \n") << false;
        QTest::newRow("control characters") << QStringLiteral("\u0001\u001F") << false;
        QTest::newRow("no-break spaces are text") << QStringLiteral("\n\u00A0\u00A0\n") << true;
        QTest::newRow("a question mark") << QStringLiteral(" ?") << true;
    }

    void asksOnlyWhenTheEditorHoldsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        SetEditorText(*form_->Memo1, text);
        const QString before = EditorSourceText(*form_->Memo1);
        // With no step queued, any dialog would be rejected and noted, so an empty Unexpected list
        // shows that Save opened none.
        ModalSteps steps;
        if (asks)
            steps.Then(RejectDialog());
        form_->BitBtn2->click();
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(steps.Unexpected(), QStringList());
        // Whether Save asks or not, the text stays as it was and no file name is set.
        QCOMPARE(EditorSourceText(*form_->Memo1), before);
        QVERIFY(form_->FileName.isEmpty());
    }

    void convertsAndShowsTheNormalizedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<int>("tasks");
        // Runs of empty, blank and question-mark lines merge into one empty line, leading blanks
        // go, a final blank line is dropped, and every line ends in CRLF, the last one included.
        // The one empty line left splits the text into two tasks.
        QTest::newRow("tasks with blank and question-mark lines")
            << QStringLiteral("  Q1\n+ a\n- b\n\n \n?\n\nQ2\\\\\nmore\n= 5\n  ")
            << QStringLiteral("Q1\r\n+ a\r\n- b\r\n\r\nQ2^*^*^*^*^more\r\n= 5\r\n") << 2;
        QTest::newRow("lone CR line breaks")
            << QStringLiteral("Q1\r+ a\r\rQ2\r= 5")
            << QStringLiteral("Q1\r\n+ a\r\n\r\nQ2\r\n= 5\r\n") << 2;
        // A line of no-break spaces is no blank line: it does not separate tasks.
        QTest::newRow("no-break space line")
            << QStringLiteral("Q1\n+ a\n\u00A0\u00A0\nQ2\n= 5")
            << QStringLiteral("Q1\r\n+ a\r\n\u00A0\u00A0\r\nQ2\r\n= 5\r\n") << 1;
    }

    void convertsAndShowsTheNormalizedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QFETCH(int, tasks);
        form_->Memo1->setPlainText(text);
        // The typed name has no extension, and the test document filter adds .xml, as the FileName
        // check shows.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out")))});
        const QString output = folder_->Path(QStringLiteral("out.xml"));
        QCOMPARE(form_->FileName, output);
        QCOMPARE(EditorSourceText(*form_->Memo1), normalized);
        const QString document = QString::fromUtf8(ReadBytes(output));
        QVERIFY2(document.startsWith(QStringLiteral("<?xml")), qPrintable(document));
        // With nothing opened, the document takes this fixed title.
        QVERIFY(document.contains(QStringLiteral("<Title>Импорт из текстового файла</Title>")));
        QCOMPARE(document.count(QStringLiteral("<Task Type=")), tasks);
    }

    // Taking a text anew would cost a large text seconds and move the caret to
    // the start; a text that is normalized already is left as it stands.
    void aNormalizedTextIsLeftAsItStands()
    {
        form_->Memo1->setPlainText(QStringLiteral("Q1\n+ a\n\nQ2\n= 5\n"));
        QTextCursor caret = form_->Memo1->textCursor();
        caret.setPosition(9);
        form_->Memo1->setTextCursor(caret);
        // The document's revision rises with each edit, so an equal value shows the text was not
        // touched, and the caret stays where it was.
        const int revision = form_->Memo1->document()->revision();
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out")))});
        QCOMPARE(form_->Memo1->document()->revision(), revision);
        QCOMPARE(form_->Memo1->textCursor().position(), 9);
        const QString document = QString::fromUtf8(ReadBytes(folder_->Path(QStringLiteral("out.xml"))));
        QCOMPARE(document.count(QStringLiteral("<Task Type=")), 2);
    }

    void cancelledSaveChangesNothing()
    {
        // A path set earlier must survive the cancel.
        form_->FileName = QStringLiteral("/earlier/out.xml");
        SetEditorText(*form_->Memo1, QStringLiteral("  Q\n+ a  "));
        Save({RejectDialog()});
        QCOMPARE(form_->FileName, QStringLiteral("/earlier/out.xml"));
        // The leading blanks remain, so a cancelled Save does not normalize the text.
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("  Q\r\n+ a  "));
    }

    void asksBeforeReplacingAFile()
    {
        const QString output = folder_->Write(QStringLiteral("old.xml"), "old");
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n+ a"));
        SeenMessageBox declined;
        SeenMessageBox accepted;
        QWidget* stillOpen = nullptr;
        // The windows come in this order: the dialog; the replace question, answered No; the same
        // dialog again, now given a bare name; and the question again, answered Yes.
        Save({AcceptFileDialog(output), AnswerMessageBox(&declined, QMessageBox::No),
              [&stillOpen](QWidget* window) {
                  stillOpen = window;
                  AcceptFileDialog(QStringLiteral("old.xml"))(window);
              },
              AnswerMessageBox(&accepted, QMessageBox::Yes)});
        QVERIFY(declined.seen);
        QVERIFY(declined.text.contains(QStringLiteral("old.xml")));
        // The third window is SaveDialog1 itself: answering No returns to the open dialog rather
        // than opening a new one.
        QCOMPARE(stillOpen, form_->SaveDialog1);
        QVERIFY(accepted.seen);
        QVERIFY(ReadBytes(output).startsWith("<?xml"));
        QCOMPARE(form_->SaveDialog1->FileName(), output);
    }

    // A failed Open keeps the editor's text, so the document keeps its title too.
    void titleFollowsTheFileWhoseTextWasLoaded()
    {
        // Opening this file with filter 1 gives the editor its text, and its name becomes the
        // document's title.
        const QString first = folder_->Write(QStringLiteral("first.qst"), "Q\r\n+ a");
        const QString missing = folder_->Path(QStringLiteral("missing.qst"));
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(first, 1)});
        SeenMessageBox cannotOpen;
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(missing, 1), AnswerMessageBox(&cannotOpen)});
        QVERIFY(cannotOpen.text.startsWith(QStringLiteral("Не удалось открыть файл")));
        QCOMPARE(form_->OpenDialog1->FileName(), missing);  // proposed again, to be corrected
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out.xml")))});
        const QString document = QString::fromUtf8(ReadBytes(folder_->Path(QStringLiteral("out.xml"))));
        QVERIFY2(document.contains(QStringLiteral("<Title>first.qst</Title>")), qPrintable(document));
    }

    // Saving over the task file would put XML where the teacher's tasks were.
    void neverReplacesTheTaskFile_data()
    {
        QTest::addColumn<QString>("target");  // made from the task file's full path
        QTest::newRow("the same path") << QStringLiteral("%1");
        QTest::newRow("another spelling") << QStringLiteral("%d/./sub/../%n");
        QTest::newRow("a hard link") << QStringLiteral("hard.xml");
        QTest::newRow("a symbolic link") << QStringLiteral("soft.xml");
    }

    void neverReplacesTheTaskFile()
    {
        QFETCH(QString, target);
        const QByteArray tasks("  Q\r\n+ a  \r\n\r\n\r\nQ2\r\n= 5");
        const QString taskFile = folder_->Write(QStringLiteral("tasks.txt"), tasks);
        // sub must exist so that a path through sub/.. resolves to the test folder.
        QDir(folder_->Folder()).mkdir(QStringLiteral("sub"));
        // POSIX link gives the same file a second name; QFile::link below makes a symbolic link.
        QVERIFY(::link(QFile::encodeName(taskFile).constData(),
                       QFile::encodeName(folder_->Path(QStringLiteral("hard.xml"))).constData()) == 0);
        QVERIFY(QFile::link(taskFile, folder_->Path(QStringLiteral("soft.xml"))));
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(taskFile, 1)});
        const QString loaded = EditorSourceText(*form_->Memo1);
        form_->FileName = QStringLiteral("/earlier/out.xml");

        // A target without % is a name in the test folder. Otherwise %1 is the task file's full
        // path, %d its folder and %n its name, so %d/./sub/../%n reaches tasks.txt by a longer
        // route.
        const QString path = !target.contains(u'%')
                                 ? folder_->Path(target)
                                 : QString(target).replace(QStringLiteral("%1"), taskFile)
                                       .replace(QStringLiteral("%d"), folder_->Folder())
                                       .replace(QStringLiteral("%n"), QStringLiteral("tasks.txt"));
        // Refused in the dialog, before it would ask whether to replace the file;
        // the dialog stays open for another name.
        SeenMessageBox refused;
        QWidget* stillOpen = nullptr;
        // The refusal box comes second, and the third step finds the same save dialog and cancels
        // it.
        Save({AcceptFileDialog(path), AnswerMessageBox(&refused), [&stillOpen](QWidget* window) {
                  stillOpen = window;
                  RejectDialog()(window);
              }});
        QCOMPARE(refused.text, QStringLiteral("Тестовый документ нельзя сохранить поверх файла, из которого "
                                              "взяты задания."));
        QCOMPARE(refused.icon, QMessageBox::Critical);
        QCOMPARE(refused.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(stillOpen, form_->SaveDialog1);
        // The task file's bytes, the loaded text and the earlier FileName all stay as they were.
        QCOMPARE(ReadBytes(taskFile), tasks);
        QCOMPARE(EditorSourceText(*form_->Memo1), loaded);  // not even normalized
        QCOMPARE(form_->FileName, QStringLiteral("/earlier/out.xml"));

        // Another file is no task file: it is written as always.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("tasks.xml")))});
        QVERIFY(ReadBytes(folder_->Path(QStringLiteral("tasks.xml"))).startsWith("<?xml"));
    }

    // A huge picture ends in a message, not in the kernel killing the window
    // with the teacher's text.
    void aPictureOfMoreThan64MiBIsRefused()
    {
        const QString picture = folder_->Path(QStringLiteral("big.png"));
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1A\n");
            // (64 << 20) + 1 = 67108865 bytes, one past the limit. Only the PNG signature is
            // written; resize fills out the rest.
            QVERIFY(file.resize((qint64(64) << 20) + 1));
        }
        // Dir is the folder against which the picture line's file name is found.
        form_->Dir = folder_->Folder();
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n[big.png]\n+ a"));
        const QString output = folder_->Path(QStringLiteral("out.xml"));
        SeenMessageBox box;
        Save({AcceptFileDialog(output), AnswerMessageBox(&box)});
        QCOMPARE(box.text, QStringLiteral("Файл рисунка «%1» больше 64 МиБ.").arg(picture));
        // The text is normalized before the refusal, yet no output file is created.
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Q\r\n[big.png]\r\n+ a\r\n"));
        QVERIFY(!QFileInfo::exists(output));
    }

    void failureIsShownAndLeavesTheNormalizedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");   // relative to the test folder
        QTest::addColumn<QString>("message");  // %1, where it stands, is the full path
        QTest::addColumn<QString>("normalized");
        // Text made only of question-mark lines normalizes to blank lines and holds no task.
        QTest::newRow("only question-mark lines") << QStringLiteral("?\n\n?") << "out.xml"
                                                  << "В тексте нет ни одного задания."
                                                  << QStringLiteral(" \r\n \r\n");
        QTest::newRow("folder that does not exist")
            << QStringLiteral("Q\n+ a\n") << "missing/out.xml"
            << "Не удалось создать файл «%1»: папка не найдена."
            << QStringLiteral("Q\r\n+ a\r\n");
    }

    void failureIsShownAndLeavesTheNormalizedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QString, normalized);
        SetEditorText(*form_->Memo1, text);
        const QString output = folder_->Path(target);
        SeenMessageBox box;
        Save({AcceptFileDialog(output), AnswerMessageBox(&box)});
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // replace is used rather than arg because the first message has no %1, and arg would warn
        // about that.
        QCOMPARE(box.text, QString(message).replace(QStringLiteral("%1"), output));
        // FileName takes the chosen path even though writing failed.
        QCOMPARE(form_->FileName, output);
        QCOMPARE(EditorSourceText(*form_->Memo1), normalized);
        QVERIFY(!QFileInfo::exists(output));
        // The window is enabled again after the failure.
        QVERIFY(form_->isEnabled());
    }
    // The first Save after an Open proposes the test document beside the task
    // file under its name; later ones the path chosen last.
    void proposesTheTaskFilesPlaceThenThePathChosenLast()
    {
        QDir(folder_->Folder()).mkdir(QStringLiteral("out"));
        const QString tasks = folder_->Write(QStringLiteral("Геометрия.qst"), "Q\r\n+ a");
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(tasks, 1)});
        // The proposal is the task file's base name with .xml, in the same folder.
        const QString proposed = folder_->Path(QStringLiteral("Геометрия.xml"));
        QCOMPARE(ProposedBySave(), QStringList{proposed});
        QCOMPARE(ProposedBySave(), QStringList{proposed});  // a cancelled Save chose nothing
        const QString chosen = folder_->Path(QStringLiteral("out/term.xml"));
        // Choosing out/term.xml makes it the next proposal.
        Save({AcceptFileDialog(chosen)});
        QCOMPARE(ProposedBySave(), QStringList{chosen});

        // Another Open: its task file's place again.
        const QString other = folder_->Write(QStringLiteral("out/algebra.txt"), "Q\r\n+ a");
        // A new Open resets the proposal to its own task file's place, even though a path was
        // chosen in between.
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(other, 2)});
        QCOMPARE(ProposedBySave(), QStringList{folder_->Path(QStringLiteral("out/algebra.xml"))});
    }

    // Saving over a test document brought in would lose what Quizmelt does
    // not write: only its folder is proposed.
    void proposesOnlyTheFolderOfATestDocumentBroughtIn()
    {
        const QString document = folder_->Write(QStringLiteral("test.xml"), "<Examora><Groups><Group><Tasks>"
                                                "<Task Type=\"TYPE_TASK_ENTER_NUM\"><QuestionText><PlainText>Q"
                                                "</PlainText></QuestionText><InputNum><Value>5</Value></InputNum>"
                                                "</Task></Tasks></Group></Groups></Examora>");
        // Filter 6 opens a test document, and the editor gets its one task as text.
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(document, 6)});
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Q\r\n= 5\r\n"));
        QString folder;
        QString name = QStringLiteral("(not looked at)");
        Save({LookAtFileDialog([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            // The name field comes out empty: only the folder is offered.
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        })});
        QCOMPARE(folder, folder_->Folder());
        QCOMPARE(name, QString());
    }

    // With nothing opened, the folder in which a file was chosen last: here
    // one that could not be opened.
    void withNothingOpenedProposesTheFolderLastUsed()
    {
        QDir(folder_->Folder()).mkdir(QStringLiteral("lessons"));
        folder_->Write(QStringLiteral("lessons/old.xml"), "<Examora/>");
        const QString missing = folder_->Path(QStringLiteral("lessons/missing.qst"));
        SeenMessageBox cannotOpen;
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(missing, 1), AnswerMessageBox(&cannotOpen)});
        QVERIFY(cannotOpen.seen);
        // The editor needs text for Save to show its dialog.
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n+ a"));
        QString folder;
        Save({LookAtFileDialog([&](QFileDialog* dialog) { folder = dialog->directory().absolutePath(); })});
        QCOMPARE(folder, folder_->Path(QStringLiteral("lessons")));
        // FileDialog::LastFolder holds the folder of the failed open, and Save's dialog opened
        // there.
        QCOMPARE(FileDialog::LastFolder(), folder_->Path(QStringLiteral("lessons")));
    }

    // Tasks that Save skips, answers it leaves out and pictures it does not
    // find are listed with the lines the editor shows after Save.
    void reportsWhatTheSaveLeftOut()
    {
        form_->Dir = folder_->Folder();
        QStringList answers;
        // Eleven answers for one task, one more than a task may take.
        for (int i = 1; i <= 11; ++i)
            answers << QStringLiteral("+ %1").arg(i);
        SetEditorText(*form_->Memo1, QStringLiteral("Q1\n+ a\n\n\n\nНет ответов\n\nQ3\n[missing.png]\n+ a\n\n"
                                                    "Без верного ответа\n- a\n\nQ5\n")
                                         + answers.join(u'\n'));
        const QString output = folder_->Path(QStringLiteral("out.xml"));
        SeenMessageBox report;
        Save({AcceptFileDialog(output), AnswerMessageBox(&report)});
        QCOMPARE(report.icon, QMessageBox::Information);
        QCOMPARE(report.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(report.text, QStringLiteral("В тестовый документ «out.xml» записано заданий: 4.\n"
                                             "Не записано или записано иначе:\n"
                                             "строка 4: нет строк ответов: задание пропущено\n"
                                             "строка 7: файл рисунка «missing.png» не найден: строка "
                                             "остаётся в вопросе\n"
                                             "строка 24: этот и следующие ответы не записываются: в задании "
                                             "не больше 10 ответов"));
        QCOMPARE(QString::fromUtf8(ReadBytes(output)).count(QStringLiteral("<Task Type=")), 4);
        // Splitting on CRLF gives 0-based indexes, one less than the reported line numbers.
        const QStringList shown = EditorSourceText(*form_->Memo1).split(QStringLiteral("\r\n"));
        QCOMPARE(shown[3], QStringLiteral("Нет ответов"));
        QCOMPARE(shown[6], QStringLiteral("[missing.png]"));
        QCOMPARE(shown[23], QStringLiteral("+ 11"));
    }

    void theReportListsTwentyLinesAndCountsTheRest()
    {
        SetEditorText(*form_->Memo1, QStringLiteral("Без ответов\n\n").repeated(25) + QStringLiteral("Q\n+ a"));
        SeenMessageBox report;
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out.xml"))), AnswerMessageBox(&report)});
        const QStringList lines = report.text.split(u'\n');
        QCOMPARE(lines.size(), 2 + 20 + 1);
        QCOMPARE(lines[0], QStringLiteral("В тестовый документ «out.xml» записано заданий: 1."));
        QCOMPARE(lines[21], QStringLiteral("строка 39: нет строк ответов: задание пропущено"));
        QCOMPARE(lines.last(), QStringLiteral("… и ещё 5"));
    }

    // Doubts about a task that is written in full are the editor's marks, not a box.
    void aSaveThatWroteEverythingSaysNothing()
    {
        SetEditorText(*form_->Memo1, QStringLiteral("Без верного ответа\n- a\n\nПорядок\n1 a\n1 b"));
        // Both tasks carry doubts yet are written in full, two tasks, and no box step is queued.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out.xml")))});
        QCOMPARE(QString::fromUtf8(ReadBytes(folder_->Path(QStringLiteral("out.xml")))).count(QStringLiteral("<Task Type=")), 2);
    }

    // The test document's filter stays first and is shown at every Save; the
    // other formats follow it, each adding its own extension.
    void offersTheTestDocumentFirstAndTheOtherFormatsAfterIt()
    {
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n+ a\n- b"));
        QStringList filters;
        int shown = 0;
        Save({LookAtFileDialog([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            // SaveDialog1 is a FileDialog, so the cast reaches its 1-based ShownFilterIndex.
            shown = static_cast<FileDialog*>(dialog)->ShownFilterIndex();
        })});
        // The later filter texts repeat their pattern inside the label, because
        // HideNameFilterDetails hides the trailing pattern.
        QCOMPARE(filters, QStringList({QStringLiteral("XML-файл (*.xml)"),
                                       QStringLiteral("Вопросы Moodle XML (*.xml) (*.xml)"),
                                       QStringLiteral("Вопросы GIFT (*.gift) (*.gift)"),
                                       QStringLiteral("Вопросы Aiken (*.txt) (*.txt)"),
                                       QStringLiteral("Текст заданий (*.qst) (*.qst)")}));
        QCOMPARE(shown, 1);
        // The dialog hides the pattern that ends a filter: the texts shown are these.
        QCOMPARE(form_->SaveDialog1->testOption(QFileDialog::HideNameFilterDetails), true);

        // The name bank, given without an extension under filter 3, becomes bank.gift.
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("bank")), 3)});
        QVERIFY(QFile::exists(folder_->Path(QStringLiteral("bank.gift"))));
        Save({LookAtFileDialog([&](QFileDialog* dialog) { shown = static_cast<FileDialog*>(dialog)->ShownFilterIndex(); })});
        // Even after filter 3 was used, the next Save shows filter 1 again.
        QCOMPARE(shown, 1);
    }

    // Each filter writes its format; task text is the editor's text as it stands.
    void writesTheFormatOfTheFilterChosen_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("begins");
        // Each row gives its format's file name and the bytes the file must start with. Filter 5
        // writes the editor text exactly as it stands after a UTF-8 mark, leading blanks and
        // trailing empty lines included.
        QTest::newRow("test document") << 1 << QStringLiteral("out.xml") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Examora>");
        QTest::newRow("Moodle XML") << 2 << QStringLiteral("out.xml") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>");
        QTest::newRow("GIFT") << 3 << QStringLiteral("out.gift") << QByteArray("::");
        QTest::newRow("Aiken") << 4 << QStringLiteral("out.txt") << QByteArray("Capital?\n");
        QTest::newRow("task text") << 5 << QStringLiteral("out.qst")
                                   << QByteArray("\xEF\xBB\xBF  Capital?\r\n- Oslo\r\n+ Paris\r\n\r\n\r\n");
    }

    void writesTheFormatOfTheFilterChosen()
    {
        QFETCH(int, filter);
        QFETCH(QString, name);
        QFETCH(QByteArray, begins);
        SetEditorText(*form_->Memo1, QStringLiteral("  Capital?\n- Oslo\n+ Paris\n\n\n"));
        const QString output = folder_->Path(name);
        Save({AcceptFileDialog(output, filter)});
        const QByteArray written = ReadBytes(output);
        QVERIFY2(written.startsWith(begins), written.left(80).constData());
        // The editor's text was normalized for every format but its own.
        const bool normalized = filter != 5;
        // Normalization strips the leading blanks, so a leading space remains only under filter 5.
        QCOMPARE(EditorSourceText(*form_->Memo1).startsWith(u' '), !normalized);
    }

    // What another format cannot carry is listed after Save, as after an import.
    void reportsWhatAnotherFormatCannotCarry()
    {
        SetEditorText(*form_->Memo1, QStringLiteral("Q1\n+ a\n- b\n\nПорядок\n1 a\n2 b"));
        SeenMessageBox report;
        Save({AcceptFileDialog(folder_->Path(QStringLiteral("out.gift")), 3), AnswerMessageBox(&report)});
        QCOMPARE(report.icon, QMessageBox::Information);
        QVERIFY2(report.text.startsWith(QStringLiteral("В файл «out.gift» записано вопросов: 1.\nНе записано или записано иначе:\nстрока 5: ")),
                 qPrintable(report.text));
    }
};

// Creates the QApplication and runs each private slot, with each _data slot feeding its test's
// rows.
QTEST_MAIN(SaveCommandTest)
#include "SaveCommandTest.moc"
