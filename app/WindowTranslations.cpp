#include "WindowTranslations.h"

#include "conversion/Translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quizmelt {

namespace {

// Qt's translation of its own widgets, from Debian's qt6-translations-l10n.
bool InstallQtTranslation(const QLocale& locale)
{
    // The application owns the translator, so it lives as long as the texts it gives.
    auto* translator = new QTranslator(QApplication::instance());
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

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
