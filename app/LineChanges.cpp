/*
 * Splits two line lists into the runs in which they differ. The runs are anchored by new lines
 * that the normaliser traced to an old line with the same text. Anchors must advance in both
 * texts. Each anchor closes the run since the previous anchor, trimmed of the equal lines at both
 * of its ends.
 */
#include "LineChanges.h"

namespace quizmelt {

namespace {

// Leaves out the equal lines at both ends of a run.
void TrimEqualLines(TLineChange& change, const QList<QStringView>& oldLines,
                    const QList<QStringView>& newLines)
{
    // The front is trimmed first. The back loop then stops where the front loop stopped, so no
    // line is trimmed twice.
    while (change.OldFirst < change.OldEnd && change.NewFirst < change.NewEnd
           && oldLines[change.OldFirst] == newLines[change.NewFirst]) {
        ++change.OldFirst;
        ++change.NewFirst;
    }
    while (change.OldFirst < change.OldEnd && change.NewFirst < change.NewEnd
           && oldLines[change.OldEnd - 1] == newLines[change.NewEnd - 1]) {
        --change.OldEnd;
        --change.NewEnd;
    }
}

}  // namespace

QList<TLineChange> NormalisingChanges(const QList<QStringView>& oldLines,
                                      const QList<QStringView>& newLines,
                                      const QList<qsizetype>& origins)
{
    QList<TLineChange> changes;
    // The first old and new lines not yet known to be equal or in a run.
    qsizetype oldNext = 0;
    qsizetype newNext = 0;
    const auto settleRunBefore = [&](qsizetype oldLine, qsizetype newLine) {
        TLineChange change{oldNext, oldLine, newNext, newLine};
        TrimEqualLines(change, oldLines, newLines);
        if (change.OldFirst < change.OldEnd || change.NewFirst < change.NewEnd)
            changes.append(change);
    };
    const qsizetype traced = qMin(origins.size(), newLines.size());
    for (qsizetype newLine = 0; newLine < traced; ++newLine) {
        // Origins are 1-based, so an origin of 0 becomes -1 and is skipped, as is an origin behind
        // the last anchor.
        const qsizetype oldLine = origins[newLine] - 1;
        if (oldLine < oldNext || oldLine >= oldLines.size()
            || oldLines[oldLine] != newLines[newLine])
            continue;
        settleRunBefore(oldLine, newLine);
        oldNext = oldLine + 1;
        newNext = newLine + 1;
    }
    // Closes the tail after the last anchor. With no anchors, the run spans both whole texts
    // before trimming.
    settleRunBefore(oldLines.size(), newLines.size());
    return changes;
}

}  // namespace quizmelt
