#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quizmelt {

// Shows a failure's message in a modal error box captioned with the
// application title, owned by the active window (fallbackOwner when there is
// none); a full stop is added as WithFullStop says.
void ShowFailure(const QString& message, QWidget* fallbackOwner);

// Shows a text for the user's information in a modal box captioned with the
// application title, owned as ShowFailure's box is.
void ShowInformation(const QString& text, QWidget* fallbackOwner);

// Runs a command to its end; a failure ends it where it arises and is shown.
// Qt cannot carry an exception through its event loop, so every handler ends here.
void RunShowingFailures(const std::function<void()>& command, QWidget* fallbackOwner);

}  // namespace quizmelt
