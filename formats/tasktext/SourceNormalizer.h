#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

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

// Normalizes a text without blanks at its ends, given in pieces that each end
// with a line break but the last: the same text and origins as normalizing
// the whole text at once, without holding it whole.
class PiecewiseNormalizer {
public:
    // sizeHint: the text's length; linesBefore: the line breaks in the blanks
    // trimmed from the start of the text (with origins only).
    PiecewiseNormalizer(qsizetype sizeHint, qsizetype linesBefore, bool withOrigins);
    ~PiecewiseNormalizer();
    PiecewiseNormalizer(const PiecewiseNormalizer&) = delete;
    PiecewiseNormalizer& operator=(const PiecewiseNormalizer&) = delete;

    void Add(QStringView piece);
    NormalizedText Finish();

private:
    class State;
    std::unique_ptr<State> state_;
    NormalizedText result_;
    qsizetype lineNumber_;
};

// The line breaks among blanks trimmed from the start of a text: CR LF, a
// lone CR and a lone LF count one each.
qsizetype LineBreaksBefore(QStringView blanks);

}  // namespace quizmelt
