#include "Formats.h"

namespace quizmelt {

const QList<FormatRow>& Formats()
{
    static const QList<FormatRow> rows = {
        {Format::Tasks, QStringLiteral("tasks"), QStringLiteral("task text"), {},
         {{QStringLiteral("Текстовый файл QST (*.qst)"), TextDecoding::Auto},
          {QStringLiteral("Текстовый файл (*.txt)"), TextDecoding::Auto},
          {QStringLiteral("Текстовый файл UTF8 (*.txt)"), TextDecoding::Utf8}},
         true, QStringLiteral("qst"), QString()},
        {Format::Gift, QStringLiteral("gift"), QStringLiteral("Moodle's GIFT questions"),
         {QStringLiteral("*.gift")},
         {{QStringLiteral("Вопросы GIFT (*.gift *.txt)"), TextDecoding::Auto}},
         true, QStringLiteral("gift"),
         QStringLiteral("order questions, several input fields or a caption, and pictures")},
        {Format::Aiken, QStringLiteral("aiken"), QStringLiteral("Moodle's Aiken questions"), {},
         {{QStringLiteral("Вопросы Aiken (*.txt)"), TextDecoding::Auto}},
         true, QStringLiteral("txt"), QStringLiteral("every question but single choice, and pictures")},
        {Format::Examora, QStringLiteral("xml"), QStringLiteral("an Examora test document"),
         {QStringLiteral("*.xml")},
         {{QStringLiteral("Тест ExamoraPro (*.xml)"), TextDecoding::Auto}},
         true, QStringLiteral("xml"), QString()},
        // Only written for now: a *.xml file is told apart from a test
        // document by its root element once it can be read.
        {Format::Moodle, QStringLiteral("moodle"), QStringLiteral("Moodle XML questions"), {}, {},
         true, QStringLiteral("xml"), QString(), false},
    };
    return rows;
}

const FormatRow& RowOf(Format format)
{
    for (const FormatRow& row : Formats()) {
        if (row.Id == format)
            return row;
    }
    return Formats().front();
}

std::optional<Format> FormatNamed(QStringView name)
{
    for (const FormatRow& row : Formats()) {
        if (row.Name == name)
            return row.Id;
    }
    return std::nullopt;
}

Format FormatOfFileName(const QString& path)
{
    for (const FormatRow& row : Formats()) {
        for (const QString& pattern : row.Patterns) {
            // Every pattern is "*" and an extension.
            if (path.endsWith(QStringView(pattern).sliced(1), Qt::CaseInsensitive))
                return row.Id;
        }
    }
    return Format::Tasks;
}

QList<OpenFilter> OpenFilters()
{
    QList<OpenFilter> filters;
    for (const FormatRow& row : Formats()) {
        for (const OpenFilterRow& filter : row.OpenFilters)
            filters.append({filter.Text, row.Id, filter.Decoding});
    }
    return filters;
}

int OpenFilterOfFileName(const QString& path)
{
    const Format format = FormatOfFileName(path);
    const QList<OpenFilter> filters = OpenFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i].Form == format)
            return int(i + 1);
    }
    return 1;
}

}  // namespace quizmelt
