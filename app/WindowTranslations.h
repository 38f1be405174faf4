#pragma once

namespace quizmelt {

// The window speaks Russian whatever the desktop's language: installs the
// Russian translation of the program's own texts and Qt's own, which covers
// what Qt draws for the window (the file dialogs and their questions, the
// editors' context menus). False when either is missing; the window then
// shows those texts in English.
bool InstallWindowTranslations();

}  // namespace quizmelt
