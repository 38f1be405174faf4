#pragma once

#include "ImportedTask.h"

#include <QString>

namespace quizmelt {

// Writes the picture of every task that has one into folder as "<N><extension>",
// N the task's Number, and sets the task's ImagePath to imageNamePrefix
// followed by that name. The folder is made only when some task has a
// picture; a file of the same name in it is replaced, and nothing outside it
// is ever written: a folder that is a symbolic link or belongs to another user
// is refused, and a link in it is replaced, never followed. An extension that
// is neither empty nor a dot and 1 to 8 ASCII letters or digits becomes ".bin". Throws
// Failure "Cannot create file "PATH". REASON"; the tasks are then unchanged.
void SavePictures(ImportedTasks& imported, const QString& folder, const QString& imageNamePrefix);

}  // namespace quizmelt
