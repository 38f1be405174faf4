// Whatever a user opens or types, a conversion ends in a well-formed test
// document or in a clear message with no file written. The big inputs are made
// here at run time.

#include "HostileSupport.h"

#include "ConvertText.h"
#include "Failure.h"
#include "SourceDecoding.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {
namespace {

using test::ConvertSourceText;

constexpr int kAny = -1;

// What a conversion left: the failure's message, or the saved document.
struct Outcome {
    QString failure;
    QByteArray document;
};

class HostileInput : public testing::Test {
protected:
    test::InTemporaryFolder folder;
    const QString target = folder.Path(QStringLiteral("out.xml"));
    const QString source = folder.Path(QStringLiteral("tasks.txt"));

    // Converts as Save does, with the temporary folder as the task file's folder.
    Outcome Convert(const QString& text)
    {
        try {
            ConvertSourceText(text, {target, folder.Path(), source});
        } catch (const Failure& failure) {
            EXPECT_FALSE(QFile::exists(target)) << "a failed conversion wrote a file";
            return {failure.Message(), QByteArray()};
        }
        EXPECT_EQ(test::XmlParserComplaint(target), QString());
        Outcome outcome{QString(), test::ReadFile(target)};
        QFile::remove(target);
        return outcome;
    }

    // Decodes as Open does with the filter, then converts.
    Outcome ConvertBytes(const QByteArray& bytes, SourceFilter filter)
    {
        try {
            return Convert(DecodeSourceBytes(bytes, filter, source));
        } catch (const Failure& failure) {
            return {failure.Message(), QByteArray()};
        }
    }
};

// Exactly the expected outcome: the message, or a document with that many tasks.
void ExpectOutcome(const Outcome& outcome, const QString& failure, int tasks)
{
    EXPECT_EQ(outcome.failure, failure);
    if (failure.isEmpty() && tasks != kAny) {
        EXPECT_EQ(test::TaskCount(outcome.document), tasks);
    }
}

QString Repeated(const QString& piece, qsizetype times)
{
    return piece.repeated(times);
}

TEST_F(HostileInput, HugeTextsEndInADocumentOrAMessage)
{
    struct Case {
        const char* name;
        std::function<QString()> text;
        QString failure;
        int tasks;
        std::function<void(const QByteArray&)> check;
    };
    const QString tenMegabytes = Repeated(QStringLiteral("a<b&c "), 10 * 1024 * 1024 / 6);
    const Case cases[] = {
        {"one 10 MB line", [&] { return tenMegabytes; }, QString(), 0,
         [](const QByteArray& d) { EXPECT_TRUE(d.contains("<Tasks/>")); }},
        {"a question of 10 MB", [&] { return tenMegabytes + QStringLiteral("\n+ yes"); }, QString(), 1,
         [](const QByteArray& d) { EXPECT_GT(d.count("a&lt;b&amp;c "), 1700000); }},
        {"a million blank lines", [] {
             return QStringLiteral("q1\n+ a\n") + Repeated(QStringLiteral(" \t\n"), 1000000)
                    + QStringLiteral("q2\n- b\n");
         }, QString(), 2, nullptr},
        {"a million \"?\" lines", [] { return Repeated(QStringLiteral("?\r\n"), 1000000); },
         QStringLiteral("Index out of bounds (1)"), 0, nullptr},
        {"a million \"?\" lines between two tasks", [] {
             return QStringLiteral("q1\n+ a\n") + Repeated(QStringLiteral("?\n"), 1000000)
                    + QStringLiteral("q2\n- b\n");
         }, QString(), 2, nullptr},
        {"a task with 100 000 answers", [] {
             return QStringLiteral("q\n") + Repeated(QStringLiteral("+ right\n- wrong\n"), 50000);
         }, QString(), 1, [](const QByteArray& d) {
             EXPECT_TRUE(d.contains("TYPE_TASK_CHOICE_MULTIPLE"));
             EXPECT_EQ(d.count("<VariantText"), 10);
         }},
        {"100 000 order answers", [] {
             return QStringLiteral("q\n") + Repeated(QStringLiteral("3. x\n"), 100000);
         }, QString(), 1, [](const QByteArray& d) {
             EXPECT_EQ(d.count("<VariantText CorrectAnswer=\"3\">"), 10);
         }},
        {"a caption of a megabyte", [] {
             return QStringLiteral("q\n= {") + Repeated(QStringLiteral("\"'"), 512 * 1024)
                    + QStringLiteral("} 5\n");
         }, QString(), 1, [](const QByteArray& d) {
             EXPECT_TRUE(d.contains("<InputNum>"));
             EXPECT_EQ(d.count("&quot;&apos;"), 512 * 1024);
         }},
        {"a forced line break on every one of 200 000 lines", [] {
             return QStringLiteral("q\\\\\n") + Repeated(QStringLiteral("x\\\\\n"), 200000)
                    + QStringLiteral("+ a");
         }, QString(), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Convert(c.text());
        ExpectOutcome(outcome, c.failure, c.tasks);
        if (c.check && !HasFailure())
            c.check(outcome.document);
    }
}

// The first bytes of a PNG image, which hold a NUL after eight bytes, or a
// byte that no UTF-8 text starts with; then bytes of every value but NUL.
QByteArray BinaryFile(bool png)
{
    QByteArray bytes = png ? QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) : QByteArray("\xFF");
    quint32 state = 12345;
    while (bytes.size() < 64 * 1024) {
        state = state * 1103515245u + 12345u;
        const char byte = char(state >> 24);
        if (byte != 0)
            bytes.append(byte);
    }
    return bytes;
}

QString NotUtf8(const QString& path)
{
    return QStringLiteral("File \"%1\" is not valid UTF-8 (line 1, column 1)").arg(path);
}

TEST_F(HostileInput, BinaryFilesUnderEveryFilter)
{
    const QByteArray png = BinaryFile(true);
    const QByteArray noise = BinaryFile(false);
    // UTF-16 without a mark: its first ASCII letter brings a NUL, which ends the text.
    const QByteArray utf16 = QByteArray(reinterpret_cast<const char*>(u"Вопрос?\r\n+ да\r\n"), 30);
    struct Case {
        const char* name;
        const QByteArray& bytes;
        SourceFilter filter;
        QString failure;
        int tasks;
    };
    const Case cases[] = {
        {"PNG, *.qst", png, SourceFilter::Qst, QString(), 0},
        {"PNG, *.txt", png, SourceFilter::Text, QString(), 0},
        {"PNG, UTF-8", png, SourceFilter::Utf8Text, NotUtf8(source), 0},
        {"noise, *.qst", noise, SourceFilter::Qst, QString(), kAny},
        {"noise, *.txt", noise, SourceFilter::Text, QString(), kAny},
        {"noise, UTF-8", noise, SourceFilter::Utf8Text, NotUtf8(source), 0},
        {"UTF-16 without a mark, *.qst", utf16, SourceFilter::Qst, QString(), 0},
        {"UTF-16 without a mark, *.txt", utf16, SourceFilter::Text, QString(), 0},
        {"UTF-16 without a mark, UTF-8", utf16, SourceFilter::Utf8Text, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(ConvertBytes(c.bytes, c.filter), c.failure, c.tasks);
    }
}

TEST_F(HostileInput, ImageLinesNamingNoReadableFileStayInTheQuestion)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.png")));
    ASSERT_EQ(::mkfifo("fifo.png", 0600), 0);
    ASSERT_EQ(::symlink("loop.png", "loop.png"), 0);
    ASSERT_EQ(::symlink("dangling-target.png", "dangling.png"), 0);
    const char* names[] = {"folder.png", "fifo.png", "/dev/zero", "loop.png", "dangling.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString line = QStringLiteral("[%1]").arg(QString::fromUtf8(name));
        const Outcome outcome = Convert(QStringLiteral("Что на картинке?\n") + line + "\n+ a\n");
        ExpectOutcome(outcome, QString(), 1);
        EXPECT_TRUE(outcome.document.contains(line.toUtf8() + "</PlainText>"));
        EXPECT_FALSE(outcome.document.contains("<QuestionImage"));
    }
}

TEST_F(HostileInput, ATaskFileNameOfAnyCharactersMakesAWellFormedTitle)
{
    // Linux file names may hold control characters; a lone surrogate comes from a broken name.
    const QString name = QStringLiteral("a\x01" "b&<\"") + QChar(0xD800) + QStringLiteral(".txt");
    ConvertSourceText(QStringLiteral("q\n+ a\n"), {target, folder.Path(), folder.Path(name)});
    EXPECT_EQ(test::XmlParserComplaint(target), QString());
    EXPECT_TRUE(test::ReadFile(target).contains(
        QStringLiteral("<Title>a b&amp;&lt;&quot;\uFFFD.txt</Title>").toUtf8()));
}

// A picture that cannot be read is still found: the conversion fails on it
// rather than leaving its line in the question unnoticed.
TEST_F(HostileInput, AnImageWithoutReadPermissionEndsInAMessage)
{
    folder.LetEveryoneIn();
    test::WriteFile(folder.Path(QStringLiteral("secret.png")), "png");
    ASSERT_EQ(::chmod("secret.png", 0), 0);
    const QString message = test::AsOrdinaryUser([this] {
        ConvertSourceText(QStringLiteral("q\n[secret.png]\n+ a\n"), {target, folder.Path(), source});
        return QStringLiteral("converted");
    });
    EXPECT_EQ(message, QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(folder.Path(QStringLiteral("secret.png")),
                                QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace quizmelt
