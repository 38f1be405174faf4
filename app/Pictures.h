#pragma once

#include <QIcon>

namespace quizmelt {

// A purple arrow pointing right in a light-yellow square with a purple frame.
QIcon ProgramIcon();
// The Open button's picture: the theme's "document-open", else an opened folder with a sheet.
QIcon OpenPicture();
// The Save button's picture: the theme's "document-save", else a diskette.
QIcon SavePicture();

}  // namespace quizmelt
