/*
 * Holds the window's fixed Russian texts and turns the engine's filter tables and findings into
 * what the dialogs and message boxes show. The filter lists are read from OpenFilters and
 * SaveFilters in table order, so a 1-based index reported by a dialog maps back to the same row by
 * subtracting one. An index outside a table falls back to its first row. Finding reports list a
 * limited number of lines and then count the rest. InstallWindowTranslations needs the application
 * object to exist already, so it must run after that object is made.
 */
#include "FormTexts.h"

#include "Engine.h"
#include "Translation.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>

namespace quizmelt {

const QString kFormCaption = QStringLiteral("Quizmelt_ExamoraPro");
const QString kApplicationTitle = QStringLiteral("DoroDoDEV_ExamoraPro");
const QString kConversionTabCaption = QStringLiteral("Преобразование");
const QString kSampleTabCaption = QStringLiteral("Образец");
const QString kDescriptionTabCaption = QStringLiteral("Описание");
const QString kSourceTextCaption = QStringLiteral("Исходный текст:");
const QString kOpenCaption = QStringLiteral("Открыть");
const QString kSaveCaption = QStringLiteral("Сохранить в XML");
const QString kOpenedFileCaption = QStringLiteral("Открыт файл:");
const QString kImportNote = QStringLiteral("* Импорт из формата Квизарь 2 ");

QString OpenedFileText(const QString& path)
{
    // For example, "/tmp/a.txt" gives "Открыт файл: /tmp/a.txt". The caption ends with its colon,
    // and one space is added after it.
    return kOpenedFileCaption + u' ' + path;
}

QStringList OpenFilterTexts()
{
    QStringList texts;
    for (const OpenFilter& filter : OpenFilters())
        texts.append(filter.Text);
    return texts;
}

OpenFilter OpenFilterAt(int filterIndex)
{
    const QList<OpenFilter> filters = OpenFilters();
    // QList::value returns the fallback for an index out of range, so 0 or an index past the table
    // opens with the first filter. The table must not be empty, because front() is taken whatever
    // the index is.
    return filters.value(filterIndex - 1, filters.front());
}

namespace {

// At most 20 findings, one a line with its line number, then how many more there are.
QStringList FindingLines(const QList<Finding>& findings)
{
    // kShown is a qsizetype so that std::min gets two arguments of the same type.
    constexpr qsizetype kShown = 20;
    QStringList lines;
    // Lists min(size, 20) findings. With 23 findings, findings 0 to 19 get a line each, and then
    // "… и ещё 3" follows.
    for (qsizetype i = 0; i < std::min(findings.size(), kShown); ++i)
        lines.append(QStringLiteral("строка %1: %2").arg(findings[i].Line).arg(findings[i].Message));
    if (findings.size() > kShown)
        lines.append(QStringLiteral("… и ещё %1").arg(findings.size() - kShown));
    return lines;
}

}  // namespace

QString ImportReportText(const QString& fileName, const QList<Finding>& findings)
{
    // The heading names only the file's name. The finding lines follow it, and all are joined with
    // newlines into one message.
    return (QStringList{QStringLiteral("Не всё удалось перенести из файла «%1»:").arg(fileName)}
            + FindingLines(findings))
        .join(u'\n');
}

bool IsLeftOutBySave(const Finding& finding)
{
    // Four kinds count as left out whatever their severity. Any other kind counts only at error
    // level.
    switch (finding.Kind) {
    case FindingKind::AnswersBeyondLimit:
    case FindingKind::ImageNotFound:
    case FindingKind::ImageNotPicture:
    case FindingKind::Format:
        return true;
    default:
        return finding.Level == Severity::Error;
    }
}

QString SaveReportText(const QString& fileName, Format format, qsizetype tasksWritten,
                       const QList<Finding>& leftOut)
{
    // One format gets the test-document sentence and every other format gets the questions
    // sentence. In both, %1 is the file name and %2 the count.
    const QString written = format == Format::Examora
                                ? QStringLiteral("В тестовый документ «%1» записано заданий: %2.")
                                : QStringLiteral("В файл «%1» записано вопросов: %2.");
    // The written line and a fixed heading come before the findings, so the report always has at
    // least these two lines.
    return (QStringList{written.arg(fileName).arg(tasksWritten),
                        QStringLiteral("Не записано или записано иначе:")}
            + FindingLines(leftOut))
        .join(u'\n');
}

const QString kUnsavedTextQuestion = QStringLiteral("Текст заданий изменён и не сохранён. Закрыть программу?");
const QString kCloseAnswer = QStringLiteral("Закрыть");
const QString kCancelAnswer = QStringLiteral("Отмена");

QStringList SaveFilterTexts()
{
    // The dialog hides the pattern that ends a filter: the shown text is the
    // table's, whether it names its pattern itself or not.
    QStringList texts;
    for (const SaveFilter& filter : SaveFilters())
        texts.append(QStringLiteral("%1 (*.%2)").arg(filter.Text, filter.Extension));
    return texts;
}

QStringList SaveFilterSuffixes()
{
    QStringList suffixes;
    // Kept in the same order as SaveFilterTexts, so the suffix at position i belongs to the filter
    // at position i.
    for (const SaveFilter& filter : SaveFilters())
        suffixes.append(filter.Extension);
    return suffixes;
}

Format FormatOfSaveFilter(int filterIndex)
{
    const QList<SaveFilter> filters = SaveFilters();
    // Has the same fallback as OpenFilterAt: an index outside the table writes the first filter's
    // format.
    return filters.value(filterIndex - 1, filters.front()).Form;
}

QStringList SampleLines()
{
    // Empty strings separate the tasks. The tasks show each kind of answer: +/- choices, numbered
    // ordering, = typed answers with an optional {label}, and a [picture] line.
    return {
        QStringLiteral("Какой месяц идет после марта?"),
        QStringLiteral("- январь"),
        QStringLiteral("+ апрель"),
        QStringLiteral("- июнь"),
        QStringLiteral("- ноябрь"),
        QStringLiteral("- август"),
        QStringLiteral(""),
        QStringLiteral("Перечислите весенние месяцы."),
        QStringLiteral("- август"),
        QStringLiteral("+ май"),
        QStringLiteral("- декабрь"),
        QStringLiteral("+ апрель"),
        QStringLiteral("+ март"),
        QStringLiteral(""),
        QStringLiteral("Укажите порядок следования всех 5 вариантов ответа:"),
        QStringLiteral("1. январь"),
        QStringLiteral("3. март"),
        QStringLiteral("5. май"),
        QStringLiteral("2. февраль"),
        QStringLiteral("4. апрель"),
        QStringLiteral(""),
        QStringLiteral("Каким по счету идет месяц май?"),
        QStringLiteral("= 5"),
        QStringLiteral(""),
        QStringLiteral("Длина сторон прямоугольника равна 3 и 4 см."),
        QStringLiteral("Найдите площадь и периметр прямоугольника."),
        QStringLiteral("= {площадь:} 12"),
        QStringLiteral("= {периметр:} 14"),
        QStringLiteral(""),
        QStringLiteral("Какой месяц идет после августа?"),
        QStringLiteral("= сентябрь"),
        QStringLiteral(""),
        QStringLiteral("На портрете изображен Ерофей Лукич ..."),
        QStringLiteral("[Vedrov.jpg]"),
        QStringLiteral("= Ведров"),
    };
}

QStringList DescriptionLines()
{
    return {
        QStringLiteral("Утилита производит преобразование текстовых файлов определенного формата в xml-файлы, подходящие для "),
        QStringLiteral("импорта в ExamoraPro."),
        QStringLiteral("Текст файла должен содержать только задания."),
        QStringLiteral("Задания отделяются друг от друга пустой строкой или несколькими пустыми строками."),
        QStringLiteral("Вначале задания идет текст вопроса. Текст вопроса может быть одна или несколько строчек."),
        QStringLiteral("После вопроса на следующей строчке может идти имя файла изображения к вопросу. Имя файла заключается "),
        QStringLiteral("в квадратные скобки и записывается относительно текущей папки или полностью."),
        QStringLiteral("Затем идут варианты ответа или верные ответы."),
        QStringLiteral("Перед вариантами ответа, в которых требуется указать один или несколько верных вариантов, ставиться "),
        QStringLiteral("либо "),
        QStringLiteral("знак \"+\", либо \"-\"."),
        QStringLiteral("Перед вариантами ответа, которые нужно упорядочить ставиться число (от 1 до 10) верного номера. После "),
        QStringLiteral("номера можно ставить либо \")\", либо \".\", либо ничего не ставить."),
        QStringLiteral("Перед верными ответами на ручной ввод ставиться знак \"=\". Затем в фигурных скобках может идти подпись к "),
        QStringLiteral("полю ввода."),
    };
}

QUrl MakerAddress()
{
    // QStringLiteral needs a string literal at compile time, so the build must define
    // QUIZMELT_MAKER_URL as one.
    return QUrl(QStringLiteral(QUIZMELT_MAKER_URL));
}

bool InstallWindowTranslations()
{
    // Without an application object nothing is installed and the default locale is left untouched.
    if (!QApplication::instance())
        return false;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The default locale is set before installing, so locale-dependent formatting is Russian even
    // when a translation fails to load.
    QLocale::setDefault(russian);
    // Both installs run before the results are combined, so a missing program translation does not
    // stop Qt's translation from being installed.
    const bool own = InstallTranslation(russian);
    const bool qt = InstallQtTranslation(russian);
    return own && qt;
}

}  // namespace quizmelt
