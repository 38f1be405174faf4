#include "Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace quizmelt {

bool InstallTranslation(const QLocale& locale)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The application owns the translator, so it lives as long as the texts it gives.
    auto* translator = new QTranslator(application);
    if (translator->load(locale, QStringLiteral("quizmelt"), QStringLiteral("_"),
                         QStringLiteral(":/i18n"))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace quizmelt
