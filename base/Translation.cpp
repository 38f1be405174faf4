#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quizmelt {

namespace {

bool Install(const QLocale& locale, const QString& name, const QString& folder)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The application owns the translator, so it lives as long as the texts it gives.
    auto* translator = new QTranslator(application);
    if (translator->load(locale, name, QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

bool InstallTranslation(const QLocale& locale)
{
    return Install(locale, QStringLiteral("quizmelt"), QStringLiteral(":/i18n"));
}

bool InstallQtTranslation(const QLocale& locale)
{
    return Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quizmelt
