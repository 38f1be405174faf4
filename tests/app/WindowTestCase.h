#pragma once

#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestFiles.h"

#include <QObject>

#include <initializer_list>
#include <memory>

class QPushButton;

namespace quizmelt::test {

// A shown window and a fresh folder for each test function of a window test,
// with the window's translations installed as the program installs them.
class WindowTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TestFolder> folder_;

    // Clicks the button, acting on the dialogs and message boxes it opens with
    // the steps, in order, and checks that each step was used and no other
    // window came up.
    void ClickThrough(QPushButton* button, std::initializer_list<ModalSteps::Step> stepList);

private slots:
    void init();
    void cleanup();
};

}  // namespace quizmelt::test
