#pragma once

#include "Diagnostics.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// The normalized, trimmed text cut into task blocks at each empty line, as
// views into text.
// Throws Failure "Index out of bounds (1)" when the text is empty.
QList<QStringView> SplitTaskBlocks(QStringView text);

// One task block as the conversion reads it.
struct TaskBlockReading {
    QStringView Text;                 // the block, a view into the normalized text
    qsizetype FirstLine = 0;          // index of the block's first line in the normalized text
    TaskBlockLayout Layout;
    std::optional<TParsedTask> Task;  // nothing when the block holds no task
    QList<Finding> Findings;         // at lines of the source text; empty unless diagnosed
};

// The one walk over a normalized text's task blocks that the conversion, its
// diagnostics and the editor's marks share, so that the line a finding names
// and the line the editor marks cannot drift apart. Each block is laid out,
// parsed once (images looked up in folder) and, when asked, diagnosed.
class TaskBlockReader {
public:
    // blocks are the task blocks of normalized.Text, as SplitTaskBlocks cuts them.
    TaskBlockReader(const NormalizedText& normalized, QList<QStringView> blocks, QString folder,
                    bool diagnose);

    // The next block; false after the last one.
    bool Next(TaskBlockReading& block);

    // The 1-based line of the source text on which the block's line of the
    // given index begins; the line of the normalized text when the source's
    // lines were not kept. Known only when the reader diagnoses or the
    // normalized text keeps its lines' origins.
    qsizetype SourceLine(const TaskBlockReading& block, qsizetype index) const;

private:
    const NormalizedText& normalized_;
    QList<QStringView> blocks_;
    QString folder_;
    bool diagnose_;
    bool countLines_;
    qsizetype next_ = 0;
    // Lines are counted from the end of the block before, so the walk stays linear.
    QStringView counted_;
    qsizetype firstLine_ = 0;
};

}  // namespace quizmelt
