/*
 * Drives the program's file dialogs through the main window's Open and Save buttons, with
 * ModalSteps steps acting on each dialog as it comes up. The tests check what a user meets there.
 * Pressing Enter in the name field's completion list accepts the name, and the list closes with
 * the dialog. The details view speaks Russian, and its size, kind and date columns fit their
 * texts. A zero width saved for the places list is not kept, and the last folder used is stored in
 * the settings. Files are made in the fixture's folder_, and the window is form_.
 */
#include "EditorText.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// In the dialog's folder, types the text into the name field until its
// completion list shows, then presses Enter as a user does: the key goes to
// the list, which has the keyboard while it is up. Notes the list into shown.
ModalSteps::Step AcceptWithCompletionListUp(const QString& folder, const QString& typed,
                                            QPointer<QAbstractItemView>* shown)
{
    // The step is run with the modal window that came up. Its strings are captured by value, and
    // shown points at the caller's QPointer so the list can still be looked at after the dialog is
    // gone.
    return [folder, typed, shown](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY2(dialog, "a file dialog was expected");
        // A failed check returns from the step early. Rejecting the dialog then ends its modal
        // loop instead of leaving the test waiting on an open dialog.
        const auto closeOnFailure = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        dialog->setDirectory(folder);
        const auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        // QFileSystemModel lists a folder in the background, so this waits until the folder has
        // rows. Before that, the completer has no names to offer.
        QTRY_VERIFY(model->rowCount(model->index(folder)) > 0);
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit && nameEdit->completer());
        nameEdit->clear();
        QTest::keyClicks(nameEdit, typed);
        *shown = nameEdit->completer()->popup();
        QTRY_VERIFY((*shown)->isVisible());
        // The list must be the active popup, which has the keyboard, so Enter is sent to it rather
        // than to the name field.
        QCOMPARE(QApplication::activePopupWidget(), shown->data());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    };
}

}  // namespace

class FileDialogTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void completionListClosesWithTheDialog_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("existing");  // in the folder, found by the completion
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accepted");  // the name the dialog then holds
        // The save row types only the start of an existing name. The dialog then holds that start
        // with .xml added, not the completed name.
        QTest::newRow("open dialog, whole name") << false << "task.qst" << "task.qst" << "task.qst";
        QTest::newRow("save dialog, start of a name") << true << "task.xml" << "tas" << "tas.xml";
    }

    void completionListClosesWithTheDialog()
    {
        QFETCH(bool, save);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, accepted);
        // The existing file gives the completion something to find.
        folder_->Write(existing, "Q\r\n+ a");
        // The editor holds a task, so Save has text to write.
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n+ a"));
        QPointer<QAbstractItemView> list;
        ClickThrough(save ? form_->BitBtn2 : form_->BitBtn1,
                     {AcceptWithCompletionListUp(folder_->Folder(), typed, &list)});
        FileDialog* dialog = save ? form_->SaveDialog1 : form_->OpenDialog1;
        QCOMPARE(dialog->FileName(), folder_->Path(accepted));
        // The file exists afterwards. For Open it was written above; for Save the program wrote it
        // on accepting.
        QVERIFY(QFileInfo::exists(folder_->Path(accepted)));
        QVERIFY(list);
        // The list still exists but is hidden, and no popup is left active, so it closed together
        // with the dialog.
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
    // Qt shows the kinds of files in English and sizes and dates as the
    // desktop's language has them; the window speaks Russian throughout.
    void detailsAreRussian()
    {
        QDir(folder_->Folder()).mkdir(QStringLiteral("Уроки"));
        // 1536 bytes are one and a half kilobytes, expected below as 1,5 with a comma and a
        // no-break space before the unit.
        const QString big = folder_->Write(QStringLiteral("big.qst"), QByteArray(1536, '\0'));
        folder_->Write(QStringLiteral("small.qst"), QByteArray(12, '\0'));
        // A known modification time is set on big.qst so that the date column's text can be
        // compared exactly.
        const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        form_->OpenDialog1->Accept(big, 1);
        QMap<QString, QStringList> details;  // name: size, kind, date
        ClickThrough(form_->BitBtn1, {LookAtFileDialog([&details](QFileDialog* dialog) {
            WaitForTheListing(dialog);
            const auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            const QAbstractItemModel* shown = view->model();
            for (int row = 0; row < shown->rowCount(view->rootIndex()); ++row) {
                // Cells are read through the view's own model, so these are the texts the view
                // shows. Column 0 is the name, then come size, kind and date.
                const auto cell = [&](int column) { return shown->index(row, column, view->rootIndex()).data().toString(); };
                details[cell(0)] = {cell(1), cell(2), cell(3)};
            }
        })});
        QCOMPARE(details.value(QStringLiteral("Уроки")).value(1), QStringLiteral("Папка"));
        // A folder shows no size, only its kind.
        QCOMPARE(details.value(QStringLiteral("Уроки")).value(0), QString());
        QCOMPARE(details.value(QStringLiteral("big.qst")),
                 (QStringList{QStringLiteral("1,5\u00A0КБ"), QStringLiteral("Файл QST"), QStringLiteral("05.03.2024 14:07")}));
        QCOMPARE(details.value(QStringLiteral("small.qst")).value(0), QStringLiteral("12\u00A0байт"));
    }

    void sizesReadAsInRussian_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 байт";
        // Byte counts get a group separator, so 1023 reads as 1 023.
        QTest::newRow("bytes") << qint64(1023) << "1 023 байт";
        // From 1024 bytes on, sizes are in kilobytes with one decimal.
        QTest::newRow("a kilobyte") << qint64(1024) << "1,0 КБ";
        // 15 * 1024 + 700 = 16060 bytes, which is 15.68 kilobytes, expected as a whole 16 with no
        // decimal.
        QTest::newRow("tens of kilobytes") << qint64(15 * 1024 + 700) << "16 КБ";
        // 3 MiB plus half a MiB gives 3,5.
        QTest::newRow("megabytes") << (qint64(3) << 20) + (qint64(1) << 19) << "3,5 МБ";
        QTest::newRow("gigabytes") << (qint64(250) << 30) << "250 ГБ";
    }

    void sizesReadAsInRussian()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // The table writes plain spaces so it stays readable. They are turned into no-break spaces
        // to match the text FileSizeText returns.
        QCOMPARE(FileSizeText(bytes), QString(text).replace(u' ', QChar(0x00A0)));
    }

    // At the dialog's first size the size, kind and date columns fit what
    // they show, and the name takes the rest.
    void detailColumnsFitTheirContents()
    {
        QDir(folder_->Folder()).mkdir(QStringLiteral("Контрольные работы"));
        const QString tasks = folder_->Write(QStringLiteral("tasks.qst"), QByteArray(5000, '\xFF'));
        form_->OpenDialog1->Accept(tasks, 1);
        bool looked = false;
        ClickThrough(form_->BitBtn1, {LookAtFileDialog([&looked](QFileDialog* dialog) {
            WaitForTheListing(dialog);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            QVERIFY(view->isVisible());
            const QHeaderView* header = view->header();
            const QAbstractItemView* items = view;
            const auto fits = [&](int column) {
                // A column fits when it is exactly as wide as the wider of its contents' size hint
                // and its header's hint. QTRY waits because the columns may be sized only once the
                // listing is in.
                return header->sectionSize(column)
                       == std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
            };
            QTRY_VERIFY(fits(1) && fits(2) && fits(3));
            // No text of theirs is cut short.
            const QAbstractItemModel* shown = view->model();
            for (int column = 1; column <= 3; ++column) {
                for (int row = 0; row < shown->rowCount(view->rootIndex()); ++row) {
                    const QString text = shown->index(row, column, view->rootIndex()).data().toString();
                    // Strictly narrower than the column, so each text has its whole width to draw
                    // in.
                    QVERIFY2(view->fontMetrics().horizontalAdvance(text) < header->sectionSize(column),
                             qPrintable(text));
                }
            }
            // The four columns together take exactly the viewport's width: no horizontal scrolling
            // and no empty strip on the right.
            QCOMPARE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(3),
                     view->viewport()->width());
            // The name column takes whatever is left, so it ends wider than the kind column.
            QVERIFY(header->sectionSize(0) > header->sectionSize(2));
            looked = true;
        })});
        QVERIFY(looked);
    }

    // The rows another filter shows are fitted too, while the dialog keeps its size.
    void detailColumnsFitAnotherFiltersRows()
    {
        folder_->Write(QStringLiteral("test.xml"), QByteArray("<Examora/>"));
        const QString tasks = folder_->Write(QStringLiteral("tasks.qst"), QByteArray("Вопрос\r\n+ да\r\n"));
        // indexOf gives -1 for a missing filter, which becomes 0 and fails the check below. The
        // filter numbers given to Accept start at 1.
        const int documentFilter = int(form_->OpenDialog1->nameFilters().indexOf(
                                       QStringLiteral("Тест ExamoraPro (*.xml)"))) + 1;
        QVERIFY(documentFilter > 0);
        form_->OpenDialog1->Accept(folder_->Path(QStringLiteral("test.xml")), documentFilter);
        bool looked = false;
        ClickThrough(form_->BitBtn1, {LookAtFileDialog([&](QFileDialog* dialog) {
            WaitForTheListing(dialog);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            const QHeaderView* header = view->header();
            const QAbstractItemView* items = view;
            // Switching to the first filter, while the dialog keeps the size it opened at, brings
            // tasks.qst into the list. Its kind text must then fit the kind column.
            dialog->selectNameFilter(dialog->nameFilters().constFirst());
            const QString kind = FileKindText(QFileInfo(tasks));
            QTRY_VERIFY(header->sectionSize(2) == std::max(items->sizeHintForColumn(2), header->sectionSizeHint(2))
                        && view->fontMetrics().horizontalAdvance(kind) < header->sectionSize(2));
            looked = true;
        })});
        QVERIFY(looked);
    }

    // A dialog made and never shown, as one of the two is in most runs, keeps
    // the list of places as no width at all (under X) for Qt's next dialogs:
    // they still show it whole.
    void theListOfPlacesKeepsItsWidth()
    {
        // Writes a zero width for the places list into Qt's own file dialog settings, as the
        // test's comment says an unshown dialog leaves behind.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).setValue(QStringLiteral("FileDialog/sidebarWidth"), 0);
        FileDialog dialog(nullptr, QFileDialog::AcceptOpen, {QStringLiteral("A (*.qst)")}, QStringLiteral("qst"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        QVERIFY(splitter);
        const QWidget* places = splitter->widget(0);
        // The places list must open wider than its minimum and at least as wide as it asks to be.
        // The message gives the width found.
        QVERIFY2(splitter->sizes().constFirst() > places->minimumSizeHint().width()
                     && splitter->sizes().constFirst() >= places->sizeHint().width(),
                 qPrintable(QString::number(splitter->sizes().constFirst())));
        dialog.reject();
    }

    // As the system the program was written for does: kept for the next run too.
    void theFolderLastUsedIsKept()
    {
        QDir(folder_->Folder()).mkdir(QStringLiteral("kept"));
        // Accepting a file in kept makes that folder the last one used.
        form_->SaveDialog1->Accept(folder_->Path(QStringLiteral("kept/out.xml")), 1);
        QCOMPARE(FileDialog::LastFolder(), folder_->Path(QStringLiteral("kept")));
        // The folder is also written to the program's settings under LastFolder, so a later run
        // can start there.
        QSettings settings(QSettings::UserScope, QStringLiteral("quizmelt"), QStringLiteral("quizmelt"));
        QCOMPARE(settings.value(QStringLiteral("LastFolder")).toString(), folder_->Path(QStringLiteral("kept")));
        // A folder that is gone is no place to start in.
        QVERIFY(QDir(folder_->Path(QStringLiteral("kept"))).removeRecursively());
        // Once the folder is removed, LastFolder gives an empty string rather than the missing
        // path.
        QCOMPARE(FileDialog::LastFolder(), QString());
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
