/*
 * Test helpers shared by the suites. PinnedSeams swaps in a fixed clock and counting identifiers,
 * and InTemporaryFolder moves the current folder into a temporary one; both restore the previous
 * state in their destructors, so they must not outlive the test that makes them. AsOrdinaryUser
 * forks a child that drops root rights, runs the given work and sends its result back through a
 * pipe. RunConverter runs the converter as a process under a chosen locale. The rest reads and
 * writes files and compares outputs line by line.
 */
#include "TestSupport.h"

#include "SystemSeams.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <exception>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// gtest finds PrintTo beside the printed type, so these sit in Qt's namespace; failing checks then
// show QString and QByteArray values as quoted text.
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

// A fixed local time, so that times written into output match stored expectations.
QDateTime PinnedNow()
{
    return QDateTime(QDate(2013, 6, 11), QTime(14, 5, 9, 250));
}

// Keeps the previous seams to restore later. The n-th identifier ends in n padded with zeros to 12
// digits, so the first ends in 000000000001.
PinnedSeams::PinnedSeams()
{
    savedClock_ = SetLocalClock(&PinnedNow);
    savedGuids_ = SetGuidSource([n = 0]() mutable {
        return QStringLiteral("00000000-0000-0000-0000-%1").arg(++n, 12, 10, QChar(u'0'));
    });
}

PinnedSeams::~PinnedSeams()
{
    SetLocalClock(std::move(savedClock_));
    SetGuidSource(std::move(savedGuids_));
}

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
    // An empty name gives the folder itself; any other name gives a path inside it.
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

void InTemporaryFolder::LetEveryoneIn() const
{
    // Mode 0755 lets a child running as the ordinary user enter the folder and read its files.
    if (::chmod(QFile::encodeName(dir_.path()).constData(), 0755) != 0)
        throw std::runtime_error("cannot open the test folder to others");
}

namespace {

// Returns true unchanged when not running as root. As root it drops supplementary groups, then
// group ids, then user ids: group changes need the root rights that the user change gives up.
// Last, it confirms the effective id really changed.
bool DropToOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    const gid_t group = kOrdinaryUserId;
    const uid_t user = kOrdinaryUserId;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0
           && ::setresuid(user, user, user) == 0 && ::geteuid() == user;
}

// write may take fewer bytes than asked, so it loops. On an error or a zero write it stops
// silently, and the parent reads a short result.
void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
}

}  // namespace

// The child sends back one of three things: the work's result, an exception's message, or a note
// that rights could not be dropped. The parent keeps its own rights throughout.
QString AsOrdinaryUser(const std::function<QString()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::close(channel[0]);
        QString result = QStringLiteral("cannot take an ordinary user's rights");
        if (DropToOrdinaryUser()) {
            try {
                result = work();
            } catch (const std::exception& e) {
                result = QString::fromUtf8(e.what());
            }
        }
        // The child always ends with _exit, so it never returns into the test framework or runs
        // the parent's exit handlers.
        WriteAll(channel[1], result.toUtf8());
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray output;
    char buffer[4096];
    // End of file comes once the child's write end closes; this works only because the parent
    // closed its own copy above. A read interrupted by a signal is retried; any other error ends
    // the loop.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives this message instead of its partial output.
    if (!WIFEXITED(status))
        return QStringLiteral("the child ended abnormally");
    return QString::fromUtf8(output);
}

// Reinterprets UTF-16 code units as QChar, which has the same size.
QString Q(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

ProcessResult RunConverter(const QStringList& arguments, const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes every locale variable that could override LANG, so the given locale alone picks the
    // converter's language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUIZMELT_CONVERT_BINARY), arguments);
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
    // The views point into strings, so they stay valid only while strings lives unchanged.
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
    // A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString DataPath(const QString& name)
{
    return QStringLiteral(QUIZMELT_TEST_DATA "/") + name;
}

std::string FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    // Compares lines split on LF and numbered from 1. A line missing past the shorter end reads as
    // "<end of file>", and each shown line is cut to 200 bytes.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = i < want.size() ? want[i] : QByteArray("<end of file>");
        const QByteArray b = i < got.size() ? got[i] : QByteArray("<end of file>");
        if (a != b)
            return "line " + std::to_string(i + 1) + "\n expected: " + a.left(200).toStdString()
                   + "\n   actual: " + b.left(200).toStdString();
    }
    return "no line differs";
}

}  // namespace quizmelt::test
