/*
 * Shows failures and information in modal message boxes, and runs commands so that their
 * exceptions end in an error box instead of leaving the handler.
 */
#include "FailureDisplay.h"

#include "Engine.h"
#include "FormTexts.h"

#include <QApplication>
#include <QMessageBox>

#include <new>

namespace quizmelt {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text, QWidget* fallbackOwner)
{
    QWidget* owner = QApplication::activeWindow();
    // The active window owns the box when there is one, and fallbackOwner only otherwise.
    QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, owner ? owner : fallbackOwner);
    // Plain text format keeps a message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowFailure(const QString& message, QWidget* fallbackOwner)
{
    ShowBox(QMessageBox::Critical, WithFullStop(message), fallbackOwner);
}

void ShowInformation(const QString& text, QWidget* fallbackOwner)
{
    ShowBox(QMessageBox::Information, text, fallbackOwner);
}

void RunShowingFailures(const std::function<void()>& command, QWidget* fallbackOwner)
{
    try {
        command();
    } catch (const Failure& failure) {
        ShowFailure(failure.Message(), fallbackOwner);
    } catch (const std::bad_alloc&) {
        ShowFailure(QStringLiteral("Недостаточно памяти"), fallbackOwner);
    } catch (const std::exception& e) {
        // A text from elsewhere stands apart, in whatever language it is.
        ShowFailure(QStringLiteral("Непредвиденная ошибка (%1).").arg(QString::fromLocal8Bit(e.what())),
                    fallbackOwner);
    }
}

}  // namespace quizmelt
