#pragma once

#include "Diagnostics.h"
#include "SourceNormalizer.h"
#include "XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace quizmelt {

// The group title of a text that was typed rather than opened.
inline constexpr QStringView kUntitledGroup = u"Импорт из текстового файла";

// Where a conversion's test document goes and what else it reads.
struct ConversionTarget {
    QString FileName;      // where the test document is saved
    QString Dir;           // folder of the task file opened last, where image names are looked up
    QString TaskFileName;  // the task file whose text is converted, which titles the group; empty when typed
};

// The test document of a normalized text: the fixed header, the group titled
// by the task file's name, and one Task element for each task block that holds
// a task. Each block is parsed once; with findings, their findings are added
// too (the normalized text's line origins give their lines). Throws Failure
// "Index out of bounds (1)" for a text without blocks, and what
// EmbedQuestionImage throws.
std::unique_ptr<TXmlDocument> MakeTestDocument(const NormalizedText& normalized,
                                               const ConversionTarget& target,
                                               QList<Finding>* findings = nullptr);

// Makes the test document and saves it under target.FileName.
void BuildTestDocument(const NormalizedText& normalized, const ConversionTarget& target,
                       QList<Finding>* findings = nullptr);

// The normalized, trimmed text cut into task blocks at each empty line, as
// views into text.
// Throws Failure "Index out of bounds (1)" when the text is empty.
QList<QStringView> SplitTaskBlocks(QStringView text);

// Throws Failure "The test document would replace the task file" when target
// is the task file itself (another spelling or link of it too): the tasks
// would be lost for good.
void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target);

// Normalizes the source text and saves the test document of its tasks under
// target.FileName; with findings, also gives what diagnostics find, at the
// source text's lines. Throws Failure; then no file is written.
void ConvertSourceText(QString sourceText, const ConversionTarget& target,
                       QList<Finding>* findings = nullptr);

}  // namespace quizmelt
