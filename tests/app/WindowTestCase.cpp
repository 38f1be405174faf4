/*
 * Gives each test function a new, shown window and a fresh folder in init and drops both in
 * cleanup; ClickThrough queues its steps before it clicks the button.
 */
#include "WindowTestCase.h"

#include "FormTexts.h"

#include <QPushButton>
#include <QTest>

namespace quizmelt::test {

void WindowTestCase::ClickThrough(QPushButton* button,
                                  std::initializer_list<ModalSteps::Step> stepList)
{
    ModalSteps steps;
    for (const auto& step : stepList)
        steps.Then(step);
    button->click();
    QCOMPARE(steps.Left(), 0);
    QCOMPARE(steps.Unexpected(), QStringList());
}

void WindowTestCase::init()
{
    // As the program does at start, once.
    static const bool translated = InstallWindowTranslations();
    // The static local runs InstallWindowTranslations only in the first init, and every later init
    // checks that stored result.
    QVERIFY(translated);
    form_ = std::make_unique<TForm1>();
    folder_ = std::make_unique<TestFolder>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void WindowTestCase::cleanup()
{
    form_.reset();
    folder_.reset();
}

}  // namespace quizmelt::test
