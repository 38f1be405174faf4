/*
 * Returns false at once when no application object exists; otherwise both translations are tried,
 * even when the first fails.
 */
#include "WindowTranslations.h"

#include "Translation.h"

#include <QApplication>
#include <QLocale>

namespace quizmelt {

bool InstallWindowTranslations()
{
    if (!QApplication::instance())
        return false;
    const QLocale russian(QLocale::Russian);
    const bool own = InstallTranslation(russian);
    const bool qt = InstallQtTranslation(russian);
    return own && qt;
}

}  // namespace quizmelt
