// Registered twice, under a Russian and an English desktop locale: what Qt
// draws for the window is Russian under both.
#include "FileDialog.h"
#include "FormTexts.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// What the overwrite question showed.
struct SeenQuestion {
    QString title;
    QString text;
    // Button texts keep their & mnemonic marks, and the checks compare those too.
    QString yes;
    QString no;
};

// Notes the question into seen and answers yes.
ModalSteps::Step AnswerYes(SeenQuestion* seen)
{
    // Both Yes and No must exist. The texts are taken before the click closes the box.
    return [seen](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY2(box, "a message box was expected");
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* no = box->button(QMessageBox::No);
        QVERIFY(yes && no);
        *seen = {box->windowTitle(), box->text(), yes->text(), no->text()};
        yes->click();
    };
}

// A missing label yields a text naming it, so the failing QCOMPARE shows which label was not
// found.
QString LabelText(const QFileDialog& dialog, const char* name)
{
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QString::fromLatin1(name));
}

}  // namespace

class RussianQtTextsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The locale is logged because this test runs under two locales, and the output must tell
        // the runs apart.
        qInfo("desktop locale %s", qPrintable(QLocale::system().name()));
        // Translations are installed before any window text is checked.
        QVERIFY(InstallWindowTranslations());
    }

    void overwriteQuestionIsRussian()
    {
        // Because the output file already exists, the save dialog asks whether to replace it.
        const QString output = folder_->Write(QStringLiteral("old.xml"), "old");
        form_->Memo1->setPlainText(QStringLiteral("Q\n+ a"));
        SeenQuestion question;
        ClickThrough(form_->BitBtn2, {AcceptFileDialog(output), AnswerYes(&question)});
        // The question carries the save dialog's title, the same one checked for the save row
        // below.
        QCOMPARE(question.title, QStringLiteral("Сохранить как"));
        QCOMPARE(question.text, QStringLiteral("old.xml уже существует.\nЗаменить его?"));
        QCOMPARE(question.yes, QStringLiteral("&Да"));
        QCOMPARE(question.no, QStringLiteral("&Нет"));
        QVERIFY(ReadBytes(output).startsWith("<?xml"));
    }

    void fileDialogsAreRussian_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accept");
        QTest::newRow("open") << false << "Открыть" << "&Открыть";
        QTest::newRow("save") << true << "Сохранить как" << "&Сохранить";
    }

    void fileDialogsAreRussian()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QString, accept);
        form_->Memo1->setPlainText(QStringLiteral("Q\n+ a"));
        // Уроки gives the listing a folder, whose row must show the translated folder kind.
        QVERIFY(QDir(folder_->Folder()).mkdir(QStringLiteral("Уроки")));
        (save ? form_->SaveDialog1 : form_->OpenDialog1)->Accept(folder_->Path(QStringLiteral("x.qst")), 1);
        bool seen = false;
        ClickThrough(save ? form_->BitBtn2 : form_->BitBtn1, {LookAtFileDialog([&](QFileDialog* dialog) {
            seen = true;
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(LabelText(*dialog, "lookInLabel"), QStringLiteral("Перейти к:"));
            QCOMPARE(LabelText(*dialog, "fileNameLabel"), QStringLiteral("&Имя файла:"));
            QCOMPARE(LabelText(*dialog, "fileTypeLabel"), QStringLiteral("Типы файлов:"));
            const auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            // Each button is checked before its text is read, so a missing button fails the test
            // instead of crashing it.
            QVERIFY(buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open));
            QCOMPARE(buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open)->text(), accept);
            QVERIFY(buttons->button(QDialogButtonBox::Cancel));
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
            // The details of the files too: their columns and the kind of a folder.
            WaitForTheListing(dialog);
            const auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            const QAbstractItemModel* shown = view->model();
            QStringList columns;
            // Collects the header of each column under the view's root index.
            for (int column = 0; column < shown->columnCount(view->rootIndex()); ++column)
                columns << shown->headerData(column, Qt::Horizontal).toString();
            QCOMPARE(columns, (QStringList{QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип"),
                                           QStringLiteral("Дата изменения")}));
            // The view takes the listed folder as its root a moment after the model lists it.
            QTRY_COMPARE(shown->index(0, 0, view->rootIndex()).data().toString(), QStringLiteral("Уроки"));
            // Column 2 is the type column, as the headers checked above show.
            const QModelIndex lessons = shown->index(0, 2, view->rootIndex());
            QCOMPARE(lessons.data().toString(), QStringLiteral("Папка"));
        })});
        // seen shows that the dialog opened and the look ran.
        QVERIFY(seen);
    }

    void editorMenusAreRussian()
    {
        // Empty strings stand for separators, whose action text is empty.
        const QStringList editable{QStringLiteral("&Отменить действие\tCtrl+Z"),
                                   QStringLiteral("&Повторить действие\tCtrl+Y"),
                                   QString(),
                                   QStringLiteral("&Вырезать\tCtrl+X"),
                                   QStringLiteral("&Копировать\tCtrl+C"),
                                   QStringLiteral("В&ставить\tCtrl+V"),
                                   QStringLiteral("Удалить"),
                                   QString(),
                                   QStringLiteral("Выделить всё\tCtrl+A")};
        const QStringList readOnly{QStringLiteral("&Копировать\tCtrl+C"), QString(),
                                   QStringLiteral("Выделить всё\tCtrl+A")};
        // Memo1 is editable; Memo2 and Memo3 expect only the copy and select-all entries.
        const std::pair<QPlainTextEdit*, QStringList> editors[] = {
            {form_->Memo1, editable}, {form_->Memo2, readOnly}, {form_->Memo3, readOnly}};
        for (const auto& [editor, expected] : editors) {
            // The caller owns the menu that createStandardContextMenu returns, hence the
            // unique_ptr.
            const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
            QStringList texts;
            for (const QAction* action : menu->actions())
                texts << action->text();
            QCOMPARE(texts, expected);
        }
    }
};

QTEST_MAIN(RussianQtTextsTest)
#include "RussianQtTextsTest.moc"
