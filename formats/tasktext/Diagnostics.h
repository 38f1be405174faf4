#pragma once

#include "Finding.h"
#include "TaskBlockParser.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// What converting the source text would skip, or write otherwise than its
// author probably meant, in line order. Lines are those of the text as given,
// before trimming, forced line breaks and the removal of blank lines; a line
// joined by forced breaks counts as its first source line. Images are looked up
// as the conversion looks them up, in folder. A text without any task block
// gives no findings. Reads no file but looks for image files; throws nothing.
QList<Finding> DiagnoseSourceText(QStringView text, const QString& folder);

// The findings of one task block, in line order, with Line the 0-based index of
// the line within the block.
QList<Finding> DiagnoseTaskBlock(QStringView block, const QString& folder);

// As DiagnoseTaskBlock, for a block already laid out, with task what
// ParseTaskLayout made of it: a caller that needs both looks images up once.
QList<Finding> DiagnoseTaskLayout(const TaskBlockLayout& layout,
                                   const std::optional<TParsedTask>& task);

}  // namespace quizmelt
