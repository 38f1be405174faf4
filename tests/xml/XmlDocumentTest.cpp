// The test document's tree and its readable serialisation: one element per
// line, TAB indentation, CR LF line breaks, UTF-8 without a byte-order mark.

#include "TestSupport.h"

#include "Failure.h"
#include "XmlDocument.h"
#include "XmlDocumentHelper.h"
#include "XmlText.h"

#include <gtest/gtest.h>

#include <functional>

namespace quizmelt {
namespace {

// Every readable document starts with this exact line, ended by CR LF.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// The readable format lays out one element per line, which every expected byte string in this file
// assumes.
std::unique_ptr<TXmlDocument> ReadableDocument()
{
    auto document = TXmlDocument::CreateName("Examora");
    document->XmlFormat = xfReadable;
    return document;
}

// The expected bytes show the date written without its 250 milliseconds and with Z, the empty
// TestOptions closed as one tag, and all five of < & " > ' escaped. The text's inner line break
// restarts at column zero, with no indentation.
TEST(XmlDocument, WritesTheWorkedExampleByteForByte)
{
    auto document = ReadableDocument();
    TsdElement* root = document->Root();
    NodeNewUnicode(root, u"SaveDate")
        ->SetValueAsDateTime(QDateTime(QDate(2013, 6, 11), QTime(14, 5, 9, 250)));
    NodeNewUnicode(root, u"TestOptions");
    TsdElement* group = NodeNewUnicode(NodeNewUnicode(root, u"Groups"), u"Group");
    NodeNewUnicode(group, u"Title")->SetValueUnicode(u"tasks.txt");
    TsdElement* task = NodeNewUnicode(NodeNewUnicode(group, u"Tasks"), u"Task");
    AttributeAddUnicode(task, u"Type", u"TYPE_TASK_CHOICE_SINGLE");
    NodeNewUnicode(NodeNewUnicode(task, u"QuestionText"), u"PlainText")
        ->SetValueUnicode(u"Which is right?\r\n2 < 3 & \"a\" > 'b'");
    TsdElement* variant = NodeNewUnicode(NodeNewUnicode(task, u"Variants"), u"VariantText");
    NodeNewUnicode(variant, u"PlainText")->SetValueUnicode(u"Yes");
    AttributeAddBool(variant, u"CorrectAnswer", true);

    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Examora>\r\n"
        "\t<SaveDate>2013-06-11T14:05:09Z</SaveDate>\r\n"
        "\t<TestOptions/>\r\n"
        "\t<Groups>\r\n"
        "\t\t<Group>\r\n"
        "\t\t\t<Title>tasks.txt</Title>\r\n"
        "\t\t\t<Tasks>\r\n"
        "\t\t\t\t<Task Type=\"TYPE_TASK_CHOICE_SINGLE\">\r\n"
        "\t\t\t\t\t<QuestionText>\r\n"
        "\t\t\t\t\t\t<PlainText>Which is right?\r\n"
        "2 &lt; 3 &amp; &quot;a&quot; &gt; &apos;b&apos;</PlainText>\r\n"
        "\t\t\t\t\t</QuestionText>\r\n"
        "\t\t\t\t\t<Variants>\r\n"
        "\t\t\t\t\t\t<VariantText CorrectAnswer=\"True\">\r\n"
        "\t\t\t\t\t\t\t<PlainText>Yes</PlainText>\r\n"
        "\t\t\t\t\t\t</VariantText>\r\n"
        "\t\t\t\t\t</Variants>\r\n"
        "\t\t\t\t</Task>\r\n"
        "\t\t\t</Tasks>\r\n"
        "\t\t</Group>\r\n"
        "\t</Groups>\r\n"
        "</Examora>\r\n";
    // The second call must give the same bytes.
    EXPECT_EQ(document->SaveToBytes(), expected);
    // Saving neither changes nor empties the tree.
    EXPECT_EQ(document->SaveToBytes(), expected);
}

// Each case builds under the root of a fresh document and is compared with what follows the
// declaration.
TEST(XmlDocument, WritesEachKindOfContent)
{
    struct Case {
        const char* name;
        std::function<void(TsdElement*)> build;
        QByteArray body;  // what follows the declaration
    };
    const Case cases[] = {
        {"nothing added", [](TsdElement*) {}, "<Examora/>\r\n"},
        {"empty child at its depth",
         [](TsdElement* r) { NodeNewUnicode(NodeNewUnicode(r, u"A"), u"B"); },
         "<Examora>\r\n\t<A>\r\n\t\t<B/>\r\n\t</A>\r\n</Examora>\r\n"},
        {"attributes only",
         [](TsdElement* r) {
             // An attribute with an empty value is still written, as y="".
             TsdElement* a = NodeNewUnicode(r, u"A");
             AttributeAddUnicode(a, u"x", u"1");
             AttributeAddUnicode(a, u"y", u"");
         },
         "<Examora>\r\n\t<A x=\"1\" y=\"\"/>\r\n</Examora>\r\n"},
        {"empty text sets no text",
         [](TsdElement* r) { NodeNewUnicode(r, u"A")->SetValueUnicode(u""); },
         "<Examora>\r\n\t<A/>\r\n</Examora>\r\n"},
        {"empty text removes the text",
         [](TsdElement* r) {
             // Setting empty text after "x" removes the text node, so A closes as a single tag
             // again.
             TsdElement* a = NodeNewUnicode(r, u"A");
             a->SetValueUnicode(u"x");
             a->SetValueUnicode(u"");
         },
         "<Examora>\r\n\t<A/>\r\n</Examora>\r\n"},
        {"second text replaces the first across an attribute",
         [](TsdElement* r) {
             // The second text replaces the first in place. The attribute added between them does
             // not leave two texts, and it is written in the opening tag.
             TsdElement* a = NodeNewUnicode(r, u"A");
             a->SetValueUnicode(u"one");
             AttributeAddUnicode(a, u"b", u"2");
             a->SetValueUnicode(u"two");
         },
         "<Examora>\r\n\t<A b=\"2\">two</A>\r\n</Examora>\r\n"},
        {"text then children",
         [](TsdElement* r) {
             // B is added before the text, yet the text is written straight after the opening tag,
             // ahead of the children, each of which takes its own line.
             TsdElement* a = NodeNewUnicode(r, u"A");
             NodeNewUnicode(a, u"B");
             a->SetValueUnicode(u"t");
             NodeNewUnicode(a, u"C")->SetValueUnicode(u"c");
         },
         "<Examora>\r\n\t<A>t\r\n\t\t<B/>\r\n\t\t<C>c</C>\r\n\t</A>\r\n</Examora>\r\n"},
        {"text removed among children",
         [](TsdElement* r) {
             // The attribute is added last but still goes in the opening tag. Once the text is
             // removed, B is the only content left.
             TsdElement* a = NodeNewUnicode(r, u"A");
             a->SetValueUnicode(u"t");
             NodeNewUnicode(a, u"B");
             a->SetValueUnicode(u"");
             AttributeAddUnicode(a, u"k", u"v");
         },
         "<Examora>\r\n\t<A k=\"v\">\r\n\t\t<B/>\r\n\t</A>\r\n</Examora>\r\n"},
        {"every line break form",
         [](TsdElement* r) { NodeNewUnicode(r, u"A")->SetValueUnicode(u"a\r\nb\rc\nd\r\n\r\ne"); },
         "<Examora>\r\n\t<A>a\r\nb\r\nc\r\nd\r\n\r\ne</A>\r\n</Examora>\r\n"},
        {"LF CR is two breaks",
         [](TsdElement* r) { NodeNewUnicode(r, u"A")->SetValueUnicode(u"a\n\rb"); },
         "<Examora>\r\n\t<A>a\r\n\r\nb</A>\r\n</Examora>\r\n"},
        {"blanks, TAB and letters unchanged",
         [](TsdElement* r) {
             // Blanks and TAB at both ends are kept. Ж, é and the emoji become 2, 2 and 4 bytes of
             // UTF-8.
             NodeNewUnicode(r, u"A")->SetValueUnicode(u" \ta\u0416\u00E9\U0001F600 ");
         },
         "<Examora>\r\n\t<A> \ta\xD0\x96\xC3\xA9\xF0\x9F\x98\x80 </A>\r\n</Examora>\r\n"},
        {"entity references are escaped again",
         [](TsdElement* r) { NodeNewUnicode(r, u"A")->SetValueUnicode(u"&lt;&amp;"); },
         "<Examora>\r\n\t<A>&amp;lt;&amp;amp;</A>\r\n</Examora>\r\n"},
        {"attribute escaped, not folded",
         [](TsdElement* r) {
             // Quotes, ampersand, apostrophe and angle brackets are escaped in the attribute,
             // while the TAB is written as it is.
             AttributeAddUnicode(NodeNewUnicode(r, u"A"), u"c", u"\"a\" & 'b' <\t>\r\nx");
         },
         "<Examora>\r\n\t<A c=\"&quot;a&quot; &amp; &apos;b&apos; &lt;\t&gt;\r\r\nx\"/>\r\n"
         "</Examora>\r\n"},
        {"Boolean attributes",
         [](TsdElement* r) {
             // Booleans are written as the capitalised words True and False.
             TsdElement* a = NodeNewUnicode(r, u"A");
             AttributeAddBool(a, u"t", true);
             AttributeAddBool(a, u"f", false);
         },
         "<Examora>\r\n\t<A t=\"True\" f=\"False\"/>\r\n</Examora>\r\n"},
        {"same attribute twice",
         [](TsdElement* r) {
             // A repeated attribute name is not merged; both are written, in the order added.
             TsdElement* a = NodeNewUnicode(r, u"A");
             AttributeAddUnicode(a, u"k", u"1");
             AttributeAddUnicode(a, u"k", u"2");
         },
         "<Examora>\r\n\t<A k=\"1\" k=\"2\"/>\r\n</Examora>\r\n"},
        {"characters XML cannot hold",
         [](TsdElement* r) {
             // In the expected bytes, NUL, 0x01 and 0x1F each become a space and 0x7F is kept.
             // U+FFFE, U+FFFF and every lone surrogate each become U+FFFD (EF BF BD), in the text
             // and the attribute alike.
             const char16_t text[] = {u'a', 0x0000, 0x0001, 0x001F, 0x007F, 0xFFFE, 0xFFFF,
                                      0xD800, u'b', 0xDC00, 0xDBFF};
             // The explicit length keeps the NUL inside the string instead of ending it there.
             const QString value(reinterpret_cast<const QChar*>(text), std::size(text));
             TsdElement* a = NodeNewUnicode(r, u"A");
             a->SetValueUnicode(value);
             AttributeAddUnicode(a, u"v", value);
         },
         "<Examora>\r\n\t<A v=\"a   \x7F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"
         "\xEF\xBF\xBD\xEF\xBF\xBD\">a   \x7F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"
         "\xEF\xBF\xBD\xEF\xBF\xBD</A>\r\n</Examora>\r\n"},
        {"names are written as stored",
         [](TsdElement* r) { NodeNewUnicode(r, u"\u0412\u043E\u043F\u0440\u043E\u0441"); },
         "<Examora>\r\n\t<\xD0\x92\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1\x81/>\r\n</Examora>\r\n"},
        {"deleting the only child",
         [](TsdElement* r) {
             // A has no attribute or text, so Nodes(0) is B. Deleting it removes Deep with it, and
             // A closes as a single tag.
             TsdElement* a = NodeNewUnicode(r, u"A");
             NodeNewUnicode(NodeNewUnicode(a, u"B"), u"Deep")->SetValueUnicode(u"x");
             a->Nodes(0)->Delete();
         },
         "<Examora>\r\n\t<A/>\r\n</Examora>\r\n"},
        {"deleting a middle child",
         [](TsdElement* r) {
             // Deleting the middle child keeps the remaining siblings in their order.
             NodeNewUnicode(r, u"A");
             TsdElement* b = NodeNewUnicode(r, u"B");
             NodeNewUnicode(r, u"C");
             b->Delete();
         },
         "<Examora>\r\n\t<A/>\r\n\t<C/>\r\n</Examora>\r\n"},
        {"deleting the root does nothing", [](TsdElement* r) { r->Delete(); }, "<Examora/>\r\n"},
        {"UTF-8 value as given",
         [](TsdElement* r) { NodeNewUnicode(r, u"A")->SetValue("QUJD\xD0\x96&"); },
         "<Examora>\r\n\t<A>QUJD\xD0\x96&amp;</A>\r\n</Examora>\r\n"},
        {"date at the end of a year",
         [](TsdElement* r) {
             // The 999 milliseconds are dropped, not rounded, so the year does not roll over into
             // 2014.
             NodeNewUnicode(r, u"D")->SetValueAsDateTime(
                 QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59, 999)));
         },
         "<Examora>\r\n\t<D>2013-12-31T23:59:59Z</D>\r\n</Examora>\r\n"},
        {"midnight and a short year",
         [](TsdElement* r) {
             // Year 5 is padded to four digits, and midnight is written in full.
             NodeNewUnicode(r, u"D")->SetValueAsDateTime(QDateTime(QDate(5, 1, 2), QTime(0, 0)));
         },
         "<Examora>\r\n\t<D>0005-01-02T00:00:00Z</D>\r\n</Examora>\r\n"},
    };
    // A fresh document per case keeps one case's nodes and names out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = ReadableDocument();
        c.build(document->Root());
        EXPECT_EQ(document->SaveToBytes(), kDeclaration + c.body);
    }
}

