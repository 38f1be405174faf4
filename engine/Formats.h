#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quizmelt {

// The formats questions come in and go out in.
enum class Format {
    Tasks,    // task text, which the window shows and edits
    Gift,     // Moodle's GIFT
    Aiken,    // Moodle's Aiken
    Examora,  // the Examora test document
    Moodle,   // Moodle XML
};

// How the bytes of a text file are decoded: Auto lets a byte-order mark
// decide, and without one takes UTF-8 when the whole file is well-formed
// UTF-8 and Windows-1251 otherwise; Utf8 takes UTF-8 only.
enum class TextDecoding { Auto, Utf8 };

// A filter of the open dialog: its text, and how it reads a file.
struct OpenFilterRow {
    QString Text;
    TextDecoding Decoding = TextDecoding::Auto;
};

// One format: how the converter names it, which file names are taken for it,
// what the window's dialogs call it, and what it cannot carry.
struct FormatRow {
    Format Id;
    QString Name;                     // for --from and --to
    QString Description;              // for --help
    QStringList Patterns;             // the file names taken for it, "*.gift"; none when only chosen
    QList<OpenFilterRow> OpenFilters; // in the order the open dialog shows them
    bool Writes = false;              // whether questions can be written in it
    QString Extension;                // of a file written in it, without the dot
    QString CannotCarry;              // what writing it leaves out, for --help; empty when nothing
    bool Reads = true;                // whether questions can be read from it
    QString SaveFilter;               // the save dialog's filter as shown; empty when Save does not offer it
    int SaveRank = 0;                 // where the save dialog lists it, from 1
};

// Every format, once, in the order the open dialog lists them.
const QList<FormatRow>& Formats();

const FormatRow& RowOf(Format format);

// The format of that name, for --from and --to.
std::optional<Format> FormatNamed(QStringView name);

// The format a file's name suggests: the first whose patterns take it, task
// text when none does.
Format FormatOfFileName(const QString& path);

// The format a file is read in when given as format: a *.xml file of either
// kind (test document or Moodle XML) as its root element ("Examora" or
// "quiz") within its first bytes shows, any other as given; given too when
// the file cannot be read or its root element is neither.
Format XmlFormatOf(const QString& path, Format given);

// The format of a file: the one its name suggests, a *.xml file's told by its root element.
Format FormatOfFile(const QString& path);

// The open dialog's filters, as the user sees them, and what each reads.
struct OpenFilter {
    QString Text;
    Format Form = Format::Tasks;
    TextDecoding Decoding = TextDecoding::Auto;
};
QList<OpenFilter> OpenFilters();

// The 1-based open filter that opens a file given by name: the first filter
// of its format (FormatOfFile).
int OpenFilterOfFile(const QString& path);

// The 1-based first open filter of the format.
int OpenFilterOfFormat(Format format);

// The save dialog's filters, as the user sees them, and what each writes.
struct SaveFilter {
    QString Text;
    QString Extension;  // without the dot: the files the filter shows, the one added to a name without any
    Format Form = Format::Examora;
};
QList<SaveFilter> SaveFilters();

}  // namespace quizmelt
