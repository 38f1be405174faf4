// Whatever a Moodle XML file holds, reading it ends in sound questions and
// findings or in a refusal, never in a crash: the Moodle 4 export, cut and
// mutated at random.

#include "TestSupport.h"

#include "Failure.h"
#include "MoodleReader.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

bool IsTrimmed(const QString& text)
{
    return !text.isEmpty() && text.front().unicode() > 0x20 && text.back().unicode() > 0x20;
}

// What every outcome promises: texts trimmed, without CR, answers of the
// question's kind, questions and findings at lines of the file, in order.
void ExpectSound(const Bank& bank, const QList<Finding>& findings, const QByteArray& file)
{
    const qsizetype lines = file.count('\n') + 1;
    qsizetype previous = 0;
    for (const Question& question : bank.Questions) {
        EXPECT_GT(question.Line, previous);
        EXPECT_LE(question.Line, lines);
        previous = question.Line;
        EXPECT_TRUE(IsTrimmed(question.Text)) << question.Text.toStdString();
        EXPECT_FALSE(question.Text.contains(u'\r'));
        EXPECT_GT(question.AnswerCount(), 0);
        for (const Choice& choice : question.Choices)
            EXPECT_TRUE(IsTrimmed(choice.Text)) << choice.Text.toStdString();
        for (const OrderItem& item : question.Items)
            EXPECT_TRUE(IsTrimmed(item.Text)) << item.Text.toStdString();
        for (const InputField& field : question.Fields)
            EXPECT_FALSE(field.Accepted.isEmpty());
    }
    for (const Finding& finding : findings) {
        EXPECT_GE(finding.Line, 1);
        EXPECT_LE(finding.Line, lines);
        EXPECT_FALSE(finding.Message.isEmpty());
    }
}

QByteArray Mutated(QByteArray file, QRandomGenerator& random)
{
    static const QByteArray pieces[] = {"<", ">", "{", "}", "~", "=", "#", "\\", "&amp;", "<![CDATA[", "]]>",
                                        "{1:SA:=x}", "{1:NM:=2:0}", "<img src=\"@@PLUGINFILE@@/sila.png\">",
                                        "</text>", "<text>", "</question>", "\xD0", "\x00", "%50%", "\r"};
    for (int n = 1 + random.bounded(4); n > 0; --n) {
        const qsizetype at = random.bounded(file.size());
        const int what = random.bounded(8);
        if (what < 3)
            file.remove(at, 1 + random.bounded(40));
        else if (what < 7)
            file.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
        else
            file.truncate(at);
    }
    return file;
}

TEST(MoodleMutatedFile, EndsInSoundQuestionsOrARefusal)
{
    const QByteArray original = test::ReadFile(test::DataPath(QStringLiteral("import/moodle4.xml")));
    QRandomGenerator random(20261217);
    int read = 0;
    for (int round = 0; round < 1500 && !testing::Test::HasFailure(); ++round) {
        const QByteArray file = Mutated(original, random);
        SCOPED_TRACE(round);
        QList<Finding> findings;
        try {
            const Bank bank = ReadMoodleXml(file, findings);
            ExpectSound(bank, findings, file);
            ++read;
        } catch (const Failure& failure) {
            EXPECT_FALSE(failure.Message().isEmpty());
        }
    }
    // Many mutations leave the file well-formed.
    EXPECT_GT(read, 100) << read;
}

}  // namespace
}  // namespace quizmelt
