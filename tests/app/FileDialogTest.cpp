#include "EditorText.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// In the dialog's folder, types the text into the name field until its
// completion list shows, then presses Enter as a user does: the key goes to
// the list, which has the keyboard while it is up. Notes the list into shown.
ModalSteps::Step AcceptWithCompletionListUp(const QString& folder, const QString& typed,
                                            QPointer<QAbstractItemView>* shown)
{
    return [folder, typed, shown](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY2(dialog, "a file dialog was expected");
        const auto closeOnFailure = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        dialog->setDirectory(folder);
        const auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_VERIFY(model->rowCount(model->index(folder)) > 0);
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit && nameEdit->completer());
        nameEdit->clear();
        QTest::keyClicks(nameEdit, typed);
        *shown = nameEdit->completer()->popup();
        QTRY_VERIFY((*shown)->isVisible());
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
        QTest::newRow("open dialog, whole name") << false << "task.qst" << "task.qst" << "task.qst";
        QTest::newRow("save dialog, start of a name") << true << "task.xml" << "tas" << "tas.xml";
    }

    void completionListClosesWithTheDialog()
    {
        QFETCH(bool, save);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, accepted);
        folder_->Write(existing, "Q\r\n+ a");
        SetEditorText(*form_->Memo1, QStringLiteral("Q\n+ a"));
        QPointer<QAbstractItemView> list;
        ClickThrough(save ? form_->BitBtn2 : form_->BitBtn1,
                     {AcceptWithCompletionListUp(folder_->Folder(), typed, &list)});
        FileDialog* dialog = save ? form_->SaveDialog1 : form_->OpenDialog1;
        QCOMPARE(dialog->FileName(), folder_->Path(accepted));
        QVERIFY(QFileInfo::exists(folder_->Path(accepted)));
        QVERIFY(list);
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
