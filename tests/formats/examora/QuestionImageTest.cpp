// A question's image file carried inside the test document as base64 text.

#include "TestSupport.h"

#include "Failure.h"
#include "QuestionImage.h"
#include "SystemSeams.h"
#include "XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace quizmelt {
namespace {

// SaveToBytes begins with exactly this declaration, ended by CR LF, and Embedded cuts its length
// off the front.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// The Task element after embedding, without the declaration and the start tag.
QByteArray Embedded(const QString& path)
{
    // xfReadable indents children with TABs and ends lines with CR LF, as the expected texts show.
    // The path given is relative to the current folder, which the tests write their files into.
    auto document = TXmlDocument::CreateName("Task");
    document->XmlFormat = xfReadable;
    EmbedQuestionImage(document->Root(), path);
    return document->SaveToBytes().mid(kDeclaration.size());
}

// Returns the system's text for an errno value, decoded from the local 8-bit encoding, as it ends
// a failure's message when a file cannot be opened.
QString ErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

TEST(QuestionImage, CarriesTheFilesOwnBytesAsBase64)
{
    const test::InTemporaryFolder folder;
    const test::PinnedSeams seams;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* base64;
    };
    // Padding follows the byte count: one byte gives two characters and "==", two bytes give three
    // and "=", three give four with none. "++++" shows that plus signs go into the XML text
    // unescaped.
    const Case cases[] = {
        {"one byte", "a", "YQ=="},
        {"two bytes", "ab", "YWI="},
        {"three bytes", "abc", "YWJj"},
        {"a byte above 0x7F is not recoded", "\xE9", "6Q=="},
        {"zero and high bytes", QByteArray("\x89PNG\0\xFF\xFE", 7), "iVBORwD//g=="},
        {"base64 characters need no escaping", "\xFB\xEF\xBE", "++++"},
    };
    // With the seams pinned, each embedding takes the next name of a counted sequence. The
    // expected name counts along, so the third case expects 3 right-justified to 12 digits.
    int guid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(folder.Path("pic.png"), c.bytes);
        const QByteArray name = QByteArray("00000000-0000-0000-0000-") +
                                QByteArray::number(++guid).rightJustified(12, '0') + ".png";
        EXPECT_EQ(Embedded("pic.png"),
                  "<Task>\r\n\t<QuestionImage FileName=\"" + name + "\">" + c.base64 +
                      "</QuestionImage>\r\n</Task>\r\n");
    }
}

TEST(QuestionImage, NamesTheImageByAGuidAndTheExtension)
{
    const test::InTemporaryFolder folder;
    ASSERT_TRUE(QDir().mkdir("my.dir"));
    struct Case {
        const char* path;
        const char* extension;
    };
    // The extension starts at the last dot of the file name and keeps its case. A dot in a folder
    // name does not count, and a name ending in a dot gets the lone dot.
    const Case cases[] = {
        {"Map.JPG", ".JPG"},
        {"archive.tar.gz", ".gz"},
        {"noextension", ""},
        {"my.dir/readme", ""},
        {"dot.", "."},
    };
    // Matches an upper-case hexadecimal GUID in groups of 8, 4, 4, 4 and 12 digits.
    const QRegularExpression guid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        test::WriteFile(folder.Path(c.path), "x");
        const QByteArray first = Embedded(c.path);
        const QByteArray second = Embedded(c.path);
        // The first 36 characters of FileName are the GUID and the rest is the extension. eA== is
        // the base64 of the one-byte file "x".
        const QRegularExpression element(QStringLiteral(
            "^<Task>\r\n\t<QuestionImage FileName=\"(.{36})(.*)\">eA==</QuestionImage>\r\n</Task>\r\n$"));
        const auto a = element.match(QString::fromUtf8(first));
        const auto b = element.match(QString::fromUtf8(second));
        ASSERT_TRUE(a.hasMatch()) << first.toStdString();
        ASSERT_TRUE(b.hasMatch()) << second.toStdString();
        EXPECT_TRUE(guid.match(a.captured(1)).hasMatch()) << a.captured(1).toStdString();
        EXPECT_EQ(a.captured(2), QString::fromUtf8(c.extension));
        // The same image embedded twice gets two names.
        EXPECT_NE(a.captured(1), b.captured(1));
    }
}