// The texts run from 0 to 2093 letters plus '&', 313950 letters in all. The whole output must come
// through in order, with nothing cut off or repeated.
TEST(XmlDocument, ALongDocumentPassesThroughTheWriterWhole)
{
    auto document = ReadableDocument();
    QString expectedBody = QStringLiteral("<Examora>\r\n");
    for (int i = 0; i < 300; ++i) {
        const QString text = QString(i * 7, QChar(u'a' + i % 26)) + u'&';
        NodeNewUnicode(document->Root(), u"T")->SetValueUnicode(text);
        // chopped(1) drops the trailing '&', which is then written as &amp;.
        expectedBody += QStringLiteral("\t<T>") + text.chopped(1) + QStringLiteral("&amp;</T>\r\n");
    }
    expectedBody += QStringLiteral("</Examora>\r\n");
    EXPECT_EQ(document->SaveToBytes(), kDeclaration + expectedBody.toUtf8());
}

// Settled elements are kept as bytes in shared blocks of about a megabyte;
// the document must read the same whether or not its elements were settled,
// and whether it goes to memory or, in large pieces, to a file.
TEST(XmlDocument, SettledElementsWriteWhatTheyWouldHaveWritten)
{
    // The List has an attribute, a text and 2500 items, so settled runs sit between those and the
    // unsettled siblings.
    const auto build = [](TsdElement* root, bool settle) {
        TsdElement* list = NodeNewUnicode(root, u"List");
        AttributeAddUnicode(list, u"kind", u"mixed");
        list->SetValueUnicode(u"before the items");
        for (int i = 0; i < 2500; ++i) {
            TsdElement* item = NodeNewUnicode(list, u"Item");
            AttributeAddUnicode(item, u"n", QString::number(i));
            const int size = i == 1200 ? 1 << 21 : 200 + i % 900;  // one larger than a block
            NodeNewUnicode(item, u"Text")->SetValueUnicode(QString(size, QChar(u'a' + i % 26)));
            if (settle && i % 7 != 3)  // some siblings stay nodes between the settled runs
                list->NodeSettle(item);
        }
        // After is added once the items are settled, so a later element must still be written
        // after them.
        NodeNewUnicode(root, u"After");
    };
    auto plain = ReadableDocument();
    build(plain->Root(), false);
    auto settled = ReadableDocument();
    build(settled->Root(), true);

    const QByteArray expected = plain->SaveToBytes();
    // More than 3 MiB means the document spans several blocks, so the comparison crosses block
    // boundaries.
    ASSERT_GT(expected.size(), 3 << 20);
    // EXPECT_TRUE on == keeps a failure from printing megabytes of both documents.
    EXPECT_TRUE(settled->SaveToBytes() == expected);
    test::InTemporaryFolder folder;
    // SaveToFile writes the settled document in large pieces. The file must match the plain
    // document byte for byte.
    settled->SaveToFile(folder.Path(QStringLiteral("settled.xml")));
    EXPECT_TRUE(test::ReadFile(folder.Path(QStringLiteral("settled.xml"))) == expected);
}

