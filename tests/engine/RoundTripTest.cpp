// A test document that Quizmelt wrote from a task text, read back into task
// text and converted again, gives the same tasks, byte for byte but for the
// GUIDs of picture names; only a caption that held a TAB or a line break, and
// a type that answers beyond the tenth decided, cannot come back, and such a
// task is reported.

#include "TestSupport.h"

#include "ConvertText.h"
#include "Engine.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::ConvertSourceText;

struct TaskElement {
    qsizetype Line;  // of its start tag in the document
    QByteArray Bytes;
};

// The Task elements of a document as written, picture names' GUIDs masked.
QList<TaskElement> TaskElements(const QByteArray& document)
{
    static const QRegularExpression guid(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    QList<TaskElement> tasks;
    for (qsizetype at = document.indexOf("<Task "); at >= 0; at = document.indexOf("<Task ", at + 1)) {
        const qsizetype close = document.indexOf("</Task>", at);
        const QByteArray bytes = document.mid(at, close - at);
        tasks.append({document.first(at).count('\n') + 1,
                      QString::fromUtf8(bytes).replace(guid, QStringLiteral("GUID")).toUtf8()});
    }
    return tasks;
}

// A task of the document that reading reported as one that cannot come back.
bool Exempt(const TaskElement& task, const QList<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.Line == task.Line
               && (f.Message.contains(QStringLiteral("held a TAB or a line break"))
                   || f.Message.contains(QStringLiteral("was decided by answers that are not in the document")));
    });
}

class RoundTrip : public testing::Test {
protected:
    test::InTemporaryFolder current;
    QString back = current.Path(QStringLiteral("back"));

    void SetUp() override { QDir().mkpath(back); }

    // Reads the document back into task text and converts that again; gives
    // how many tasks were exempt.
    int ExpectTheSameTasksAgain(const QByteArray& document)
    {
        const test::PinnedSeams seams;
        const QString path = back + QStringLiteral("/doc.xml");
        test::WriteFile(path, document);
        const OpenedFile file = OpenFile(path, Format::Examora, TextDecoding::Auto);
        for (const Finding& f : file.Findings) {
            EXPECT_EQ(f.Level, Severity::Warning) << f.Message.toStdString();
        }
        const QList<TaskElement> before = TaskElements(document);
        if (IsBlankTaskText(file.Text)) {
            EXPECT_TRUE(before.isEmpty());  // nothing to convert again
            return 0;
        }
        const QString again = back + QStringLiteral("/again.xml");
        ConvertSourceText(file.Text, {again, back, path});
        const QList<TaskElement> after = TaskElements(test::ReadFile(again));
        EXPECT_EQ(after.size(), before.size()) << file.Text.toStdString();
        int exempt = 0;
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
            if (Exempt(before[i], file.Findings)) {
                ++exempt;
                continue;
            }
            EXPECT_EQ(after[i].Bytes.toStdString(), before[i].Bytes.toStdString())
                << "task " << i << " of the task text:\n" << file.Text.toStdString();
        }
        QDir(back).removeRecursively();
        QDir().mkpath(back);
        return exempt;
    }
};

TEST_F(RoundTrip, EveryGoldenDocumentComesBack)
{
    const QString golden = test::DataPath(QStringLiteral("golden"));
    const QStringList documents = QDir(golden).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(documents.size(), 12);
    int exempt = 0;
    for (const QString& name : documents) {
        SCOPED_TRACE(name.toStdString());
        exempt += ExpectTheSameTasksAgain(test::ReadFile(golden + u'/' + name));
    }
    // chars.xml holds a caption with a TAB; many.xml types decided beyond the tenth answer.
    EXPECT_GE(exempt, 2);
}

// Task texts made at random of every kind of task and line, converted into a
// document that is read back.
class RandomTaskText {
public:
    explicit RandomTaskText(quint32 seed) : random_(seed) {}

    QString Next()
    {
        QStringList blocks;
        for (int n = 1 + random_.bounded(6); n > 0; --n)
            blocks.append(Block());
        return blocks.join(QStringLiteral("\r\n\r\n"));
    }

private:
    QString Words(int most)
    {
        static const QStringList words = {
            "a", "Ж", "ёлка", "&", "<b>", "\"q\"", "'a'", ">", "\t", "x\\\\", "\\", "10", "-1", "$1F",
            "{", "}", "[", "]", "@", "?", ".", "!", "\u00A0", "\u2013", "\U0001F600", "\uFFFF", "\x01",
            "^*^*^*^*^", "  ",
        };
        QString s = words[random_.bounded(int(words.size()))];
        for (int n = random_.bounded(most); n > 0; --n)
            s += u' ' + words[random_.bounded(int(words.size()))];
        return s;
    }

    QString Block()
    {
        QStringList lines{u'Q' + Words(4)};
        if (random_.bounded(3) == 0)
            lines.append(Words(3) + QStringList{".", "\\\\", "?", ""}[random_.bounded(4)]);
        if (random_.bounded(4) == 0)
            lines.append(QStringList{"[pic.png]", "@ Pic.JPG", "[noext]", "[missing.png]"}[random_.bounded(4)]);
        const int kind = random_.bounded(3);
        const int answers = 1 + random_.bounded(12);
        for (int i = 0; i < answers; ++i)
            lines.append(Answer(kind, i, answers));
        return lines.join(QStringLiteral("\r\n"));
    }

    QString Answer(int kind, int index, int count)
    {
        switch (kind) {
        case 0:
            return (random_.bounded(3) == 0 ? QStringLiteral("+ ") : QStringLiteral("- ")) + Words(2);
        case 1: {
            const int place = random_.bounded(4) == 0 ? 7 + random_.bounded(5) : 1 + random_.bounded(count);
            const QString sign = index > 0 && random_.bounded(8) == 0 ? QStringLiteral("+")
                                 : place >= 10                         ? QStringLiteral("10")
                                                                        : QString::number(place);
            return sign + QStringList{". ", ") ", " "}[random_.bounded(3)] + Words(2);
        }
        default: {
            const QString value = random_.bounded(2) == 0 ? QString::number(int(random_.bounded(200)) - 50)
                                                          : Words(2);
            if (random_.bounded(3) == 0)
                return QStringLiteral("= {") + Words(1).remove(u'}') + QStringLiteral("} ") + value;
            return QStringLiteral("= ") + value;
        }
        }
    }

    QRandomGenerator random_;
};

TEST_F(RoundTrip, RandomTaskTextsComeBack)
{
    test::WriteFile(current.Path(QStringLiteral("pic.png")), "\x89PNG\r\n\x1A\n1234");
    test::WriteFile(current.Path(QStringLiteral("Pic.JPG")), "\xFF\xD8\xFF\xE0" "abc");
    test::WriteFile(current.Path(QStringLiteral("noext")), "GIF89a+");
    RandomTaskText texts(20261215);
    for (int round = 0; round < 150; ++round) {
        const QString text = texts.Next();
        SCOPED_TRACE(text.toStdString());
        const test::PinnedSeams seams;
        const QString document = current.Path(QStringLiteral("first.xml"));
        try {
            ConvertSourceText(text, {document, current.Path(), current.Path(QStringLiteral("first.qst"))});
        } catch (const Failure& failure) {
            continue;  // nothing to convert: no document to read back
        }
        ExpectTheSameTasksAgain(test::ReadFile(document));
        if (HasFailure())
            break;
    }
}

}  // namespace
}  // namespace quizmelt
