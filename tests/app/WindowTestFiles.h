#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quizmelt::test {

// A fresh folder for the files of one test, removed with the object.
class TestFolder {
public:
    // The full path of name in the folder.
    QString Path(const QString& name) const;
    // The folder itself, without a trailing separator.
    QString Folder() const;
    // Writes the file and returns its full path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

}  // namespace quizmelt::test