// A picture's base64 is the largest text of a document: settling its task
// would copy it, so the task stays a node and the text is shared.
TEST(XmlDocument, ALargeTextIsSharedRatherThanCopiedWhenItsElementSettles)
{
    // A 1 KiB text and then a 1 MiB one are settled in turn. Only the large one's item must still
    // be found as a node.
    auto document = ReadableDocument();
    TsdElement* list = NodeNewUnicode(document->Root(), u"List");
    const QByteArray picture(1 << 20, 'A');
    for (const qsizetype size : {qsizetype(1) << 10, picture.size()}) {
        TsdElement* item = NodeNewUnicode(list, u"Item");
        TsdElement* text = NodeNewUnicode(item, u"Text");
        text->SetValue(picture.left(size));
        list->NodeSettle(item);
        const bool keptAsNode = list->NodeIndexOf(item) >= 0;
        EXPECT_EQ(keptAsNode, size == picture.size());
        if (keptAsNode) {
            // The text node sits at ValueIndex. Its core value must point at the picture's own
            // data, which proves it was shared and not copied.
            const auto* value = static_cast<const TsdCharData*>(text->Nodes(text->ValueIndex()));
            EXPECT_EQ(value->GetCoreValue().constData(), picture.constData());
            // The picture has no line breaks, so its output value equals the core value.
            EXPECT_EQ(value->GetOutputValue(), picture);
        }
    }
    // The whole picture must appear in the output, unbroken between its tags.
    EXPECT_TRUE(document->SaveToBytes().contains("<Text>" + picture + "</Text>"));
}

