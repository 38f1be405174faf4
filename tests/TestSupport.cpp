/*
 * Helpers shared by the tests: gtest printers for Qt strings, seams pinning the clock and GUIDs, a
 * scope that works in a fresh current folder, a runner for the converter binary, and file and
 * string conversions. The pinned seams and the temporary folder each restore what they replaced
 * when destroyed, so they must be created and destroyed in nested order.
 */
#include "TestSupport.h"

#include "conversion/Guid.h"
#include "conversion/LocalClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <stdexcept>

// Defined in Qt's namespace so gtest finds these printers by argument-dependent lookup and prints
// strings as text in failure messages.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QByteArray& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quizmelt::test {

QDateTime PinnedNow()
{
    // A fixed moment, with milliseconds, so output that carries the time can match stored files.
    return QDateTime(QDate(2013, 6, 11), QTime(14, 5, 9, 250));
}

PinnedSeams::PinnedSeams()
{
    savedClock_ = SetLocalClock(&PinnedNow);
    // GUIDs count up from 1 with their last group padded to 12 digits: the first ends in
    // "000000000001", the second in "000000000002".
    savedGuids_ = SetGuidSource([n = 0]() mutable {
        return QStringLiteral("00000000-0000-0000-0000-%1").arg(++n, 12, 10, QChar(u'0'));
    });
}

PinnedSeams::~PinnedSeams()
{
    SetLocalClock(std::move(savedClock_));
    SetGuidSource(std::move(savedGuids_));
}

// The previous current folder is saved before dir_ replaces it, and the destructor restores it.
InTemporaryFolder::InTemporaryFolder() : saved_(QDir::currentPath())
{
    QDir::setCurrent(dir_.path());
}

InTemporaryFolder::~InTemporaryFolder()
{
    QDir::setCurrent(saved_);
}

QString InTemporaryFolder::Path(const QString& name) const
{
    // An empty name gives the folder itself.
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

QString Q(std::u16string_view s)
{
    // Reads the UTF-16 units as QChar one for one; no conversion takes place.
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

ProcessResult RunConverter(const QStringList& arguments, const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All locale variables are cleared first, so that LANG alone picks the converter's language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUIZMELT_CONVERT_BINARY), arguments);
    // Waits up to 60 seconds, then throws rather than reading the output of an unfinished process.
    if (!process.waitForFinished(60000))
        throw std::runtime_error("the converter did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QList<QString> Strings(const QList<QStringView>& views)
{
    QList<QString> strings;
    for (QStringView view : views)
        strings.append(view.toString());
    return strings;
}

QList<QStringView> Views(const QList<QString>& strings)
{
    return QList<QStringView>(strings.begin(), strings.end());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString DataPath(const QString& name)
{
    return QStringLiteral(QUIZMELT_TEST_DATA "/") + name;
}

}  // namespace quizmelt::test
