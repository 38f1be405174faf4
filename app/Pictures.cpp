/*
 * Supplies the program's icons from built-in resources; Open and Save prefer the desktop theme's
 * icon and fall back to the built-in one.
 */
#include "Pictures.h"

namespace quizmelt {

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/quizmelt.svg"));
}

QIcon OpenPicture()
{
    return QIcon::fromTheme(QStringLiteral("document-open"),
                            QIcon(QStringLiteral(":/icons/open.svg")));
}

QIcon SavePicture()
{
    return QIcon::fromTheme(QStringLiteral("document-save"),
                            QIcon(QStringLiteral(":/icons/save.svg")));
}

}  // namespace quizmelt
