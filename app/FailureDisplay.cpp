#include "FailureDisplay.h"

#include "Engine.h"
#include "FormTexts.h"

#include <QApplication>
#include <QMessageBox>

#include <new>

namespace quizmelt {

void ShowFailure(const QString& message, QWidget* fallbackOwner)
{
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, WithFullStop(message),
                    QMessageBox::Ok, owner ? owner : fallbackOwner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void RunShowingFailures(const std::function<void()>& command, QWidget* fallbackOwner)
{
    try {
        command();
    } catch (const Failure& failure) {
        ShowFailure(failure.Message(), fallbackOwner);
    } catch (const std::bad_alloc&) {
        ShowFailure(QStringLiteral("Out of memory"), fallbackOwner);
    } catch (const std::exception& e) {
        ShowFailure(QString::fromLocal8Bit(e.what()), fallbackOwner);
    }
}

}  // namespace quizmelt
