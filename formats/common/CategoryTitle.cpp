/*
 * Splits a Moodle category path into trimmed names, skips the leading context names and one "top"
 * after them, and returns the last name left that is not empty.
 */
#include "CategoryTitle.h"

#include "TextPrimitives.h"

#include <QStringList>

namespace quizmelt {

namespace {

// The names of a path's categories, "//" read as a "/" of a name.
QStringList CategoryNames(QStringView path)
{
    QStringList names(1);
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != u'/') {
            names.back() += path[i];
        } else if (i + 1 < path.size() && path[i + 1] == u'/') {
            // Example: "a//b/c" gives the names "a/b" and "c".
            names.back() += u'/';
            ++i;
        } else {
            names.append(QString());
        }
    }
    for (QString& name : names)
        name = TrimBlanks(name);
    return names;
}

bool IsContext(QStringView name)
{
    return name.size() >= 2 && name.startsWith(u'$') && name.endsWith(u'$');
}

}  // namespace

QString TitleOfCategoryPath(QStringView path)
{
    const QStringList names = CategoryNames(path);
    qsizetype first = 0;
    // Empty names and "$...$" names are skipped only at the start; a trailing "/" leaves an empty
    // last name, which the backward scan passes over.
    while (first < names.size() && (names[first].isEmpty() || IsContext(names[first])))
        ++first;
    if (first < names.size() && names[first] == u"top")
        ++first;
    for (qsizetype i = names.size() - 1; i >= first; --i) {
        if (!names[i].isEmpty())
            return names[i];
    }
    return QString();
}

}  // namespace quizmelt
