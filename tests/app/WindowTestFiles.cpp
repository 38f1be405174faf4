/*
 * Gives a test files with known names in one temporary folder and reads them back. Write stops the
 * whole test run through qFatal when the file cannot be opened or fully written.
 */
#include "WindowTestFiles.h"

#include <QFile>

namespace quizmelt::test {

QString TestFolder::Path(const QString& name) const
{
    return dir_.filePath(name);
}

QString TestFolder::Folder() const
{
    return dir_.path();
}

QString TestFolder::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quizmelt::test