// Line breaks are stored as LF and written with the document's EolStyle, CR LF by default.
// Switching to esLF afterwards changes the output without setting the text again, so the
// conversion happens when the output value is taken.
TEST(XmlDocument, OutputValuesEndTheirLinesAsTheDocumentDoes)
{
    auto document = ReadableDocument();
    TsdElement* element = NodeNewUnicode(document->Root(), u"T");
    element->SetValueUnicode(u"a\r\nb\rc\nd");
    const auto* text = static_cast<const TsdCharData*>(element->Nodes(element->ValueIndex()));
    EXPECT_EQ(text->GetCoreValue(), "a\nb\nc\nd");
    EXPECT_EQ(text->GetOutputValue(), "a\r\nb\r\nc\r\nd");
    document->EolStyle = esLF;
    EXPECT_EQ(text->GetOutputValue(), "a\nb\nc\nd");
}

// The cases cover empty text, markup, control characters, each line break form, noncharacters,
// lone surrogates and a long run of '&'.
TEST(XmlDocument, ATextGivenAsUtf16IsWrittenAsTheSameTextGivenAsUtf8)
{
    using namespace Qt::StringLiterals;
    const QString cases[] = {
        u""_s,
        u"plain"_s,
        u"<a href=\"x\">Tom & 'Jerry'</a> > \u0001\u001F\t"_s,
        u"строка\r\nещё\rи\nещё\r"_s,
        u"\u2014 \uFFFE \uFFFF \U0001F600 "_s + QChar(0xD800) + u" end "_s + QChar(0xDC00),
        QString(300, u'&') + u"\r\n"_s + QString(200, u'ж'),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        auto fromUtf16 = ReadableDocument();
        auto fromUtf8 = ReadableDocument();
        TsdElement* a = NodeNewUnicode(fromUtf16->Root(), u"A");
        TsdElement* b = NodeNewUnicode(fromUtf8->Root(), u"A");
        AttributeAddUnicode(a, u"k", text);
        b->AttributeAdd("k", Utf16ToDocumentUtf8(text, false));
        // Setting "first" before the real text means the replacing path is compared, not only a
        // first set.
        a->SetValueUnicode(u"first");
        b->SetValue(WideToUtf8(u"first"));
        a->SetValueUnicode(text);  // replaces the text node's value
        b->SetValue(WideToUtf8(text));
        EXPECT_EQ(fromUtf16->SaveToBytes(), fromUtf8->SaveToBytes());
        a->Nodes(0)->SetValueUnicode(text);  // the attribute's value
        b->Nodes(0)->SetValue(WideToUtf8(text));
        EXPECT_EQ(fromUtf16->SaveToBytes(), fromUtf8->SaveToBytes());
    }
}