TEST(QuestionImage, AnEmptyFileAddsNothing)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path("empty.png"), QByteArray());
    // An empty file adds no QuestionImage, so the root serialises as an empty element.
    EXPECT_EQ(Embedded("empty.png"), "<Task/>\r\n");
}

// A picture costs its base64 in memory: past 64 MiB the conversion fails
// rather than the machine running out of memory.
TEST(QuestionImage, APictureOfMoreThan64MiBFails)
{
    const test::InTemporaryFolder folder;
    const qint64 limit = qint64(64) << 20;
    // Tries the largest size that must pass and the size one byte over it.
    for (const qint64 size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        {
            QFile file(folder.Path("big.png"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1A\n");
            ASSERT_TRUE(file.resize(size));  // sparse: the rest reads as zeros
        }
        auto document = TXmlDocument::CreateName("Task");
        try {
            EmbedQuestionImage(document->Root(), "big.png");
            // Only the size at the limit may reach this point without a failure.
            EXPECT_EQ(size, limit);
            ASSERT_EQ(document->Root()->NodeCount(), 1);
            // The root's only child is the QuestionImage element, and its base64 sits in the char
            // data node at ValueIndex.
            const auto* image = static_cast<TsdElement*>(document->Root()->Nodes(0));
            const QByteArray& base64 =
                static_cast<const TsdCharData*>(image->Nodes(image->ValueIndex()))->GetCoreValue();
            // 67108864 bytes are 22369621 groups of three and one byte more, so the text is
            // 22369622 groups of four characters, 89478488 in all.
            EXPECT_EQ(base64.size(), (limit + 2) / 3 * 4);
            EXPECT_TRUE(base64.startsWith("iVBORw0KGgoAAAAA"));
            EXPECT_TRUE(base64.endsWith("AAAA=="));  // 64 MiB is 3k + 1 bytes
        } catch (const Failure& failure) {
            // Only the size one byte over may fail. The message names the full path from
            // folder.Path, though the call passed just big.png.
            EXPECT_EQ(size, limit + 1);
            EXPECT_EQ(failure.Message(), "Picture file \"" + folder.Path("big.png") +
                                             "\" is larger than 64 MiB");
            // A refused picture leaves the root without a child.
            EXPECT_EQ(document->Root()->NodeCount(), 0);
        }
    }
}

TEST(QuestionImage, AFileThatCannotBeReadFailsWithItsPath)
{
    const test::InTemporaryFolder folder;
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir().mkdir("sub"));
    // Mode 0600 gives only the owner read and write access; nothing ever opens the FIFO for
    // writing.
    ASSERT_EQ(::mkfifo("fifo.png", 0600), 0);
    struct Case {
        QString path;
        QString message;  // empty: only the start of the message is known
    };
    // Relative paths are resolved against the current folder but not normalised, so
    // sub/../gone.png keeps its "..". A folder fails with the text for EISDIR.
    const Case cases[] = {
        {"gone.png", "Cannot open file \"" + current + "/gone.png\". " + ErrorText(ENOENT)},
        {"sub/../gone.png",
         "Cannot open file \"" + current + "/sub/../gone.png\". " + ErrorText(ENOENT)},
        {current + "/gone.png", "Cannot open file \"" + current + "/gone.png\". " + ErrorText(ENOENT)},
        {"sub", "Cannot open file \"" + current + "/sub\". " + ErrorText(EISDIR)},
        // Reading a FIFO would wait for a writer for ever.
        {"fifo.png", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto document = TXmlDocument::CreateName("Task");
        try {
            EmbedQuestionImage(document->Root(), c.path);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            // For the FIFO, only the start of the message is checked, because the reason text
            // after the path isn't fixed by this test.
            if (c.message.isEmpty()) {
                EXPECT_TRUE(failure.Message().startsWith(
                    "Cannot open file \"" + current + "/" + c.path + "\". "))
                    << failure.Message().toStdString();
            } else {
                EXPECT_EQ(failure.Message(), c.message);
            }
        }
        // Whatever the failure, the root must be left without a child.
        EXPECT_EQ(document->Root()->NodeCount(), 0);
    }
}

}  // namespace
}  // namespace quizmelt
