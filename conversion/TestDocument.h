#pragma once

#include "xml/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

namespace quizmelt {

// The group title of a text that was typed rather than opened.
inline constexpr QStringView kUntitledGroup = u"Импорт из текстового файла";

// The test document for the task blocks: the fixed header, the group titled by
// the file name of openedFileName (the task file accepted last in the open
// dialog, empty when none), and one Task element per block that holds a task.
// Throws what FillTaskElement throws.
std::unique_ptr<TXmlDocument> MakeTestDocument(const QList<QStringView>& blocks,
                                               const QString& openedFileName,
                                               const QString& folder);

// Makes the test document and saves it under fileName.
void BuildTestDocument(const QList<QStringView>& blocks, const QString& openedFileName,
                       const QString& folder, const QString& fileName);

}  // namespace quizmelt