// The trace shows the order: text alone sits at 0. After the attribute is added, the attribute is
// at 0, the text at 1 and Child at 2. DirectNodeCount gives 1 here, leaving out the attribute and
// the text.
TEST(XmlDocument, NodeListKeepsAttributesTextAndChildrenInOrder)
{
    auto document = ReadableDocument();
    TsdElement* a = NodeNewUnicode(document->Root(), u"A");
    a->SetValueUnicode(u"x\r\ny\rz");
    EXPECT_EQ(a->ValueIndex(), 0);
    NodeNewUnicode(a, u"Child");
    AttributeAddUnicode(a, u"k", u"v");
    EXPECT_EQ(a->DirectNodeCount(), 1);
    EXPECT_EQ(a->ValueIndex(), 1);
    const auto* text = dynamic_cast<const TsdCharData*>(a->Nodes(a->ValueIndex()));
    ASSERT_NE(text, nullptr);
    // The CR LF and the CR of the text are both stored as LF.
    EXPECT_EQ(text->GetCoreValue(), QByteArray("x\ny\nz"));
    EXPECT_EQ(a->Nodes(2)->Name(), QByteArray("Child"));
    a->SetValueUnicode(u"");
    // Removing the text leaves the attribute and Child. Setting it again puts it back at 1,
    // between them.
    EXPECT_EQ(a->ValueIndex(), -1);
    EXPECT_EQ(a->NodeCount(), 2);
    a->SetValueUnicode(u"again");
    EXPECT_EQ(a->ValueIndex(), 1);
    EXPECT_EQ(a->Nodes(2)->Name(), QByteArray("Child"));
}

