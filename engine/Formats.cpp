/*
 * Keeps one static table of formats and derives every lookup from it: finding a format by name,
 * guessing it from a file's extension and then from an XML root element, and listing the open and
 * save filters the dialogs show. Open filter numbers are 1-based positions in the list that joins
 * every row's OpenFilters in table order. Save filters are the rows with a positive SaveRank,
 * sorted by that rank. FormatOfFile chains the extension guess into the root-element check, and
 * OpenFilterOfFile picks that format's first filter.
 */
#include "Formats.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace quizmelt {

const QList<FormatRow>& Formats()
{
    // The table is built once, on the first call. Its row order matters: it fixes the open filter
    // numbers, and the first matching pattern wins, so a *.xml name guesses Examora before Moodle.
    static const QList<FormatRow> rows = {
        {.Id = Format::Tasks,
         .Name = QStringLiteral("tasks"),
         .Description = QStringLiteral("task text"),
         .OpenFilters = {{QStringLiteral("Текстовый файл QST (*.qst)"), TextDecoding::Auto},
                         {QStringLiteral("Текстовый файл (*.txt)"), TextDecoding::Auto},
                         {QStringLiteral("Текстовый файл UTF8 (*.txt)"), TextDecoding::Utf8}},
         .Writes = true,
         .Extension = QStringLiteral("qst"),
         .SaveFilter = QStringLiteral("Текст заданий (*.qst)"),
         .SaveRank = 5},
        {.Id = Format::Gift,
         .Name = QStringLiteral("gift"),
         .Description = QStringLiteral("Moodle's GIFT questions"),
         .Patterns = {QStringLiteral("*.gift")},
         .OpenFilters = {{QStringLiteral("Вопросы GIFT (*.gift *.txt)"), TextDecoding::Auto}},
         .Writes = true,
         .Extension = QStringLiteral("gift"),
         .CannotCarry = QStringLiteral("order questions, several input fields or a caption, and pictures"),
         .SaveFilter = QStringLiteral("Вопросы GIFT (*.gift)"),
         .SaveRank = 3},
        {.Id = Format::Aiken,
         .Name = QStringLiteral("aiken"),
         .Description = QStringLiteral("Moodle's Aiken questions"),
         .OpenFilters = {{QStringLiteral("Вопросы Aiken (*.txt)"), TextDecoding::Auto}},
         .Writes = true,
         .Extension = QStringLiteral("txt"),
         .CannotCarry = QStringLiteral("every question but single choice, and pictures"),
         .SaveFilter = QStringLiteral("Вопросы Aiken (*.txt)"),
         .SaveRank = 4},
        {.Id = Format::Examora,
         .Name = QStringLiteral("xml"),
         .Description = QStringLiteral("an Examora test document"),
         .Patterns = {QStringLiteral("*.xml")},
         .OpenFilters = {{QStringLiteral("Тест ExamoraPro (*.xml)"), TextDecoding::Auto}},
         .Writes = true,
         .Extension = QStringLiteral("xml"),
         .SaveFilter = QStringLiteral("XML-файл"),
         .SaveRank = 1},
        // A *.xml file is told apart from a test document by its root element.
        {.Id = Format::Moodle,
         .Name = QStringLiteral("moodle"),
         .Description = QStringLiteral("Moodle XML questions"),
         .Patterns = {QStringLiteral("*.xml")},
         .OpenFilters = {{QStringLiteral("Вопросы Moodle XML (*.xml)"), TextDecoding::Auto}},
         .Writes = true,
         .Extension = QStringLiteral("xml"),
         .SaveFilter = QStringLiteral("Вопросы Moodle XML (*.xml)"),
         .SaveRank = 2},
    };
    return rows;
}

const FormatRow& RowOf(Format format)
{
    for (const FormatRow& row : Formats()) {
        if (row.Id == format)
            return row;
    }
    // A format with no row falls back to the first row, task text.
    return Formats().front();
}

std::optional<Format> FormatNamed(QStringView name)
{
    for (const FormatRow& row : Formats()) {
        // The match is exact and case-sensitive: "xml" gives Examora, while "XML" gives nullopt.
        if (row.Name == name)
            return row.Id;
    }
    return std::nullopt;
}

Format FormatOfFileName(const QString& path)
{
    for (const FormatRow& row : Formats()) {
        // Only Gift, Examora and Moodle have patterns, so "a.txt" matches none of them and falls
        // through to task text.
        for (const QString& pattern : row.Patterns) {
            // Every pattern is "*" and an extension.
            if (path.endsWith(QStringView(pattern).sliced(1), Qt::CaseInsensitive))
                return row.Id;
        }
    }
    return Format::Tasks;
}

Format XmlFormatOf(const QString& path, Format given)
{
    // Only the two XML formats can be corrected by content; any other format is kept as given.
    if (given != Format::Examora && given != Format::Moodle)
        return given;
    // The root element stands within the first bytes of any file Moodle or Examora writes.
    constexpr qint64 kFirstBytes = 64 * 1024;
    // A FIFO or a device is never opened here, where opening it could wait
    // for ever: reading it refuses it as it refuses any file that is not one.
    if (!QFileInfo(path).isFile())
        return given;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return given;
    // Only the first 64 KiB are parsed. When no start element appears in them, the loop ends and
    // the given format stands.
    QXmlStreamReader reader(file.read(kFirstBytes));
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        // The first start element decides the format, and a root with any other name keeps the
        // given one.
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            // With namespace processing off, the name includes any prefix, so a root named
            // "m:quiz" is not recognised.
            if (reader.qualifiedName() == u"quiz")
                return Format::Moodle;
            if (reader.qualifiedName() == u"Examora")
                return Format::Examora;
            return given;
        }
    }
    return given;
}

Format FormatOfFile(const QString& path)
{
    return XmlFormatOf(path, FormatOfFileName(path));
}

QList<OpenFilter> OpenFilters()
{
    QList<OpenFilter> filters;
    // The list is rebuilt on each call, in table order.
    for (const FormatRow& row : Formats()) {
        for (const OpenFilterRow& filter : row.OpenFilters)
            filters.append({filter.Text, row.Id, filter.Decoding});
    }
    return filters;
}

int OpenFilterOfFile(const QString& path)
{
    return OpenFilterOfFormat(FormatOfFile(path));
}

int OpenFilterOfFormat(Format format)
{
    const QList<OpenFilter> filters = OpenFilters();
    // Tasks takes filters 1 to 3, Gift 4, Aiken 5, Examora 6 and Moodle 7, so Moodle returns 7. A
    // format with no filter returns 1.
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i].Form == format)
            return int(i + 1);
    }
    return 1;
}

QList<SaveFilter> SaveFilters()
{
    QList<const FormatRow*> offered;
    for (const FormatRow& row : Formats()) {
        if (row.SaveRank > 0)
            offered.append(&row);
    }
    // The ranks are distinct, so the order is fixed: Examora, Moodle, Gift, Aiken, then task text.
    std::sort(offered.begin(), offered.end(),
              [](const FormatRow* a, const FormatRow* b) { return a->SaveRank < b->SaveRank; });
    QList<SaveFilter> filters;
    for (const FormatRow* row : offered)
        filters.append({row->SaveFilter, row->Extension, row->Id});
    return filters;
}

}  // namespace quizmelt
