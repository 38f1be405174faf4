#include "TextPrimitives.h"

#include "Failure.h"

#include <algorithm>
#include <vector>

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

// The texts and needles here are short: Qt's search costs a set-up per call
// that they never repay. needle is not empty.
qsizetype IndexOf(QStringView haystack, QStringView needle, qsizetype from)
{
    if (haystack.size() - from < needle.size())
        return -1;
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    const QChar* const end = haystack.end() - rest.size();
    for (const QChar* at = std::find(haystack.begin() + from, end, first); at != end;
         at = std::find(at + 1, end, first)) {
        if (QStringView(at + 1, rest.size()) == rest)
            return at - haystack.begin();
    }
    return -1;
}

// The scan shared by both replacements: occurrences are looked for in `haystack`
// and the result is copied from `s`, which has the same length.
QString ReplaceScan(const QString& s, QStringView haystack, QStringView needle,
                    QStringView replacement)
{
    if (needle.isEmpty() || s.isEmpty())
        return s;
    qsizetype found = IndexOf(haystack, needle, 0);
    if (found < 0)
        return s;
    QString result;
    result.reserve(s.size());
    qsizetype from = 0;
    while (found >= 0) {
        result.append(QStringView(s).sliced(from, found - from));
        result.append(replacement);
        from = found + needle.size();
        found = IndexOf(haystack, needle, from);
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

// True when some other code unit upper-cases to c, so that an upper-cased text
// can show c where the text itself has something else.
bool IsUpperCaseOfAnother(QChar c)
{
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        for (char32_t u = 0; u < 0x10000; ++u) {
            const char32_t upper = QChar::toUpper(u);
            if (upper != u && upper < 0x10000)
                t[upper] = true;
        }
        return t;
    }();
    return table[c.unicode()];
}

QString ReplaceAllNoCase(const QString& s, QStringView old, QStringView replacement)
{
    if (old.isEmpty() || s.isEmpty())
        return s;
    const QString upperOld = UpperCaseEachUnit(old);
    // When no other code unit upper-cases to a character of old, an occurrence in
    // the upper-cased text is one in the text itself: no copy needs to be made.
    const bool caseless = std::none_of(upperOld.begin(), upperOld.end(), IsUpperCaseOfAnother)
                          && upperOld == old;
    if (caseless)
        return ReplaceScan(s, s, old, replacement);
    return ReplaceScan(s, UpperCaseEachUnit(s), upperOld, replacement);
}

QList<QStringView> SplitText(QStringView text, QStringView separator)
{
    if (text.isEmpty())
        throw Failure(QStringLiteral("Index out of bounds (%1)").arg(1));
    QList<QStringView> pieces;
    if (separator.isEmpty()) {
        pieces.append(text);
        return pieces;
    }
    qsizetype from = 0;
    qsizetype found = IndexOf(text, separator, 0);
    while (found >= 0) {
        pieces.append(text.sliced(from, found - from));
        from = found + separator.size();
        found = IndexOf(text, separator, from);
    }
    pieces.append(text.sliced(from));
    return pieces;
}

}  // namespace quizmelt
