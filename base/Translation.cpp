/*
 * Installs translators for the program's texts and for Qt's own, both owned by the application
 * object, and puts arguments into a translated text in one pass, so no inserted argument is
 * scanned again.
 */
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
    // A failed load or install frees the translator at once instead of leaving it with the
    // application.
    delete translator;
    return false;
}

}  // namespace

QString TranslatedText(const char* context, const char* source, const QStringList& arguments,
                       const char* disambiguation)
{
    const QString text = QCoreApplication::translate(context, source, disambiguation);
    QString result;
    result.reserve(text.size());
    // A % followed by a digit from 1 to the number of arguments takes that argument; for example,
    // "%2 of %1" with ("a %2", "b") gives "b of a %2", and "%3" with two arguments stays as
    // written.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype number = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && number >= 1 && number <= arguments.size()) {
            result += arguments[number - 1];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool InstallTranslation(const QLocale& locale)
{
    return Install(locale, QStringLiteral("quizmelt"), QStringLiteral(":/i18n"));
}

bool InstallQtTranslation(const QLocale& locale)
{
    return Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quizmelt
