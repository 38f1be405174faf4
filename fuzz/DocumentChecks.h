#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <string>

namespace quizmelt::fuzz {

// What is wrong with the task blocks of a normalized text, or empty when
// nothing is: no block is empty, none starts or ends with a line break, and
// every line of a block holds a character above U+0020.
std::string TaskBlockFault(const QList<QStringView>& blocks);

// What is wrong with a saved test document, or empty when nothing is: a real
// XML parser accepts it, it holds at most one Task element per task block, no
// line-break marker and no character that XML 1.0 forbids.
std::string TestDocumentFault(const QByteArray& document, qsizetype blockCount);

// The test document of a normalized task text, made in memory as Save makes
// it, image names looked up in folder. Throws what the conversion throws.
QByteArray DocumentOfTaskText(const QString& normalized, const QString& folder, const QString& title);

}  // namespace quizmelt::fuzz
