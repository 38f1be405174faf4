#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// Stands for a line break forced by two backslashes at the end of a line.
inline constexpr QStringView kLineBreakMarker = u"^*^*^*^*^";

// The normalized source text, every line followed by CR LF: the text trimmed
// and cut at a NUL, forced line breaks turned into markers, "?" lines made a
// single space, and every run of blank lines between the first and the last
// line shrunk to one empty line.
QString NormalizeSourceText(QStringView text);

// The normalized text together with, for each of its lines, the 1-based number
// of the source text's line on which it begins.
struct NormalizedText {
    QString Text;
    QList<qsizetype> LineOrigins;
};

// As NormalizeSourceText, keeping track of where each line came from.
NormalizedText NormalizeSourceTextWithOrigins(QStringView text);

}  // namespace quizmelt
