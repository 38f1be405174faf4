/*
 * Drives a test's modal windows. A ModalSteps object polls every 10 ms on the Qt event loop, which
 * keeps running inside each modal exec. On each poll it finds the active modal widget and hands it
 * to the next queued Step; when no step is left, it notes the window and closes it. The factory
 * functions build Steps that check the window's type, wait for a file dialog's listing, type a
 * name, cancel, or record and answer a message box. Queue the steps with Then before the command
 * that opens the windows runs, and keep the object alive until that command returns.
 */
#include "ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace quizmelt::test {

namespace {

constexpr int kPollMilliseconds = 10;

}  // namespace

void WaitForTheListing(QFileDialog* dialog)
{
    // The dialog lists its folder in the background and then selects the name it
    // proposed, which would overwrite a name typed before. It shows the folder's
    // subfolders and the files that its filter lets through, hidden ones aside.
    const auto* model = dialog->findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QString path = dialog->directory().absolutePath();
    QDir listed(path);
    listed.setNameFilters(model->nameFilters());
    listed.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    const QModelIndex folder = model->index(path);
    // QTRY_COMPARE keeps the event loop turning between tries, so the background listing can
    // arrive. If the counts never agree, the test fails after the timeout.
    QTRY_COMPARE(model->rowCount(folder), int(listed.count()));
    // The counts can agree before the dialog has selected its proposed name. This pause lets that
    // selection happen before a caller types.
    QTest::qWait(20);
}

ModalSteps::ModalSteps()
{
    // The first poll runs once the event loop turns, which happens inside the modal window's own
    // loop. Steps given with Then before the click are therefore already queued.
    QTimer::singleShot(kPollMilliseconds, this, &ModalSteps::Poll);
}

ModalSteps& ModalSteps::Then(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

void ModalSteps::Poll()
{
    // A fresh timer each time: a step may itself wait in the loop of a further modal window.
    QTimer::singleShot(kPollMilliseconds, this, &ModalSteps::Poll);
    // A hidden window is forgotten, so a dialog shown again counts as new and takes the next step.
    // QPointer also becomes null if the widget is deleted.
    if (handled_ && !handled_->isVisible())
        handled_ = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    // Skips a window that was already acted on and is still showing, such as a dialog whose Return
    // press has not closed it yet, so no step is spent twice.
    if (!modal || !modal->isVisible() || modal == handled_)
        return;
    handled_ = modal;
    if (steps_.empty()) {
        unexpected_ << modal->windowTitle() + u' ' + QString::fromLatin1(modal->metaObject()->className());
        // Rejecting a QDialog makes its exec return as if cancelled; any other widget is closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Popped before the call because a step may open a nested modal loop. Poll runs again inside
    // that loop and must find the next step, not this one.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step(modal);
}

ModalSteps::Step AcceptFileDialog(const QString& name, int filterIndex)
{
    return [name, filterIndex](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY2(dialog, "a file dialog was expected");
        WaitForTheListing(dialog);
        // Filters count from 1, so filterIndex 3 selects nameFilters()[2]. value() gives an empty
        // string past the end.
        if (filterIndex > 0)
            dialog->selectNameFilter(dialog->nameFilters().value(filterIndex - 1));
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        nameEdit->setText(name);
        // Return lets the dialog accept through its own checks, as a user's key press would,
        // rather than calling accept() directly.
        QTest::keyClick(nameEdit, Qt::Key_Return);
    };
}

ModalSteps::Step RejectDialog()
{
    return [](QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        QVERIFY2(dialog, "a dialog was expected");
        dialog->reject();
    };
}

ModalSteps::Step LookAtFileDialog(std::function<void(QFileDialog*)> look)
{
    return [look = std::move(look)](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY2(dialog, "a file dialog was expected");
        look(dialog);
        // Cancelled after the look, so the command sees no choice.
        dialog->reject();
    };
}

ModalSteps::Step AnswerMessageBox(SeenMessageBox* seen, QMessageBox::StandardButton answer)
{
    return [seen, answer](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY2(box, "a message box was expected");
        // Everything is recorded before the click, since the click closes the box. seen must
        // outlive the step.
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->owner = box->parentWidget();
        seen->modal = box->isModal();
        QAbstractButton* button = box->button(answer);
        QVERIFY2(button, "the message box lacks the answer's button");
        button->click();
    };
}

}  // namespace quizmelt::test
