// A task block, read as task text reads it, written into its Task element and
// compared as serialised text.

#include "TestSupport.h"

#include "TaskElementWriter.h"
#include "TaskTextReader.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

// This is the declaration SaveToBytes writes first. WrittenTask compares against it and strips it
// off.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// Lines joined by CR LF, each leading space standing for one TAB.
QByteArray Xml(std::initializer_list<const char*> lines)
{
    // Each line's leading spaces become that many TABs, followed by CR LF. For example, "
    // <PlainText>a" becomes two TABs, then "<PlainText>a", then CR LF. A value holding a line
    // break is given as two entries, since the break is the CR LF that joins them.
    QByteArray text;
    for (const char* line : lines) {
        QByteArray l(line);
        qsizetype depth = 0;
        while (depth < l.size() && l[depth] == ' ')
            ++depth;
        text += QByteArray(depth, '\t') + l.mid(depth) + "\r\n";
    }
    return text;
}

// The Task element that the block fills, without the declaration, or
// "no task" when the block holds none.
QByteArray WrittenTask(const QStringList& lines, const QString& folder = QString())
{
    auto document = TXmlDocument::CreateName("Task");
    document->XmlFormat = xfReadable;
    // The block's lines are joined with CR LF, as a task text file holds them.
    const std::optional<TParsedTask> parsed = ParseTaskBlock(lines.join(QStringLiteral("\r\n")), folder);
    QList<Finding> findings;
    // When the block parses to no task, or FillTaskElement refuses it, the document must stay
    // untouched. "no task" comes back only if it still serialises as the empty Task element, and
    // "touched" otherwise.
    if (!parsed || !FillTaskElement(QuestionOfTask(*parsed), document->Root(), findings))
        return document->SaveToBytes() == kDeclaration + "<Task/>\r\n" ? "no task" : "touched";
    return document->SaveToBytes().mid(kDeclaration.size());
}

// Lines("q", "+ v", 3) gives q, + v1, + v2, + v3: a question and count answers numbered from 1.
QStringList Lines(const QString& first, const char* prefix, int count)
{
    QStringList lines{first};
    for (int i = 1; i <= count; ++i)
        lines.append(QString::fromUtf8(prefix) + QString::number(i));
    return lines;
}

