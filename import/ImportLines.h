#pragma once

#include <QList>
#include <QStringView>

namespace quizmelt {

// One line of an imported file, without its line break.
struct ImportLine {
    QStringView Text;
    qsizetype Number = 0;  // 1-based
};

// The lines of an imported file: CR LF, a lone CR and a lone LF each end one
// line, and a line break at the very end adds no empty line. Views into text.
QList<ImportLine> SplitImportLines(QStringView text);

}  // namespace quizmelt
