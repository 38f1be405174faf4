#pragma once

#include "Engine.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quizmelt {

// The window's fixed texts, exactly as the user sees them.
extern const QString kFormCaption;
// The caption of every failure message box.
extern const QString kApplicationTitle;
extern const QString kConversionTabCaption;
extern const QString kSampleTabCaption;
extern const QString kDescriptionTabCaption;
extern const QString kSourceTextCaption;
extern const QString kOpenCaption;
extern const QString kSaveCaption;
// The status label before any task file is opened.
extern const QString kOpenedFileCaption;
// Ends with a blank of its own.
extern const QString kImportNote;

// The status label once the task file at path is opened.
QString OpenedFileText(const QString& path);

// The open dialog's filters as the user sees them, in order.
QStringList OpenFilterTexts();

// What the 1-based filter opens, and how it decodes a file's bytes.
OpenFilter OpenFilterAt(int filterIndex);

// A failure of Open as the window shows it: one that does not name the file
// opened (a document refused for what it holds) is said of that file.
QString OpenFailureText(const QString& path, const QString& message);

// The information box's text on what bringing in the file left out or
// changed: at most 20 findings with their lines, then how many more there are.
QString ImportReportText(const QString& fileName, const QList<Finding>& findings);
// What a Save that wrote the test document (or the questions in another
// format) but not everything of the task text left out, and therefore counts
// as a loss the teacher should see: tasks skipped, answers beyond the tenth,
// pictures not found, what the format cannot carry.
bool IsLeftOutBySave(const Finding& finding);

// The information box's text after a Save that left out some of the text:
// how many tasks the file holds, then at most 20 of the findings with their
// lines, then how many more there are.
QString SaveReportText(const QString& fileName, Format format, qsizetype tasksWritten,
                       const QList<Finding>& leftOut);

// The question before the window closes with typed work unsaved, and its answers.
extern const QString kUnsavedTextQuestion;
extern const QString kCloseAnswer;
extern const QString kCancelAnswer;

// The save dialog's filters as the user sees them, in order: the test
// document's first.
QStringList SaveFilterTexts();

// The extension each save filter adds to a name typed without one.
QStringList SaveFilterSuffixes();

// The format the 1-based save filter writes.
Format FormatOfSaveFilter(int filterIndex);

// The sample of the task text format, 35 lines.
QStringList SampleLines();
// The description of the task text format, 15 lines, some ending with a blank.
QStringList DescriptionLines();

// The maker's web address, a setting of the build.
QUrl MakerAddress();

// The window speaks Russian whatever the desktop's language: installs the
// Russian translation of the program's own texts (its failures among them)
// and Qt's own, which covers what Qt draws for the window (the file dialogs
// and their questions, the editors' context menus), and makes Russian the
// default language of what follows the locale (the kinds of files in the file
// dialogs). False when either translation is missing; the window then shows
// those texts in English.
bool InstallWindowTranslations();

}  // namespace quizmelt
