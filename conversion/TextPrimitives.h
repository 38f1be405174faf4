#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// Blank means a code unit from U+0000 to U+0020; other Unicode spaces are not blank.
constexpr bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// s without its leading and trailing blanks.
QString TrimBlanks(QStringView s);
// The same, as a view into s.
QStringView TrimBlanksView(QStringView s);

inline bool IsBlankText(QStringView s)
{
    for (QChar c : s) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

// 1-based position of the first exact occurrence of sub in s; 0 when there is
// none or either text is empty.
qsizetype TextPos(QStringView sub, QStringView s);

// At most count characters of s from the 1-based index; an index below 1 counts as 1.
QString SubText(QStringView s, qsizetype index, qsizetype count);

// Every non-overlapping occurrence of old, found from the left, replaced by
// replacement; inserted text is never scanned again. An empty old changes nothing.
QString ReplaceAllExact(const QString& s, QStringView old, QStringView replacement);

// As ReplaceAllExact, but occurrences are found in upper-cased copies (one code
// unit to one code unit); the text outside the occurrences keeps its case.
QString ReplaceAllNoCase(const QString& s, QStringView old, QStringView replacement);

// The pieces between the exact occurrences of separator, empty pieces included,
// as views into text. Throws Failure "Index out of bounds (1)" for an empty text.
QList<QStringView> SplitText(QStringView text, QStringView separator);

}  // namespace quizmelt
