#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>

namespace quizmelt::test {

// Acts on the modal windows that a command opens, one step per window, in the
// order given. A modal window that opens when no step is left is noted and
// rejected, so that a command that asks more than expected cannot hang the test.
class ModalSteps : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    ModalSteps();

    ModalSteps& Then(Step step);
    // Steps whose window never opened.
    int Left() const { return static_cast<int>(steps_.size()); }
    // Window titles and class names of the modal windows that no step expected.
    const QStringList& Unexpected() const { return unexpected_; }

private:
    void Poll();

    std::deque<Step> steps_;
    QPointer<QWidget> handled_;
    QStringList unexpected_;
};

// Waits until the file dialog has listed the folder it shows.
void WaitForTheListing(QFileDialog* dialog);

// Selects the filter (1-based; 0 keeps the one shown), types the name and presses Enter.
ModalSteps::Step AcceptFileDialog(const QString& name, int filterIndex = 0);
// Cancels a dialog.
ModalSteps::Step RejectDialog();
// Calls look with the file dialog as it was shown, then cancels it.
ModalSteps::Step LookAtFileDialog(std::function<void(QFileDialog*)> look);

// What a message box showed.
struct SeenMessageBox {
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    bool modal = false;
};

// Notes what the message box shows into seen and answers with the button.
ModalSteps::Step AnswerMessageBox(SeenMessageBox* seen,
                                  QMessageBox::StandardButton answer = QMessageBox::Ok);

}  // namespace quizmelt::test
