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

// The information box's text on what bringing in the file left out or
// changed: at most 20 findings with their lines, then how many more there are.
QString ImportReportText(const QString& fileName, const QList<Finding>& findings);
// The save dialog's one filter, shown without its pattern.
QStringList SaveFilters();

// The sample of the task text format, 35 lines.
QStringList SampleLines();
// The description of the task text format, 15 lines, some ending with a blank.
QStringList DescriptionLines();

// The maker's web address, a setting of the build.
QUrl MakerAddress();

// The window speaks Russian whatever the desktop's language: installs the
// Russian translation of the program's own texts and Qt's own, which covers
// what Qt draws for the window (the file dialogs and their questions, the
// editors' context menus). False when either is missing; the window then
// shows those texts in English.
bool InstallWindowTranslations();

}  // namespace quizmelt
