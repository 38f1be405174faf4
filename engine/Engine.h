#pragma once

// The engine's one face for the window and the converter: read a file of
// questions, write questions in a format, check what writing would find.

#include "Failure.h"
#include "Finding.h"
#include "Formats.h"
#include "TextMarks.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The title of a test of tasks typed rather than opened.
inline constexpr QStringView kUntitledBank = u"Импорт из текстового файла";

// Task text as Save reads it: trimmed and cut at a NUL, forced line breaks
// turned into markers, "?" lines made a single space, runs of blank lines
// shrunk to one empty line, every line followed by CR LF; and for each of its
// lines the 1-based line of the text it came from.
struct NormalizedTaskText {
    QString Text;
    QList<qsizetype> LineOrigins;
};
NormalizedTaskText NormalizeTaskText(QStringView text);

// Where questions come from: a file in a format, or task text the window holds.
struct QuestionSource {
    QString Path;  // the file read; for task text held, the task file it came from, if any
    Format From = Format::Tasks;
    TextDecoding Decoding = TextDecoding::Auto;
    // Task text held instead of a file, normalized.
    const NormalizedTaskText* Text = nullptr;
    // Where task text's image names are looked up: the task file's folder.
    QString Folder;
    // The bank's title; empty: the one the source names, else the file's name,
    // else kUntitledBank.
    QString Title;
};

// Where questions go.
struct QuestionTarget {
    QString Path;  // empty: nothing is written, only found
    Format To = Format::Examora;
};

// What a conversion found and did.
struct Conversion {
    QList<Finding> Findings;    // at the source's lines, in line order
    qsizetype Read = 0;         // questions read
    qsizetype Written = 0;      // questions written
};

// Reads the source's questions and writes them in the target's format, the
// file replacing an earlier one only once it is whole. With diagnose, task
// text's findings are given too. A file brought in from another format that
// yields no question writes nothing (Read is then 0). Throws Failure: a file
// that cannot be read or written, a blank task file ("Nothing to convert: the
// text is blank"), a target that is the source itself ("The test document
// would replace the task file"); nothing is written then, and the pictures
// saved for task text are removed again.
Conversion Convert(const QuestionSource& source, const QuestionTarget& target, bool diagnose = true);

// A file opened in the window: its questions as task text.
struct OpenedFile {
    QString FullPath;  // the path, made absolute
    QString Folder;    // where the text's image names are looked up
    QString Text;      // task text: decoded, cut at a NUL, every line break CR LF
    QString Title;     // the bank's title: the one the file names, else its file name
    Format From = Format::Tasks;  // the format it was read in
    // A file brought in from another format: what was left out or changed, at
    // its lines. Empty for task text.
    QList<Finding> Findings;
};

// Reads the file as Open does: task text as it is, any other format as the
// task text of its questions (a *.xml file in the format its root element
// shows, whichever of the two XML formats was asked for), the pictures they carry saved as files in
// NAME_pictures beside the file (in the user's cache folder when that
// cannot be written), each under its name or, where another file has that
// name, the next free one. Throws Failure when the file cannot be read or is
// refused; the pictures saved for it are then removed again.
OpenedFile OpenFile(const QString& path, Format format, TextDecoding decoding);

// Saves the window's task text as it stands into path, UTF-8 with a
// byte-order mark and every line break CR LF, replacing an earlier file only
// once it is whole. Throws Failure, the refusal of RefusalToReplace too.
void SaveTaskText(QStringView text, const QString& path, const QString& source);

// Why target may not be written: it is the file the questions came from
// (another spelling or link of it too), whose questions would be lost for
// good. Empty when it may.
QString RefusalToReplace(const QString& source, const QString& target);

// What converting the task text would find, at its lines; no file is written.
QList<Finding> CheckTaskText(QStringView text, const QString& folder);

// The marks the editor shows on task text: answer signs, image lines, findings.
TextMarks MarkTaskText(QStringView text, const QString& folder);

// Whether the text holds only blanks (U+0000 to U+0020).
bool IsBlankTaskText(QStringView text);

// The text without the blanks at its ends.
QStringView WithoutBlanksAtEnds(QStringView text);

// Every non-overlapping occurrence of old, found from the left, replaced by
// replacement, in one pass over a text of any length.
QString ReplaceAllExact(const QString& s, QStringView old, QStringView replacement);

// The folder of a file's path, as task text's image names are looked up in it.
QString FolderOfFile(const QString& path);

}  // namespace quizmelt
