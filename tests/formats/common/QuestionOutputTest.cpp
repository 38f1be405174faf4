// A writer's output gathers what it is given into pieces: texts as UTF-8 and
// bytes as they are, in the order written, whatever the pieces.

#include "TestSupport.h"

#include "QuestionOutput.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::Q;

TEST(QuestionOutput, KeepsTextAndBytesInOrderAcrossPieces)
{
    // Texts and bytes past the size of a piece, and a surrogate pair split
    // between two texts, come out as one UTF-8 stream in the order written.
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QByteArray expected;
    {
        QuestionOutput output(device);
        for (int i = 0; i < 3000; ++i) {
            const QString text = QStringLiteral("Вопрос %1 ").arg(i);
            output.Write(text);
            expected += text.toUtf8();
            const QByteArray bytes = QByteArray::number(i).repeated(i % 500 == 0 ? 20000 : 3);
            output.Write(QByteArrayView(bytes));
            expected += bytes;
        }
        output.Write(Q(u"\xD83D"));
        output.Write(Q(u"\xDE00" u"end"));
        expected += "\xF0\x9F\x98\x80" "end";
        output.Commit();
    }
    EXPECT_EQ(device.data().size(), expected.size());
    EXPECT_TRUE(device.data() == expected);
}

}  // namespace
}  // namespace quizmelt
