#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The normalised, trimmed text cut into task blocks at each empty line, as
// views into text.
// Throws Failure "Index out of bounds (1)" when the text is empty.
QList<QStringView> SplitTaskBlocks(QStringView text);

}  // namespace quizmelt
