#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Lets GoogleTest print Qt strings in its failure messages.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& s, std::ostream* os);
QT_END_NAMESPACE

namespace quizmelt::test {

// The clock every golden document was made with: 11 June 2013, 14:05:09.250.
QDateTime PinnedNow();

// Pins the clock and numbers GUIDs 00000000-0000-0000-0000-000000000001, ...
// for the life of the object.
class PinnedSeams {
public:
    PinnedSeams();
    ~PinnedSeams();
    PinnedSeams(const PinnedSeams&) = delete;
    PinnedSeams& operator=(const PinnedSeams&) = delete;

private:
    std::function<QDateTime()> savedClock_;
    std::function<QString()> savedGuids_;
};

// Runs in a fresh temporary folder as the current folder, restored afterwards.
class InTemporaryFolder {
public:
    InTemporaryFolder();
    ~InTemporaryFolder();
    InTemporaryFolder(const InTemporaryFolder&) = delete;
    InTemporaryFolder& operator=(const InTemporaryFolder&) = delete;
    QString Path(const QString& name = QString()) const;
    // Lets every user into the folder (it is made for its owner alone), so
    // that AsOrdinaryUser can work in it.
    void LetEveryoneIn() const;

private:
    QTemporaryDir dir_;
    QString saved_;
};

// The user and group whose rights AsOrdinaryUser takes when the tests run as
// root: nobody and nogroup.
inline constexpr unsigned kOrdinaryUserId = 65534;

// Runs work in a forked child with an ordinary user's rights (those of
// kOrdinaryUserId when the tests run as root, who reads and writes
// everything; the tests' own otherwise) and gives back the text it returned,
// or the message of the exception it threw. The child shares nothing with the
// test but the files.
QString AsOrdinaryUser(const std::function<QString()>& work);

// A QString of exactly these UTF-16 code units, NULs and lone surrogates included.
QString Q(std::u16string_view s);

struct ProcessResult {
    int status;
    QString out;
    QString err;
};

// Runs quizmelt-convert under the given locale, whatever the machine's own is.
ProcessResult RunConverter(const QStringList& arguments,
                           const QString& locale = QStringLiteral("C.UTF-8"));

// Copies of the pieces that views show, and views of the strings.
QList<QString> Strings(const QList<QStringView>& views);
QList<QStringView> Views(const QList<QString>& strings);

QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);
QString DataPath(const QString& name);

// "line N: expected ... / actual ..." for the first line that differs, each
// line shown to its first 200 bytes.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual);

}  // namespace quizmelt::test
