#pragma once

#include <QString>
#include <QStringView>

namespace quizmelt {

// The bank's title that a Moodle category path gives ("$course$/top/Физика/
// Механика" gives "Механика"): the name of its last category, blanks at its
// ends dropped, a "//" in the path standing for a "/" of a name. The context
// the path begins with ("$course$", "$system$" and the like) and the "top"
// category right after it name no category of the bank's own: empty when
// nothing else is left.
QString TitleOfCategoryPath(QStringView path);

}  // namespace quizmelt
