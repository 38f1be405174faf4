/*
 * Cuts normalized task text into blocks at each empty line and walks them in order, laying out,
 * parsing and, when asked, diagnosing each one. Next keeps a running count of lines by counting
 * only the LFs between the last cut point and the new block's start. SourceLine uses that count to
 * turn a block-relative line index into a line of the source text.
 */
#include "TaskBlockReader.h"

#include "TextPrimitives.h"

namespace quizmelt {

QList<QStringView> SplitTaskBlocks(QStringView text)
{
    return SplitText(text, u"\r\n\r\n");
}

TaskBlockReader::TaskBlockReader(const NormalizedText& normalized, QList<QStringView> blocks,
                                 QString folder, bool diagnose)
    : normalized_(normalized),
      blocks_(std::move(blocks)),
      folder_(std::move(folder)),
      diagnose_(diagnose),
      countLines_(diagnose || !normalized.LineOrigins.isEmpty()),
      counted_(normalized.Text)
{
}

bool TaskBlockReader::Next(TaskBlockReading& block)
{
    if (next_ >= blocks_.size())
        return false;
    block.Text = blocks_[next_++];
    // Lines are counted only for findings and marks; every line of the
    // normalized text ends with CR LF.
    if (countLines_) {
        // The block is a view into counted_, so this prefix holds the rest of the block before it
        // plus the empty line. For example, a three-line block before it and the separator give
        // four LFs, so firstLine_ grows by 4.
        firstLine_ += counted_.first(block.Text.data() - counted_.data()).count(u'\n');
        counted_ = counted_.sliced(block.Text.data() - counted_.data());
    }
    block.FirstLine = firstLine_;
    block.Layout = LayOutTaskBlock(block.Text);
    block.Task = ParseTaskLayout(block.Layout, folder_);
    block.Findings.clear();
    if (diagnose_) {
        block.Findings = DiagnoseTaskLayout(block.Layout, block.Task);
        for (Finding& finding : block.Findings)
            finding.Line = SourceLine(block, finding.Line);
    }
    return true;
}

qsizetype TaskBlockReader::SourceLine(const TaskBlockReading& block, qsizetype index) const
{
    const qsizetype line = block.FirstLine + index;
    // Beyond the kept origins, or when none were kept, the normalized index plus one stands as the
    // 1-based line.
    return line < normalized_.LineOrigins.size() ? normalized_.LineOrigins[line] : line + 1;
}

}  // namespace quizmelt
