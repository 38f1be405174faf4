#include "TextPrimitives.h"

#include "Failure.h"

namespace quizmelt {

QString TrimBlanks(QStringView s)
{
    return TrimBlanksView(s).toString();
}

QStringView TrimBlanksView(QStringView s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && IsBlank(s[first]))
        ++first;
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.sliced(first, last - first);
}

qsizetype TextPos(QStringView sub, QStringView s)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    return s.indexOf(sub, 0, Qt::CaseSensitive) + 1;
}

QString SubText(QStringView s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    const qsizetype start = index - 1;
    return s.sliced(start, std::min(count, s.size() - start)).toString();
}

namespace {

// The scan shared by both replacements: occurrences are looked for in `haystack`
// and the result is copied from `s`, which has the same length.
QString ReplaceScan(const QString& s, QStringView haystack, QStringView needle,
                    QStringView replacement)
{
    if (needle.isEmpty() || s.isEmpty())
        return s;
    qsizetype found = haystack.indexOf(needle, 0, Qt::CaseSensitive);
    if (found < 0)
        return s;
    QString result;
    result.reserve(s.size());
    qsizetype from = 0;
    while (found >= 0) {
        result.append(QStringView(s).sliced(from, found - from));
        result.append(replacement);
        from = found + needle.size();
        found = haystack.indexOf(needle, from, Qt::CaseSensitive);
    }
    result.append(QStringView(s).sliced(from));
    return result;
}

QString UpperCaseEachUnit(QStringView s)
{
    QString upper(s.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (QChar c : s)
        *out++ = c.toUpper();
    return upper;
}

}  // namespace

QString ReplaceAllExact(const QString& s, QStringView old, QStringView replacement)
{
    return ReplaceScan(s, s, old, replacement);
}

QString ReplaceAllNoCase(const QString& s, QStringView old, QStringView replacement)
{
    if (old.isEmpty() || s.isEmpty())
        return s;
    const QString upperOld = UpperCaseEachUnit(old);
    return ReplaceScan(s, UpperCaseEachUnit(s), upperOld, replacement);
}

QList<QString> SplitText(QStringView text, QStringView separator)
{
    if (text.isEmpty())
        throw Failure(QStringLiteral("Index out of bounds (%1)").arg(1));
    QList<QString> pieces;
    if (separator.isEmpty()) {
        pieces.append(text.toString());
        return pieces;
    }
    qsizetype from = 0;
    qsizetype found = text.indexOf(separator, 0, Qt::CaseSensitive);
    while (found >= 0) {
        pieces.append(text.sliced(from, found - from).toString());
        from = found + separator.size();
        found = text.indexOf(separator, from, Qt::CaseSensitive);
    }
    pieces.append(text.sliced(from).toString());
    return pieces;
}

}  // namespace quizmelt
