#pragma once

#include <QLocale>

namespace quizmelt {

// Installs into the running application the translation of the program's own
// texts for the locale's language, built into the library. False when there is
// none for it (English, the language of the source texts, needs none) or when
// no application object exists yet.
bool InstallTranslation(const QLocale& locale);

}  // namespace quizmelt
