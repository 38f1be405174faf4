// Moodle XML files with pictures around 64 MiB, made as they are read: a
// picture of exactly 64 MiB is read, one byte more is left out with an error
// and the question after it is read as usual.

#include "GeneratedDocument.h"

#include "MoodleReader.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::GeneratedDocument;

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                         "<question type=\"shortanswer\"><questiontext format=\"html\"><text><![CDATA[Big"
                         "<img src=\"@@PLUGINFILE@@/big.png\">]]></text>\n"
                         "<file name=\"big.png\" path=\"/\" encoding=\"base64\">";
// The picture's question begins on line 3, and a second question follows on line 5.
const QByteArray kTail = "</file></questiontext><answer fraction=\"100\"><text>a</text></answer></question>\n"
                         "<question type=\"shortanswer\"><questiontext><text>Next</text></questiontext>"
                         "<answer fraction=\"100\"><text>b</text></answer></question>\n</quiz>\n";

// The base64 text of a PNG signature and four zero bytes; zero bytes follow.
const QByteArray kPngStart = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12).toBase64();

// 64 MiB is 3 times 22369621 bytes and one more: the text of such a picture
// ends in "AA==", and that of a picture one byte larger, as long, in "AAA=".
constexpr qint64 kGroupsAfterStart = (kPictureSizeLimit - 12) / 3;

Bank Read(GeneratedDocument& document, QList<Finding>& findings)
{
    BankSink bank;
    ReadMoodleXml(document, QString(), bank, findings);
    return bank.Result();
}

TEST(MoodleLargePicture, ReadsAPictureOfExactly64MiB)
{
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kGroupsAfterStart}, {"AA=="}, {kTail}});
    QList<Finding> findings;
    const Bank bank = Read(document, findings);
    ASSERT_EQ(bank.Questions.size(), 2);
    EXPECT_TRUE(findings.isEmpty());
    EXPECT_EQ(bank.Questions[0].Image.Bytes.size(), kPictureSizeLimit);
    EXPECT_EQ(bank.Questions[0].Image.Name, QStringLiteral("1.png"));
    EXPECT_EQ(bank.Questions[1].Line, 5);
}

TEST(MoodleLargePicture, LeavesOutAPictureOneByteLarger)
{
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kGroupsAfterStart}, {"AAA="}, {kTail}});
    QList<Finding> findings;
    const Bank bank = Read(document, findings);
    ASSERT_EQ(bank.Questions.size(), 2);
    EXPECT_TRUE(bank.Questions[0].Image.IsNone());
    EXPECT_EQ(bank.Questions[1].Text, QStringLiteral("Next"));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].Level, Severity::Error);
    EXPECT_EQ(findings[0].Line, 3);
    EXPECT_EQ(findings[0].Message, QStringLiteral("the picture \"big.png\" is larger than 64 MiB: it is left out"));
}

}  // namespace
}  // namespace quizmelt