TEST(TaskElementWriter, WritesTypeQuestionAndAnswersByType)
{
    const test::InTemporaryFolder folder;
    struct Case {
        const char* name;
        QStringList block;
        QByteArray xml;
    };
    // The markers choose the type: one "+" gives single choice and several give multiple choice.
    // Numbers with "." or ")" give order, with the place as CorrectAnswer and -1 for an unnumbered
    // "+". "=" gives number or text input, with "{...}" as Caption: empty for "{}", absent without
    // braces. "^*^*^*^*^" becomes a line break, a block with only "-" answers stays single choice,
    // and markup is escaped.
    const Case cases[] = {
        {"no task", {"q"}, "no task"},
        {"single choice",
         {"Capital?", "- Oslo", "+ Paris", "- Rome", "- Bern", "- Vienna"},
         Xml({"<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">",
              " <QuestionText>", "  <PlainText>Capital?</PlainText>", " </QuestionText>",
              " <Variants>",
              "  <VariantText>", "   <PlainText>Oslo</PlainText>", "  </VariantText>",
              "  <VariantText CorrectAnswer=\"True\">", "   <PlainText>Paris</PlainText>",
              "  </VariantText>",
              "  <VariantText>", "   <PlainText>Rome</PlainText>", "  </VariantText>",
              "  <VariantText>", "   <PlainText>Bern</PlainText>", "  </VariantText>",
              "  <VariantText>", "   <PlainText>Vienna</PlainText>", "  </VariantText>",
              " </Variants>", "</Task>"})},
        {"multiple choice, markers become line breaks",
         {"One^*^*^*^*^two", "+ a^*^*^*^*^b", "- c", "+ d"},
         Xml({"<Task Type=\"TYPE_TASK_CHOICE_MULTIPLE\">",
              " <QuestionText>", "  <PlainText>One", "two</PlainText>", " </QuestionText>",
              " <Variants>",
              "  <VariantText CorrectAnswer=\"True\">", "   <PlainText>a", "b</PlainText>",
              "  </VariantText>",
              "  <VariantText>", "   <PlainText>c</PlainText>", "  </VariantText>",
              "  <VariantText CorrectAnswer=\"True\">", "   <PlainText>d</PlainText>",
              "  </VariantText>",
              " </Variants>", "</Task>"})},
        {"no right answer, empty variant text",
         {"q", "-", "- <b>"},
         Xml({"<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">",
              " <QuestionText>", "  <PlainText>q</PlainText>", " </QuestionText>",
              " <Variants>",
              "  <VariantText>", "   <PlainText/>", "  </VariantText>",
              "  <VariantText>", "   <PlainText>&lt;b&gt;</PlainText>", "  </VariantText>",
              " </Variants>", "</Task>"})},
        {"order with places and without",
         {"q", "2. b^*^*^*^*^c", "1) a", "+ x", "3."},
         Xml({"<Task Type=\"TYPE_TASK_CHOICE_ORDER\">",
              " <QuestionText>", "  <PlainText>q</PlainText>", " </QuestionText>",
              " <Variants>",
              "  <VariantText CorrectAnswer=\"2\">", "   <PlainText>b", "c</PlainText>",
              "  </VariantText>",
              "  <VariantText CorrectAnswer=\"1\">", "   <PlainText>a</PlainText>",
              "  </VariantText>",
              "  <VariantText CorrectAnswer=\"-1\">", "   <PlainText>x</PlainText>",
              "  </VariantText>",
              "  <VariantText CorrectAnswer=\"3\">", "   <PlainText/>", "  </VariantText>",
              " </Variants>", "</Task>"})},
        {"numbers with captions",
         {"Rectangle 3 by 4", "= {\u043F\u043B\u043E\u0449\u0430\u0434\u044C:} 12",
          "= {\u043F\u0435\u0440\u0438\u043C\u0435\u0442\u0440:} 14", "= {} 5", "= 7"},
         Xml({"<Task Type=\"TYPE_TASK_ENTER_NUM\">",
              " <QuestionText>", "  <PlainText>Rectangle 3 by 4</PlainText>", " </QuestionText>",
              " <InputNum>",
              "  <Value Caption=\"\xD0\xBF\xD0\xBB\xD0\xBE\xD1\x89\xD0\xB0\xD0\xB4\xD1\x8C:\">12</Value>",
              "  <Value Caption=\"\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x82\xD1\x80:\">"
              "14</Value>",
              "  <Value Caption=\"\">5</Value>",
              "  <Value>7</Value>",
              " </InputNum>", "</Task>"})},
        {"text values, markers in caption and value",
         {"q", "= {a^*^*^*^*^b} x^*^*^*^*^y", "= \"5\"", "="},
         Xml({"<Task Type=\"TYPE_TASK_ENTER_TEXT\">",
              " <QuestionText>", "  <PlainText>q</PlainText>", " </QuestionText>",
              " <InputText>",
              "  <Value Caption=\"a\r", "b\">x", "y</Value>",
              "  <Value>&quot;5&quot;</Value>",
              "  <Value/>",
              " </InputText>", "</Task>"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole serialised element is compared, so indentation, attribute order and escaping
        // are all checked.
        EXPECT_EQ(WrittenTask(c.block), c.xml);
    }
}

TEST(TaskElementWriter, WritesTheFirstTenAnswersOnly)
{
    const test::InTemporaryFolder folder;
    struct Case {
        const char* name;
        QStringList block;
        const char* type;
        const char* element;
        int written;
    };
    // Each block has more than ten answers except the last two. The element's start tag counts the
    // answers written: "<VariantText" matches with or without CorrectAnswer, while "<Value>" and
    // "<VariantText>" match only answers without attributes.
    const Case cases[] = {
        {"choice", Lines("q", "+ v", 12), "TYPE_TASK_CHOICE_MULTIPLE", "<VariantText", 10},
        {"order", Lines("q", "1 v", 12), "TYPE_TASK_CHOICE_ORDER", "<VariantText", 10},
        {"input", Lines("q", "= ", 11), "TYPE_TASK_ENTER_NUM", "<Value>", 10},
        {"exactly ten", Lines("q", "= y", 10), "TYPE_TASK_ENTER_TEXT", "<Value>", 10},
        {"nine", Lines("q", "- v", 9), "TYPE_TASK_CHOICE_SINGLE", "<VariantText>", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray xml = WrittenTask(c.block);
        EXPECT_TRUE(xml.startsWith(QByteArray("<Task Type=\"") + c.type + "\">")) << xml.toStdString();
        EXPECT_EQ(xml.count(c.element), c.written);
        // The answers written are the first ones, in source order.
        EXPECT_TRUE(xml.contains(QByteArray::number(c.written) + "</")) << xml.toStdString();
        EXPECT_FALSE(xml.contains(QByteArray::number(c.written + 1) + "</")) << xml.toStdString();
    }
}

TEST(TaskElementWriter, EmbedsTheImageBetweenQuestionAndAnswers)
{
    const test::InTemporaryFolder folder;
    const test::PinnedSeams seams;
    // GIF bytes sit under a .PNG name. The bytes go in as they are, the extension keeps its case,
    // and R0lGODlh is their base64.
    test::WriteFile(folder.Path("Map.PNG"), "GIF89a");
    test::WriteFile(folder.Path("empty.png"), QByteArray());

    // Both "[name]" and "@name" lines refer to an image file. With the seams pinned, the first
    // image embedded in this test takes the number 1, and the picture goes after the question text
    // and before the answers.
    EXPECT_EQ(WrittenTask({"Where?", "[Map.PNG]", "= 1"}),
              Xml({"<Task Type=\"TYPE_TASK_ENTER_NUM\">",
                   " <QuestionText>", "  <PlainText>Where?</PlainText>", " </QuestionText>",
                   " <QuestionImage FileName=\"00000000-0000-0000-0000-000000000001.PNG\">"
                   "R0lGODlh</QuestionImage>",
                   " <InputNum>", "  <Value>1</Value>", " </InputNum>", "</Task>"}));
    // An empty image file still leaves the question, but gives no picture.
    EXPECT_EQ(WrittenTask({"Where?", "@empty.png", "+ here"}),
              Xml({"<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">",
                   " <QuestionText>", "  <PlainText>Where?</PlainText>", " </QuestionText>",
                   " <Variants>", "  <VariantText CorrectAnswer=\"True\">",
                   "   <PlainText>here</PlainText>", "  </VariantText>", " </Variants>",
                   "</Task>"}));
}

}  // namespace
}  // namespace quizmelt
