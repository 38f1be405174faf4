#pragma once

#include "Question.h"
#include "RemovedOnSignal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace quizmelt {

// A folder that pictures may be saved in, and how task text names a picture
// saved there: NamePrefix followed by the picture's file name.
struct PictureTarget {
    QString Folder;
    QString NamePrefix;
};

// Saves the pictures that questions carry as files, so that task text can
// name them in its image lines. A picture is saved in the first of the
// targets that takes it (a folder is made only when a picture goes into it):
// under its name when no file of that name is there, or when the file there
// holds the same bytes, which is then taken as it is; otherwise under the
// next free name, "1-2.png", "1-3.png", ... No file is ever written over, and
// the files to avoid (the file read, the task text being written) are never
// taken as a picture's name, even before they exist. Nothing outside a folder
// is ever written: a folder that is a symbolic link or belongs to another
// user is refused, and a link in it is never followed. A name that is not
// ASCII letters and digits, or an extension that is not a dot and 1 to 8 of
// them, is replaced ("picture", ".bin").
// The files and folders the saves made are removed again when the object
// goes without Keep, and when a signal ends the run (RemovedOnSignal).
class PicturesFolder {
public:
    explicit PicturesFolder(QList<PictureTarget> targets, QStringList avoid = {});
    ~PicturesFolder();
    PicturesFolder(const PicturesFolder&) = delete;
    PicturesFolder& operator=(const PicturesFolder&) = delete;

    // Saves the picture's bytes and gives the name an image line names it by.
    // Throws Failure "Cannot create file "PATH". REASON" when no target takes
    // it (the last target's failure).
    QString Save(const Picture& picture);

    // Keeps what the saves made: the task text that names the pictures is whole.
    void Keep();

private:
    struct Made {
        QString Path;
        int Folder = -1;     // for a file: the descriptor of its folder
        QByteArray Name;     // for a file: its name in that folder
        RemovedOnSignal OnSignal;
    };
    struct OpenTarget {
        int Descriptor = -1;
        QStringList Avoided;  // the names in it that are never a picture's
    };

    OpenTarget& Open(qsizetype target);
    QString SaveInto(qsizetype target, const QString& name, const QByteArray& bytes);

    QList<PictureTarget> targets_;
    QStringList avoid_;
    std::vector<OpenTarget> open_;
    std::vector<Made> made_;
    qsizetype current_ = 0;
};

}  // namespace quizmelt
