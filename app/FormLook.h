#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace quizmelt {

// Wine's Tahoma, which has the designed metrics; Debian installs it outside
// the folders that the system's font list covers.
extern const QString kWineTahomaFile;

// Tahoma at 8 points: the system's, or else the one in tahomaFile, taken into
// the program's fonts; the system's sans at 8 points when neither is there.
QFont FormFont(const QString& tahomaFile = kWineTahomaFile);

// A purple arrow pointing right in a light-yellow square with a purple frame.
QIcon ProgramIcon();
// The Open button's picture: the theme's "document-open", else an opened folder with a sheet.
QIcon OpenPicture();
// The Save button's picture: the theme's "document-save", else a diskette.
QIcon SavePicture();

}  // namespace quizmelt
