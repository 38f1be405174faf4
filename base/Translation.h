#pragma once

#include <QLocale>

namespace quizmelt {

// Installs into the running application the translation of the program's own
// texts for the locale's language, built into the library. False when there is
// none for it (English, the language of the source texts, needs none) or when
// no application object exists yet.
bool InstallTranslation(const QLocale& locale);

// Installs Qt's own translation for the locale's language (qtbase, from Qt's
// translations folder: Debian's qt6-translations-l10n), which covers what Qt
// draws: the file dialogs and their questions, the editors' context menus.
// False when it is not installed or no application object exists yet.
bool InstallQtTranslation(const QLocale& locale);

}  // namespace quizmelt
