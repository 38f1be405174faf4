#pragma once

#include "Question.h"

#include <QList>
#include <QString>

namespace quizmelt {

// A folder that pictures may be saved in, and how task text names a picture
// saved there: NamePrefix followed by the picture's file name.
struct PictureTarget {
    QString Folder;
    QString NamePrefix;
};

// Saves the pictures that a question carries as files, so that task text can
// name them in its image lines. A picture is saved under its name in the
// first of the targets that takes it; a folder is made only when a picture
// goes into it. Nothing outside a folder is ever written: a folder that is a
// symbolic link or belongs to another user is refused, and a link in it is
// replaced, never followed. A name that is not ASCII letters and digits, or an
// extension that is not a dot and 1 to 8 of them, is replaced ("picture",
// ".bin").
class PicturesFolder {
public:
    explicit PicturesFolder(QList<PictureTarget> targets);

    // Saves the picture's bytes and gives the name an image line names it by.
    // Throws Failure "Cannot create file "PATH". REASON" when no target takes
    // it (the last target's failure).
    QString Save(const Picture& picture);

private:
    QList<PictureTarget> targets_;
    qsizetype current_ = 0;
};

}  // namespace quizmelt
