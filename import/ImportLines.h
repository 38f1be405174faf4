#pragma once

#include <QStringView>

namespace quizmelt {

// One line of an imported file, without its line break.
struct ImportLine {
    QStringView Text;
    qsizetype Number = 0;  // 1-based
};

// Reads the lines of an imported file one by one: CR LF, a lone CR and a lone
// LF each end one line, and a line break at the very end adds no empty line.
// The lines are views into the text, which must outlive the reader.
class ImportLineReader {
public:
    explicit ImportLineReader(QStringView text) : text_(text) {}

    // The next line; false after the last one.
    bool Next(ImportLine& line);

private:
    QStringView text_;
    qsizetype at_ = 0;
    qsizetype number_ = 0;
};

}  // namespace quizmelt