// A text node takes neither children nor attributes; each attempt throws a Failure with its own
// message.
TEST(XmlDocument, NodesThatHoldNoContentRefuseIt)
{
    auto document = ReadableDocument();
    TsdElement* a = NodeNewUnicode(document->Root(), u"A");
    a->SetValueUnicode(u"text");
    TXmlNode* text = a->Nodes(a->ValueIndex());
    struct Case {
        std::function<void()> use;
        QString message;
    };
    const Case cases[] = {
        {[&] { text->NodeNew("B"); }, "cannot add node to this type of element"},
        {[&] { text->AttributeAdd("b", "1"); }, "cannot add attribute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            c.use();
            // This is reached only if the call did not throw.
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), c.message);
        }
    }
}

// The empty string takes number 0 and new strings are numbered from 1. Names differing only in
// case get separate numbers, and a repeat returns the number it already has.
TEST(XmlDocument, SymbolTableNumbersStringsInOrderOfFirstAppearance)
{
    TsdSymbolTable table;
    EXPECT_EQ(table.AddString(""), 0);
    EXPECT_EQ(table.AddString("Task"), 1);
    EXPECT_EQ(table.AddString("Type"), 2);
    EXPECT_EQ(table.AddString("Task"), 1);
    EXPECT_EQ(table.AddString("task"), 3);
    EXPECT_EQ(table.AddString("\xD0\x96"), 4);
    EXPECT_EQ(table.AddString("Type"), 2);
    // Count gives 4 for 5 numbers, so the empty string at 0 is not counted.
    EXPECT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetString(0), QByteArray());
    EXPECT_EQ(table.GetString(3), QByteArray("task"));
    EXPECT_EQ(table.GetString(4), QByteArray("\xD0\x96"));
    // A number past the last one gives an empty string rather than failing.
    EXPECT_EQ(table.GetString(5), QByteArray());

    // A document stores each name once, however often it is used.
    auto document = ReadableDocument();
    AttributeAddBool(NodeNewUnicode(document->Root(), u"Task"), u"Type", true);
    // The count is taken after the first Task and Type exist, so the 50 further uses must add no
    // names.
    const int count = document->SymbolTable().Count();
    for (int i = 0; i < 50; ++i)
        AttributeAddBool(NodeNewUnicode(document->Root(), u"Task"), u"Type", true);
    EXPECT_EQ(document->SymbolTable().Count(), count);
}

}  // namespace
}  // namespace quizmelt
