#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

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

// The translation of source in context (told apart from a like source by
// disambiguation) with the arguments put in for %1, %2, ... all at once, so
// that a "%2" inside the first argument stays as it is. A translation may
// leave out an argument that its source has, or take one that the source
// leaves out: a sentence in another language may need more or less.
QString TranslatedText(const char* context, const char* source, const QStringList& arguments = {},
                       const char* disambiguation = nullptr);

}  // namespace quizmelt
