// Test documents far larger than memory should hold, made as they are read:
// pictures around and far beyond 64 MiB, and a question text without end.

#include "GeneratedDocument.h"
#include "ReadDocument.h"
#include "Failure.h"
#include "QuestionPicture.h"

#include <QIODevice>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::GeneratedDocument;

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Examora>\n<Groups>\n<Group>\n<Tasks>\n"
                         "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Big</PlainText>"
                         "</QuestionText><QuestionImage FileName=\"x.png\">";
// The picture's task ends on line 6, and a second task follows on line 7.
const QByteArray kTail = "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants>"
                         "</Task>\n<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Next</PlainText>"
                         "</QuestionText><Variants><VariantText><PlainText>b</PlainText></VariantText></Variants>"
                         "</Task>\n</Tasks>\n</Group>\n</Groups>\n</Examora>\n";

// The base64 text of a PNG signature and four zero bytes; zero bytes follow.
const QByteArray kPngStart = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12).toBase64();

void ExpectPictureRefused(GeneratedDocument& document)
{
    const test::Imported imported = test::ReadDocument(document);
    ASSERT_EQ(imported.Tasks.size(), 2);
    EXPECT_TRUE(imported.Tasks[0].Image.IsNone());
    EXPECT_EQ(imported.Tasks[1].Text, QStringLiteral("Next"));
    EXPECT_EQ(imported.Tasks[1].Line, 7);
    ASSERT_EQ(imported.Findings.size(), 1);
    EXPECT_EQ(imported.Findings[0].Level, Severity::Error);
    EXPECT_EQ(imported.Findings[0].Line, 6);
    EXPECT_EQ(imported.Findings[0].Message,
              QStringLiteral("the picture of task 1 is larger than 64 MiB: it is left out"));
}

// Two gigabytes of base64 are counted as they arrive and passed over once they
// hold more than 64 MiB; the task after them is read as usual.
TEST(ExamoraLargePicture, PassesOverAPictureOfTwoGigabytes)
{
    constexpr qint64 kBase64Bytes = qint64(2) * 1024 * 1024 * 1024;
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kBase64Bytes / 4}, {kTail}});
    ExpectPictureRefused(document);
    EXPECT_TRUE(document.atEnd());
}

// 64 MiB is 3 times 22369621 bytes and one more: the text of such a picture
// ends in "AA==", and that of a picture one byte larger, as long, in "AAA=".
constexpr qint64 kGroupsAfterStart = (kPictureSizeLimit - 12) / 3;

TEST(ExamoraLargePicture, ReadsAPictureOfExactly64MiB)
{
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kGroupsAfterStart}, {"AA=="}, {kTail}});
    const test::Imported imported = test::ReadDocument(document);
    ASSERT_EQ(imported.Tasks.size(), 2);
    EXPECT_TRUE(imported.Findings.isEmpty());
    EXPECT_EQ(imported.Tasks[0].Image.Bytes.size(), kPictureSizeLimit);
    EXPECT_TRUE(imported.Tasks[0].Image.Bytes.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(imported.Tasks[0].Image.Name, QStringLiteral("1.png"));
    EXPECT_EQ(imported.Tasks[1].Line, 7);
}

TEST(ExamoraLargePicture, RefusesAPictureOneByteLarger)
{
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kGroupsAfterStart}, {"AAA="}, {kTail}});
    ExpectPictureRefused(document);
}

// Base64 four characters longer than the longest that can hold 64 MiB.
TEST(ExamoraLargePicture, RefusesAPictureTextOneGroupLonger)
{
    GeneratedDocument document({{kHead}, {kPngStart}, {"AAAA", kGroupsAfterStart + 1}, {"AA=="}, {kTail}});
    ExpectPictureRefused(document);
}

// Line breaks in the part of a picture's text that is passed over unread
// still count for the lines of what follows.
TEST(ExamoraLargePicture, CountsTheLinesOfWhatItPassesOver)
{
    constexpr qint64 kLines = 1400000;  // of 76 characters and a line break: past the limit
    GeneratedDocument document({{kHead}, {kPngStart}, {QByteArray(76, 'A') + '\n', kLines}, {kTail}});
    const test::Imported imported = test::ReadDocument(document);
    ASSERT_EQ(imported.Tasks.size(), 2);
    EXPECT_EQ(imported.Tasks[1].Line, 7 + kLines);
    ASSERT_EQ(imported.Findings.size(), 1);
    EXPECT_EQ(imported.Findings[0].Message,
              QStringLiteral("the picture of task 1 is larger than 64 MiB: it is left out"));
}

// Outside a picture, a text of more than 128 Mi characters ends the reading.
TEST(ExamoraLargePicture, RefusesAQuestionTextWithoutEnd)
{
    GeneratedDocument document({{"<Examora>\n<Groups><Group><Tasks>\n<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">"
                                 "<QuestionText>\n<PlainText>"},
                                {"question ", qint64(1) << 30}});
    try {
        test::ReadDocument(document);
        ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("The test document is too large to read: from line 4 on, one "
                                                    "text or tag is longer than 134217728 characters"));
    }
}

}  // namespace
}  // namespace quizmelt
