#pragma once

// The engine's public face, all that the window, the converter, the fuzz
// target and the benchmarks need: read a task file, convert its text, check it.

#include "ConversionDriver.h"
#include "Diagnostics.h"
#include "Failure.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskTextMarks.h"
#include "TextPrimitives.h"
#include "Translation.h"

#include <QList>
#include <QString>

namespace quizmelt {

// The formats a file of questions can come in: task text, or questions from
// another system, brought in as task text.
enum class TaskFormat { Tasks, Gift, Aiken, Examora };

// The format a file's name suggests: GIFT for "*.gift", a test document for
// "*.xml", task text for any other.
TaskFormat FormatOfFileName(const QString& path);

// A task file's text, as Open reads it.
struct TaskFile {
    QString FullPath;  // the path, made absolute
    QString Folder;    // where the text's image names are looked up
    QString Text;      // decoded, cut at a NUL, every line break CR LF
    // An imported file: what importing left out or changed, at the lines of
    // the imported file, and for each line of Text the line of the imported
    // file on which its question begins. Both empty for task text.
    QList<Finding> Findings;
    QList<qsizetype> LineOrigins;
};

// Reads and decodes the task file as Open does with the filter. Throws Failure
// "Cannot open file ..." or, where UTF-8 is required, "File ... is not valid UTF-8 ...".
TaskFile ReadTaskFile(const QString& path, SourceFilter filter);

// Where the pictures of a test document go, and how the task text's image
// lines name them: NamePrefix followed by a picture's file name.
struct PictureTarget {
    QString Folder;
    QString NamePrefix;
};

// Reads a file of questions in the format and brings it in as task text. GIFT
// and Aiken files are decoded as task files are with the filter; a test
// document is read as the XML it is, and its pictures are saved into the first
// of the picture targets that takes them (a folder made only when there are
// pictures). Throws Failure when the file cannot be read, a test document is
// refused, or no target takes its pictures (the last target's failure).
TaskFile ImportTaskFile(const QString& path, TaskFormat format, SourceFilter filter,
                        const QList<PictureTarget>& pictures = {});

// Findings of an imported file's task text moved to the lines of the imported
// file on which their questions begin.
void MoveToImportedLines(QList<Finding>& findings, const QList<qsizetype>& lineOrigins);

// A test document as Save wrote it: how many tasks it holds, and what the
// conversion found on the way, at the lines of the normalized text (those
// that the editor shows once Save has written them back).
struct SavedTestDocument {
    qsizetype TasksWritten = 0;
    QList<Finding> Findings;
};

// Makes the test document of a normalized text and saves it under
// target.FileName, as BuildTestDocument does. Throws Failure.
SavedTestDocument WriteTestDocument(const NormalizedText& normalized, const ConversionTarget& target);

// What converting the text would find, at the text's lines. The test document
// is built in memory and dropped, so that a failure the conversion would meet
// (a picture that cannot be read) is thrown here too; no file is written.
QList<Finding> CheckTaskText(const QString& text, const ConversionTarget& target);

}  // namespace quizmelt
