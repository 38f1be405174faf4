// A field of a test document holds one expected answer: the other answers a
// question's field accepts (GIFT's "{=Москва =москва}") are named when its
// Task element is written.

#include "TestSupport.h"

#include "TaskElementWriter.h"
#include "Translation.h"
#include "XmlDocument.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

// A text-input question with one field per list and no captions. In each list, the first string is
// the accepted answer that gets written.
Question InputQuestion(qsizetype line, const QList<QStringList>& fields)
{
    Question question;
    question.Line = line;
    question.Kind = QuestionKind::TextInput;
    question.Text = QStringLiteral("Q");
    for (const QStringList& accepted : fields)
        question.Fields.append({std::nullopt, accepted});
    return question;
}

// The question's Task element as written, and the findings as "LINE: message" lines.
struct Written {
    QByteArray Xml;
    QStringList Findings;
};

// FillTaskElement's result decides whether any XML is kept, so a refused question leaves Xml empty
// while its findings are still collected. Every finding must be a warning.
Written WriteTask(const Question& question)
{
    auto document = TXmlDocument::CreateName("Task");
    document->XmlFormat = xfReadable;
    QList<Finding> findings;
    Written written;
    if (FillTaskElement(question, document->Root(), findings))
        written.Xml = document->SaveToBytes();
    for (const Finding& f : findings) {
        EXPECT_EQ(f.Level, Severity::Warning);
        written.Findings.append(QString::number(f.Line) + QStringLiteral(": ") + f.Message);
    }
    return written;
}

// For each field, only the first accepted answer becomes a Value. The rest are named in one
// warning per field, joined with commas, and a long answer is shortened the way a question name
// is: its line break becomes a space and it is cut with an ellipsis. A field past the tenth gets
// only the limit warning.
TEST(AcceptedAnswersLeftOut, TheFirstIsWrittenAndTheOthersNamed)
{
    struct Case {
        const char* name;
        Question question;
        QStringList findings;
    };
    // Only the eleventh field has a second answer, so a warning naming it would show that a field
    // past the limit was still looked at.
    QList<QStringList> eleven(11, QStringList{"x"});
    eleven[10] = QStringList{"x", "beyond the tenth field"};
    const Case cases[] = {
        {"one accepted answer", InputQuestion(3, {{"Москва"}}), {}},
        {"two spellings", InputQuestion(3, {{"Москва", "москва"}}), {"3: other accepted answers left out: москва"}},
        {"a field each",
         InputQuestion(5, {{"12", "12.0", "twelve"}, {"7"}, {"a", "An answer that runs on and on\nfor more than forty"}}),
         {"5: other accepted answers left out: 12.0, twelve",
          "5: other accepted answers left out: An answer that runs on and on for more t…"}},
        {"a field beyond the tenth is not written, nor its accepted answers named",
         InputQuestion(5, eleven), {"5: only the first 10 answers are written: the others are left out"}},
        {"a question not written names nothing", InputQuestion(5, {}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written written = WriteTask(c.question);
        EXPECT_EQ(written.Findings, c.findings);
        if (!c.question.Fields.isEmpty()) {
            EXPECT_TRUE(written.Xml.contains("<Value>" + c.question.Fields[0].Accepted[0].toUtf8() + "</Value>"));
            // One Value per written field, at most ten.
            EXPECT_EQ(written.Xml.count("<Value>"), std::min<qsizetype>(c.question.Fields.size(), 10));
        }
    }
    // The second spelling may appear in the finding but never in the written XML.
    EXPECT_FALSE(WriteTask(InputQuestion(3, {{"Москва", "москва"}})).Xml.contains(QStringLiteral("москва").toUtf8()));
}

TEST(AcceptedAnswersLeftOut, SpeaksRussianWithTheRussianTranslation)
{
    // QCoreApplication takes argc by reference and keeps argv, so both are locals that outlive it.
    // The translation is installed while the application exists.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian)));
    EXPECT_EQ(WriteTask(InputQuestion(3, {{"Москва", "москва"}})).Findings,
              QStringList{QStringLiteral("3: другие допустимые ответы опущены: москва")});
}

}  // namespace
}  // namespace quizmelt
