// Closing the window asks first when typed work would be lost: the text of
// the editor as last loaded or saved counts as kept, any other as unsaved.

#include "EditorText.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace quizmelt;
using namespace quizmelt::test;

class CloseTest;
// What the teacher did before closing.
using History = std::function<void(CloseTest*)>;
Q_DECLARE_METATYPE(History)

namespace {

// What the close question showed.
struct SeenQuestion {
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;
    QString chosen;  // the button that Enter presses
};

// Notes the question and answers with the button of the given text.
ModalSteps::Step AnswerQuestion(SeenQuestion* seen, const QString& answer)
{
    return [seen, answer](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY2(box, "a message box was expected");
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen->buttons << button->text();
            if (button->text() == answer)
                pressed = button;
        }
        seen->buttons.sort();
        seen->chosen = box->defaultButton() ? box->defaultButton()->text() : QString();
        QVERIFY2(pressed, "the question lacks the answer's button");
        pressed->click();
    };
}

}  // namespace

class CloseTest : public WindowTestCase {
    Q_OBJECT

private:
    void Type(const QString& text) { QTest::keyClicks(form_->Memo1, text); }

    // Opens a task file of the text.
    void Open(const QByteArray& text)
    {
        const QString path = folder_->Write(QStringLiteral("tasks.qst"), text);
        ClickThrough(form_->BitBtn1, {AcceptFileDialog(path, 1)});
    }

    void Save(std::initializer_list<ModalSteps::Step> steps) { ClickThrough(form_->BitBtn2, steps); }

    void SaveInto(const QString& name) { Save({AcceptFileDialog(folder_->Path(name))}); }

private slots:
    void asksOnlyWhenTypedWorkWouldBeLost_data()
    {
        QTest::addColumn<History>("history");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing done") << History([](CloseTest*) {}) << false;
        QTest::newRow("typed") << History([](CloseTest* t) { t->Type(QStringLiteral("Q")); }) << true;
        QTest::newRow("typed and deleted again") << History([](CloseTest* t) {
            t->Type(QStringLiteral("Q"));
            QTest::keyClick(t->form_->Memo1, Qt::Key_Backspace);
        }) << false;
        QTest::newRow("opened") << History([](CloseTest* t) { t->Open("Q\r\n+ a"); }) << false;
        QTest::newRow("opened and typed") << History([](CloseTest* t) {
            t->Open("Q\r\n+ a");
            t->Type(QStringLiteral("x"));
        }) << true;
        QTest::newRow("opened, typed and undone") << History([](CloseTest* t) {
            t->Open("Q\r\n+ a");
            t->Type(QStringLiteral("x"));
            t->form_->Memo1->undo();
        }) << false;
        // The text that counts as saved is the one Save wrote back into the editor.
        QTest::newRow("typed and saved") << History([](CloseTest* t) {
            t->Type(QStringLiteral("  Q"));
            QTest::keyClick(t->form_->Memo1, Qt::Key_Return);
            t->Type(QStringLiteral("+ a"));
            t->SaveInto(QStringLiteral("out.xml"));
        }) << false;
        QTest::newRow("saved and typed") << History([](CloseTest* t) {
            t->Open("Q\r\n+ a");
            t->SaveInto(QStringLiteral("out.xml"));
            t->Type(QStringLiteral("x"));
        }) << true;
        // A failed Save saves nothing, though it wrote the normalized text back.
        QTest::newRow("opened and failed to save") << History([](CloseTest* t) {
            t->Open("  Q\r\n+ a");
            SeenMessageBox failure;
            t->Save({AcceptFileDialog(t->folder_->Path(QStringLiteral("missing/out.xml"))),
                     AnswerMessageBox(&failure)});
            QVERIFY(failure.seen);
        }) << true;
    }

    void asksOnlyWhenTypedWorkWouldBeLost()
    {
        QFETCH(History, history);
        QFETCH(bool, asks);
        history(this);
        QCOMPARE(form_->TextIsUnsaved(), asks);
        SeenQuestion question;
        ModalSteps steps;
        if (asks)
            steps.Then(AnswerQuestion(&question, QStringLiteral("Закрыть")));
        QVERIFY(form_->close());
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(steps.Unexpected(), QStringList());
        QVERIFY(!form_->isVisible());
    }

    void theQuestionOffersCloseAndCancelWithCancelChosen()
    {
        Type(QStringLiteral("Question"));
        SeenQuestion question;
        ModalSteps steps;
        steps.Then(AnswerQuestion(&question, QStringLiteral("Отмена")));
        QVERIFY(!form_->close());
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(question.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(question.text, QStringLiteral("Текст заданий изменён и не сохранён. Закрыть программу?"));
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("Закрыть"), QStringLiteral("Отмена")}));
        QCOMPARE(question.chosen, QStringLiteral("Отмена"));
        QVERIFY(form_->isVisible());
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Question"));
    }

    // The window manager's close (the close button, Alt+F4) comes as a close
    // event that is not the program's own.
    void theWindowManagersCloseAsksToo()
    {
        Type(QStringLiteral("Question"));
        SeenQuestion question;
        ModalSteps steps;
        steps.Then(AnswerQuestion(&question, QStringLiteral("Отмена")));
        QCloseEvent event;
        event.setAccepted(true);
        QApplication::sendEvent(form_.get(), &event);
        QCOMPARE(steps.Left(), 0);
        QVERIFY(question.seen);
        QVERIFY(!event.isAccepted());
    }
};

QTEST_MAIN(CloseTest)
#include "CloseTest.moc"
