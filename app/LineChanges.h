#pragma once

#include <QList>
#include <QStringView>

namespace quizmelt {

// A run of lines in which two texts differ: the old text's lines
// [OldFirst, OldEnd) stand where the new text has its lines [NewFirst, NewEnd).
struct TLineChange {
    qsizetype OldFirst = 0;
    qsizetype OldEnd = 0;
    qsizetype NewFirst = 0;
    qsizetype NewEnd = 0;
};

// The runs of lines in which a normalised text differs from the source text
// that it was made of, from the first line on. origins holds, for each new
// line, the 1-based number of the old line that it came from, as the
// normaliser counts them; a line whose origin does not hold the same text
// simply falls into a run, so the runs are right for any two texts.
QList<TLineChange> NormalisingChanges(const QList<QStringView>& oldLines,
                                      const QList<QStringView>& newLines,
                                      const QList<qsizetype>& origins);

}  // namespace quizmelt
