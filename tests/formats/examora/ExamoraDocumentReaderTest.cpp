// Reading a test document back into questions: small documents and what they
// must give, the golden documents, and the documents that are refused.

#include "TestSupport.h"
#include "TrickleDevice.h"

#include "ReadDocument.h"
#include "ExamoraDocumentReader.h"
#include "ExamoraMessages.h"
#include "Failure.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskBlockParser.h"
#include "TaskBlockReader.h"
#include "TaskElementWriter.h"
#include "TextPrimitives.h"
#include "Translation.h"
#include "XmlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quizmelt {
namespace {

using test::TrickleDevice;

// A text with its line breaks and TABs made visible, a line break as the CR LF
// the document writes.
std::string Shown(const QString& text)
{
    // A CR still in a text shows on its own as \r, apart from the line breaks. The reader leaves
    // those breaks as LF, and they show as \r\n, so a case can tell a real break from a stray CR.
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\r\\n"))
        .replace(u'\t', QStringLiteral("\\t"));
    return '"' + shown.toStdString() + '"';
}

// The switch covers the three answer kinds. The return after it is reached only for a value
// outside them, which then shows as "?".
std::string KindName(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Choice: return "choice";
    case AnswerKind::Order: return "order";
    case AnswerKind::Input: return "input";
    }
    return "?";
}

std::string TaskShown(const Question& task, bool withLine)
{
    // Gives, for example, task 3 at 8 order "Order". With withLine false the "at" part is left
    // out, so texts whose line numbers differ can still be compared.
    return "task " + std::to_string(task.Number) + (withLine ? " at " + std::to_string(task.Line) : "") + ' ' +
           KindName(task.Answers()) + ' ' + Shown(task.Text);
}

std::string FieldShown(const InputField& field)
{
    // A caption appears in braces only when the field has one, so a present but empty caption
    // shows as {""} and stays distinct from a missing one. Only the first accepted answer is
    // shown, so a field must hold at least one.
    return "= " + (field.Caption ? '{' + Shown(*field.Caption) + "} " : std::string()) +
           Shown(field.Accepted.front());
}

// One line per task and one per finding, each task with its answers after it.
std::string Described(const test::Imported& imported, bool withLines = true)
{
    // Tasks come first, in the order read. Each shows its picture's extension and size if it has
    // one, then its choices, order items and fields. The findings follow, each as its severity,
    // line and message, and an order item without a place shows as -1.
    std::string described;
    for (const Question& task : imported.Tasks) {
        described += TaskShown(task, withLines);
        // Only the extension and byte count are described; the picture's bytes are compared in the
        // sample picture test.
        if (!task.Image.Bytes.isEmpty())
            described += " picture " + PathExtension(task.Image.Name).toStdString() + ' ' +
                         std::to_string(task.Image.Bytes.size()) + " bytes";
        described += '\n';
        for (const Choice& choice : task.Choices)
            described += "  " + std::string(choice.Right ? "+ " : "- ") + Shown(choice.Text) + '\n';
        for (const OrderItem& item : task.Items)
            described += "  " + std::to_string(item.Place.value_or(-1)) + ' ' + Shown(item.Text) + '\n';
        for (const InputField& field : task.Fields)
            described += "  " + FieldShown(field) + '\n';
    }
    for (const Finding& finding : imported.Findings) {
        described += SeverityName(finding.Level).toStdString() + ' ' + std::to_string(finding.Line) + ": " +
                     finding.Message.toStdString() + '\n';
        // Every finding here is expected to be of the Format kind, so any other kind is marked on
        // a line of its own where a case will show it.
        if (finding.Kind != FindingKind::Format)
            described += "  (not an import finding)\n";
    }
    return described;
}

// The skeleton of a test document around the given tasks, which begin on line 6.
QByteArray InDocument(const QByteArray& tasks)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Examora>\n<Groups>\n<Group>\n<Tasks>\n" + tasks +
           "</Tasks>\n</Group>\n</Groups>\n</Examora>\n";
}

QByteArray Choice(const QByteArray& type, const QByteArray& question, const QByteArray& variants)
{
    // The task fits on one line ending in LF, which lets each case predict its line number. The
    // variants go in unchanged, so a case can pass any XML, including none.
    return "<Task Type=\"" + type + "\"><QuestionText><PlainText>" + question + "</PlainText></QuestionText>"
           "<Variants>" + variants + "</Variants></Task>\n";
}

// A PNG file's signature and a few bytes more, as base64: 12 bytes, and 13
// and 14, whose base64 ends in "==" and "=".
const QByteArray kPngBase64 = QByteArray("\x89PNG\r\n\x1a\nrest").toBase64();
const QByteArray kPng13Base64 = QByteArray("\x89PNG\r\n\x1a\nrest!").toBase64();
const QByteArray kPng14Base64 = QByteArray("\x89PNG\r\n\x1a\nrest!!").toBase64();

// A task of one line whose picture is the text given.
QByteArray PictureTask(const QByteArray& question, const QByteArray& picture)
{
    // The picture text goes between the QuestionImage tags unchanged, so a case can wrap, space,
    // cut or pad the base64 as it likes. The single variant keeps the task from being skipped for
    // having no answers.
    return "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>" + question +
           "</PlainText></QuestionText><QuestionImage FileName=\"p.png\">" + picture +
           "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n";
}

// A blank after every character.
QByteArray Spaced(const QByteArray& text)
{
    // "ab" becomes "a b ", so blanks also separate the padding characters at the end of the
    // base64.
    QByteArray spaced;
    for (const char c : text)
        spaced += QByteArray(1, c) + ' ';
    return spaced;
}

struct ReadCase {
    const char* Name;
    QByteArray Document;
    std::string Expected;
};

// Each expected text is the whole of Described: all tasks first, then all findings. A skipped task
// keeps its number, so the choice after two skipped tasks is task 3. CorrectAnswer "true" counts
// as right without a warning, while "1" warns. A place of " 3" is read as 3, and "-1" gets no
// place with no warning, unlike 0, x and 11. Two PlainText elements in one variant are joined into
// "ab", but a second one in QuestionText warns.
const ReadCase kReadCases[] = {
    {"the five task types",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", "One?", "<VariantText><PlainText>a</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"True\"><PlainText>b</PlainText></VariantText>") +
                Choice("TYPE_TASK_CHOICE_MULTIPLE", "Two?",
                       "<VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"True\"><PlainText>b</PlainText></VariantText>"
                       "<VariantText><PlainText>c</PlainText></VariantText>") +
                Choice("TYPE_TASK_CHOICE_ORDER", "Order",
                       "<VariantText CorrectAnswer=\"2\"><PlainText>x</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"1\"><PlainText>y</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"10\"><PlainText>z</PlainText></VariantText>") +
                "<Task Type=\"TYPE_TASK_ENTER_NUM\"><QuestionText><PlainText>Sides</PlainText></QuestionText>"
                "<InputNum><Value Caption=\"a:\">3</Value><Value Caption=\"\">4</Value><Value>$1F</Value>"
                "</InputNum></Task>\n"
                "<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>Word</PlainText></QuestionText>"
                "<InputText><Value>five</Value><Value Caption=\"c\"/></InputText></Task>\n"),
     "task 1 at 6 choice \"One?\"\n  - \"a\"\n  + \"b\"\n"
     "task 2 at 7 choice \"Two?\"\n  + \"a\"\n  + \"b\"\n  - \"c\"\n"
     "task 3 at 8 order \"Order\"\n  2 \"x\"\n  1 \"y\"\n  10 \"z\"\n"
     "task 4 at 9 input \"Sides\"\n  = {\"a:\"} \"3\"\n  = {\"\"} \"4\"\n  = \"$1F\"\n"
     "task 5 at 10 input \"Word\"\n  = \"five\"\n  = {\"c\"} \"\"\n"},
    {"order places that are missing, no number or out of range",
     InDocument(Choice("TYPE_TASK_CHOICE_ORDER", "Places",
                       "<VariantText CorrectAnswer=\"-1\"><PlainText>a</PlainText></VariantText>"
                       "<VariantText><PlainText>b</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"x\"><PlainText>c</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"11\"><PlainText>d</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"0\"><PlainText>e</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\" 3\"><PlainText>f</PlainText></VariantText>")),
     "task 1 at 6 order \"Places\"\n  -1 \"a\"\n  -1 \"b\"\n  -1 \"c\"\n  -1 \"d\"\n  -1 \"e\"\n  3 \"f\"\n"
     "warning 6: variant 2 has no place number: it gets no place\n"
     "warning 6: place \"x\" of variant 3 is no number from 1 to 10: the variant gets no place\n"
     "warning 6: place \"11\" of variant 4 is no number from 1 to 10: the variant gets no place\n"
     "warning 6: place \"0\" of variant 5 is no number from 1 to 10: the variant gets no place\n"},
    {"right answers other than True",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", "Marks",
                       "<VariantText CorrectAnswer=\"true\"><PlainText>a</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"False\"><PlainText>b</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"1\"><PlainText>c</PlainText></VariantText>")),
     "task 1 at 6 choice \"Marks\"\n  + \"a\"\n  - \"b\"\n  - \"c\"\n"
     "warning 6: CorrectAnswer \"1\" of variant 3 is neither True nor False: the variant counts as wrong\n"},
    {"references, CDATA and the five XML characters in texts",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE",
                       "2 &lt; 3 &amp; &quot;a&quot; &gt; &apos;b&apos; &#x41;&#66; <![CDATA[<i>&amp;</i>]]>",
                       "<VariantText CorrectAnswer=\"True\"><PlainText>&#x1F600; &#1046;</PlainText></VariantText>")),
     "task 1 at 6 choice \"2 < 3 & \"a\" > 'b' AB <i>&amp;</i>\"\n  + \"\xF0\x9F\x98\x80 \xD0\x96\"\n"},
    // A forced line break at the edge of a text is the task text's own: it stays.
    {"line breaks in texts become CR LF, blanks at the ends go but line breaks",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", " \t\r\nfirst\r\nsecond\nthird\rfourth&#13;fifth&#13;&#10;sixth \r\n",
                       "<VariantText><PlainText>\r\n a\r\n\r\nb \r\n</PlainText></VariantText>")),
     "task 1 at 6 choice \"\\r\\nfirst\\r\\nsecond\\r\\nthird\\r\\nfourth\\r\\nfifth\\r\\nsixth \\r\\n\"\n"
     "  - \"\\r\\n a\\r\\n\\r\\nb \\r\\n\"\n"},
    {"a task tag over several lines begins on its first",
     InDocument("<Task\nType=\"TYPE_TASK_CHOICE_SINGLE\"\n><QuestionText><PlainText>Q</PlainText></QuestionText>\n"
                "<Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n" +
                Choice("TYPE_TASK_CHOICE_SINGLE", "R", "<VariantText><PlainText>b</PlainText></VariantText>")),
     "task 1 at 6 choice \"Q\"\n  - \"a\"\ntask 2 at 10 choice \"R\"\n  - \"b\"\n"},
    {"unknown and missing task types",
     InDocument("<Task Type=\"TYPE_TASK_ESSAY\"><QuestionText><PlainText>E</PlainText></QuestionText></Task>\n"
                "<Task><QuestionText><PlainText>N</PlainText></QuestionText></Task>\n" +
                Choice("TYPE_TASK_CHOICE_SINGLE", "Kept", "<VariantText><PlainText>a</PlainText></VariantText>")),
     "task 3 at 8 choice \"Kept\"\n  - \"a\"\n"
     "error 6: unknown task type \"TYPE_TASK_ESSAY\": the task is skipped\n"
     "error 7: the task has no type: the task is skipped\n"},
    {"tasks without a question or without answers",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", " \r\n ", "<VariantText><PlainText>a</PlainText></VariantText>") +
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><Variants><VariantText/></Variants></Task>\n" +
                Choice("TYPE_TASK_CHOICE_SINGLE", "No answers", "") +
                "<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>Q</PlainText></QuestionText></Task>\n" +
                Choice("TYPE_TASK_CHOICE_SINGLE", "Empty answer", "<VariantText/>")),
     "task 5 at 11 choice \"Empty answer\"\n  - \"\"\n"
     "error 6: no question text: the task is skipped\n"
     "error 8: no question text: the task is skipped\n"
     "error 9: no answers: the task is skipped\n"
     "error 10: no answers: the task is skipped\n"},
    {"unknown elements are passed over with all they hold",
     "<Examora>\n<Version Editor=\"x\">11.0</Version><TestOptions><Shuffle/></TestOptions>\n<Extra><Task/></Extra>\n"
     "<Groups><Group><Title>t</Title><Tasks>\n"
     "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><Weight>2</Weight><QuestionText><PlainText>Q<b>bold</b>!</PlainText>"
     "<RichText>r</RichText></QuestionText><Variants><Hint/><VariantText><PlainText>a</PlainText><Note>n</Note>"
     "</VariantText></Variants></Task>\n"
     "<Note/></Tasks><Other/></Group><Other/></Groups></Examora>",
     "task 1 at 5 choice \"Q!\"\n  - \"a\"\n"
     "warning 3: unknown element \"Extra\": its content is left out\n"
     "warning 5: unknown element \"Weight\": its content is left out\n"
     "warning 5: unknown element \"b\": its content is left out\n"
     "warning 5: unknown element \"RichText\": its content is left out\n"
     "warning 5: unknown element \"Hint\": its content is left out\n"
     "warning 5: unknown element \"Note\": its content is left out\n"
     "warning 6: unknown element \"Note\": its content is left out\n"
     "warning 6: unknown element \"Other\": its content is left out\n"
     "warning 6: unknown element \"Other\": its content is left out\n"},
    {"answer elements that do not fit the type, and repeated elements",
     InDocument("<Task Type=\"TYPE_TASK_ENTER_NUM\"><QuestionText><PlainText>Q</PlainText><PlainText>R</PlainText>"
                "</QuestionText><QuestionText><PlainText>S</PlainText></QuestionText>"
                "<Variants><VariantText><PlainText>v</PlainText></VariantText></Variants>"
                "<InputText><Value>1</Value></InputText><InputNum><Value>2</Value></InputNum></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_ORDER\"><QuestionText><PlainText>O</PlainText></QuestionText>"
                "<InputNum><Value>1</Value></InputNum><Variants><VariantText CorrectAnswer=\"1\">"
                "<PlainText>a</PlainText><PlainText>b</PlainText></VariantText></Variants></Task>\n"),
     "task 1 at 6 input \"Q\"\n  = \"1\"\n  = \"2\"\n"
     "task 2 at 7 order \"O\"\n  1 \"ab\"\n"
     "warning 6: element \"PlainText\" appears again: the repetition is left out\n"
     "warning 6: element \"QuestionText\" appears again: the repetition is left out\n"
     "warning 6: element \"Variants\" does not belong in a task of type TYPE_TASK_ENTER_NUM: its content is left out\n"
     "warning 7: element \"InputNum\" does not belong in a task of type TYPE_TASK_CHOICE_ORDER: its content is left "
     "out\n"},
    {"several groups",
     "<Examora><Groups>\n<Group><Tasks>" +
         Choice("TYPE_TASK_CHOICE_SINGLE", "A", "<VariantText><PlainText>a</PlainText></VariantText>") +
         "</Tasks></Group>\n<Group><Title>Second</Title><Tasks>" +
         Choice("TYPE_TASK_CHOICE_SINGLE", "B", "<VariantText><PlainText>b</PlainText></VariantText>") +
         "</Tasks></Group>\n<Group/>\n</Groups></Examora>",
     "task 1 at 2 choice \"A\"\n  - \"a\"\ntask 2 at 4 choice \"B\"\n  - \"b\"\n"
     "warning 4: the tasks of group 2 follow those of the groups before it: a saved document holds one group\n"
     "warning 6: the tasks of group 3 follow those of the groups before it: a saved document holds one group\n"},
    {"types that answers not in the document decided",
     InDocument(Choice("TYPE_TASK_CHOICE_MULTIPLE", "M",
                       "<VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText></VariantText>") +
                Choice("TYPE_TASK_CHOICE_SINGLE", "S",
                       "<VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText></VariantText>"
                       "<VariantText CorrectAnswer=\"True\"><PlainText>b</PlainText></VariantText>") +
                "<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>T</PlainText></QuestionText>"
                "<InputText><Value>5</Value><Value>-7</Value></InputText></Task>\n"
                "<Task Type=\"TYPE_TASK_ENTER_NUM\"><QuestionText><PlainText>N</PlainText></QuestionText>"
                "<InputNum><Value>5</Value><Value>2147483648</Value></InputNum></Task>\n"),
     "task 1 at 6 choice \"M\"\n  + \"a\"\ntask 2 at 7 choice \"S\"\n  + \"a\"\n  + \"b\"\n"
     "task 3 at 8 input \"T\"\n  = \"5\"\n  = \"-7\"\ntask 4 at 9 input \"N\"\n  = \"5\"\n  = \"2147483648\"\n"
     "warning 6: the type TYPE_TASK_CHOICE_MULTIPLE was decided by answers that are not in the document: the task "
     "becomes TYPE_TASK_CHOICE_SINGLE\n"
     "warning 7: the type TYPE_TASK_CHOICE_SINGLE was decided by answers that are not in the document: the task "
     "becomes TYPE_TASK_CHOICE_MULTIPLE\n"
     "warning 8: the type TYPE_TASK_ENTER_TEXT was decided by answers that are not in the document: the task "
     "becomes TYPE_TASK_ENTER_NUM\n"
     "warning 9: the type TYPE_TASK_ENTER_NUM was decided by answers that are not in the document: the task "
     "becomes TYPE_TASK_ENTER_TEXT\n"},
    {"at most ten answers",
     InDocument("<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>Q</PlainText></QuestionText><InputText>"
                "<Value>1</Value><Value>2</Value><Value>3</Value><Value>4</Value><Value>5</Value><Value>6</Value>"
                "<Value>7</Value><Value>8</Value><Value>9</Value><Value>10</Value><Value>x</Value><Value>y</Value>"
                "</InputText></Task>\n"),
     "task 1 at 6 input \"Q\"\n  = \"1\"\n  = \"2\"\n  = \"3\"\n  = \"4\"\n  = \"5\"\n  = \"6\"\n  = \"7\"\n"
     "  = \"8\"\n  = \"9\"\n  = \"10\"\n"
     "warning 6: answers after the tenth are left out: a task holds at most 10 answers\n"
     "warning 6: the type TYPE_TASK_ENTER_TEXT was decided by answers that are not in the document: the task "
     "becomes TYPE_TASK_ENTER_NUM\n"},
    {"captions whose TAB or line break became a space",
     InDocument("<Task Type=\"TYPE_TASK_ENTER_NUM\"><QuestionText><PlainText>Q</PlainText></QuestionText><InputNum>"
                "<Value Caption=\"a\tb\">1</Value><Value Caption=\"c\r\r\nd\">2</Value><Value Caption=\"e f\">3</Value>"
                "<Value Caption='g&#9;h'>4</Value><Value\n Caption=\n' i  j '\n>5</Value>"
                "<Value Other=\"x\ty\" Caption=\"k l\">6</Value></InputNum></Task>\n"),
     "task 1 at 6 input \"Q\"\n  = {\"a b\"} \"1\"\n  = {\"c  d\"} \"2\"\n  = {\"e f\"} \"3\"\n  = {\"g\\th\"} \"4\"\n"
     "  = {\"i  j\"} \"5\"\n  = {\"k l\"} \"6\"\n"
     "warning 6: the caption of value 1 held a TAB or a line break, which the document gives as a space\n"
     "warning 6: the caption of value 2 held a TAB or a line break, which the document gives as a space\n"},
    {"pictures and the extensions they are saved under",
     InDocument("<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P1</PlainText></QuestionText>"
                "<QuestionImage FileName=\"00000000-0000-0000-0000-000000000001.PNG\">" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P2</PlainText></QuestionText>"
                "<QuestionImage FileName=\"../../../etc/x\">" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P3</PlainText></QuestionText>"
                "<QuestionImage FileName=\"a.b/c\">" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P4</PlainText></QuestionText>"
                "<QuestionImage FileName=\"x.toolongext\">" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P5</PlainText></QuestionText>"
                "<QuestionImage>" + kPngBase64 + "</QuestionImage><QuestionImage>" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>P6</PlainText></QuestionText>"
                "<QuestionImage FileName=\"../evil.sh\">" + kPngBase64 +
                "</QuestionImage><Variants><VariantText><PlainText>a</PlainText></VariantText></Variants></Task>\n"),
     "task 1 at 6 choice \"P1\" picture .PNG 12 bytes\n  - \"a\"\n"
     "task 2 at 7 choice \"P2\" picture .png 12 bytes\n  - \"a\"\n"
     "task 3 at 8 choice \"P3\" picture .png 12 bytes\n  - \"a\"\n"
     "task 4 at 9 choice \"P4\" picture .png 12 bytes\n  - \"a\"\n"
     "task 5 at 10 choice \"P5\" picture .png 12 bytes\n  - \"a\"\n"
     "task 6 at 11 choice \"P6\" picture .sh 12 bytes\n  - \"a\"\n"
     "warning 10: element \"QuestionImage\" appears again: the repetition is left out\n"},
    {"pictures that are left out",
     InDocument("<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Empty</PlainText></QuestionText>"
                "<QuestionImage FileName=\"a.png\"/><Variants><VariantText/></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Broken</PlainText></QuestionText>"
                "<QuestionImage FileName=\"a.png\">iVBORw0KGgo</QuestionImage><Variants><VariantText/></Variants>"
                "</Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Not base64</PlainText></QuestionText>"
                "<QuestionImage FileName=\"a.png\">iVB*</QuestionImage><Variants><VariantText/></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Text</PlainText></QuestionText>"
                "<QuestionImage FileName=\"a.png\">YWJj</QuestionImage><Variants><VariantText/></Variants></Task>\n"
                "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Cyrillic</PlainText></QuestionText>"
                "<QuestionImage>\xD0\x96\xD0\x96\xD0\x96\xD0\x96</QuestionImage><Variants><VariantText/></Variants>"
                "</Task>\n"),
     "task 1 at 6 choice \"Empty\"\n  - \"\"\ntask 2 at 7 choice \"Broken\"\n  - \"\"\n"
     "task 3 at 8 choice \"Not base64\"\n  - \"\"\ntask 4 at 9 choice \"Text\"\n  - \"\"\n"
     "task 5 at 10 choice \"Cyrillic\"\n  - \"\"\n"
     "error 7: the picture of task 2 is not valid base64: it is left out\n"
     "error 8: the picture of task 3 is not valid base64: it is left out\n"
     "warning 9: the picture of task 4 begins like no known kind of picture file: it is left out\n"
     "error 10: the picture of task 5 is not valid base64: it is left out\n"},
    // Blanks and line breaks anywhere in the base64, as XML allows them.
    {"pictures in wrapped base64",
     InDocument(PictureTask("P1", kPngBase64.first(8) + "\r\n" + kPngBase64.sliced(8) + "\r\n") +
                PictureTask("P2", "\n\t\t" + kPngBase64.first(4) + "\n\t\t" + kPngBase64.sliced(4, 4) + "\n\t\t" +
                                      kPngBase64.sliced(8) + "\n\t") +
                PictureTask("P3", Spaced(kPngBase64)) + PictureTask("P4", Spaced(kPng13Base64)) +
                PictureTask("P5", kPng14Base64.first(12) + "&#10;" + kPng14Base64.sliced(12))),
     "task 1 at 6 choice \"P1\" picture .png 12 bytes\n  - \"a\"\n"
     "task 2 at 9 choice \"P2\" picture .png 12 bytes\n  - \"a\"\n"
     "task 3 at 14 choice \"P3\" picture .png 12 bytes\n  - \"a\"\n"
     "task 4 at 15 choice \"P4\" picture .png 13 bytes\n  - \"a\"\n"
     "task 5 at 16 choice \"P5\" picture .png 14 bytes\n  - \"a\"\n"},
    // Base64 that is cut short or wrongly padded is never decoded into fewer bytes.
    {"pictures whose base64 has the wrong length or padding",
     InDocument(PictureTask("Cut", kPngBase64.chopped(1)) + PictureTask("Unpadded", kPng13Base64.chopped(2)) +
                PictureTask("Three pads", kPng13Base64 + "=") + PictureTask("Inner pad", kPng13Base64 + kPngBase64) +
                PictureTask("Bits after two pads", QByteArray(kPng13Base64).replace(kPng13Base64.size() - 3, 1, "B")) +
                PictureTask("Bits after one pad", QByteArray(kPng14Base64).replace(kPng14Base64.size() - 2, 1, "B")) +
                PictureTask("Only pads", "====")),
     "task 1 at 6 choice \"Cut\"\n  - \"a\"\ntask 2 at 7 choice \"Unpadded\"\n  - \"a\"\n"
     "task 3 at 8 choice \"Three pads\"\n  - \"a\"\ntask 4 at 9 choice \"Inner pad\"\n  - \"a\"\n"
     "task 5 at 10 choice \"Bits after two pads\"\n  - \"a\"\ntask 6 at 11 choice \"Bits after one pad\"\n  - \"a\"\n"
     "task 7 at 12 choice \"Only pads\"\n  - \"a\"\n"
     "error 6: the picture of task 1 is not valid base64: it is left out\n"
     "error 7: the picture of task 2 is not valid base64: it is left out\n"
     "error 8: the picture of task 3 is not valid base64: it is left out\n"
     "error 9: the picture of task 4 is not valid base64: it is left out\n"
     "error 10: the picture of task 5 is not valid base64: it is left out\n"
     "error 11: the picture of task 6 is not valid base64: it is left out\n"
     "error 12: the picture of task 7 is not valid base64: it is left out\n"},
    {"a document in windows-1251",
     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Examora><Groups><Group><Tasks>\r\n" +
         Choice("TYPE_TASK_CHOICE_SINGLE", "\xCC\xE0\xE9?",
                "<VariantText CorrectAnswer=\"True\"><PlainText>\xE8\xFE\xED\xFC</PlainText></VariantText>") +
         "</Tasks></Group></Groups></Examora>",
     "task 1 at 3 choice \"\xD0\x9C\xD0\xB0\xD0\xB9?\"\n  + \"\xD0\xB8\xD1\x8E\xD0\xBD\xD1\x8C\"\n"},
    {"comments and processing instructions are no text",
     InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", "a<!-- c -->b<?pi x?>c",
                       "<!-- v --><VariantText><PlainText>d</PlainText></VariantText>")),
     "task 1 at 6 choice \"abc\"\n  - \"d\"\n"},
    {"a document without tasks", "<Examora/>", ""},
};

// Looks a case up by its exact name so that another test can reuse its document. The name must be
// one in the table.
const ReadCase& ReadCaseNamed(std::string_view name)
{
    return *std::find_if(std::begin(kReadCases), std::end(kReadCases),
                         [name](const ReadCase& c) { return c.Name == name; });
}

TEST(ExamoraDocumentReader, ReadsEachDocumentIntoItsQuestionsAndFindings)
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.Name);
        // Every document in this table must be read to its end; a refusal thrown here fails the
        // test.
        EXPECT_EQ(Described(test::ReadDocument(c.Document)), c.Expected);
    }
}

// UTF-16 and UTF-32, with and without a byte order mark, read as UTF-8 does.
TEST(ExamoraDocumentReader, ReadsEveryUnicodeEncoding)
{
    // The document is built once as a QString, so every encoding below encodes the same
    // characters. They include a four-byte UTF-8 character, which UTF-16 holds as a surrogate
    // pair.
    const QString document = QString::fromUtf8(InDocument(Choice(
        "TYPE_TASK_CHOICE_SINGLE", "\xD0\x96 \xF0\x9F\x98\x80", "<VariantText><PlainText>a</PlainText></VariantText>")));
    const std::string expected = Described(test::ReadDocument(document.toUtf8()));
    // The UTF-8 reading is pinned first, so a reader that gets every encoding equally wrong still
    // fails.
    ASSERT_EQ(expected, "task 1 at 6 choice \"\xD0\x96 \xF0\x9F\x98\x80\"\n  - \"a\"\n");
    const QStringConverter::Encoding encodings[] = {QStringConverter::Utf8, QStringConverter::Utf16LE,
                                                    QStringConverter::Utf16BE, QStringConverter::Utf32LE,
                                                    QStringConverter::Utf32BE};
    // Ten readings: five encodings, each without and with a byte order mark. The XML declaration
    // names utf-8 in all of them, so for UTF-16 and UTF-32 without a mark the reader has to tell
    // the encoding from the bytes themselves.
    for (const QStringConverter::Encoding encoding : encodings) {
        for (const bool mark : {false, true}) {
            QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            const QByteArray bytes = encoder.encode(document);
            SCOPED_TRACE(std::string(QStringConverter::nameForEncoding(encoding)) + (mark ? " with mark" : ""));
            EXPECT_EQ(Described(test::ReadDocument(bytes)), expected);
        }
    }
}

QString GoldenFolder()
{
    return test::DataPath(QStringLiteral("golden"));
}

// Every golden document is read whole, each Task element into one question.
TEST(ExamoraDocumentReader, ReadsEveryGoldenDocumentWithoutErrors)
{
    // At least twelve golden documents must be found, so a missing or misplaced data folder cannot
    // pass with nothing read.
    const QStringList names = QDir(GoldenFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray document = test::ReadFile(GoldenFolder() + u'/' + name);
        const test::Imported imported = test::ReadDocument(document);
        // Tasks are counted by the literal text <Task Type=", so each golden task must open
        // exactly that way, and the reader may skip none of them.
        EXPECT_EQ(imported.Tasks.size(), document.count("<Task Type=\""));
        for (const Finding& finding : imported.Findings)
            EXPECT_EQ(finding.Level, Severity::Warning) << finding.Message.toStdString();
    }
}

// A text of a task as the test document holds it: forced line breaks made
// real, the characters XML cannot hold replaced as the writer replaces them,
// and no blanks at either end.
QString AsWritten(const QString& text)
{
    // Forced line break markers become CR LF first. Every code unit below U+0020 other than TAB
    // and LF then becomes a space, and TrimmedText takes the blanks off both ends.
    QString written = QString::fromUtf8(WideToUtf8(ReplaceAllExact(text, kLineBreakMarker, u"\r\n")));
    for (QChar& c : written) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            c = u' ';
    }
    return TrimmedText(written);
}

// A caption as an XML reader gives it back: TABs and line breaks as spaces.
QString CaptionAsRead(const QString& caption)
{
    // Written as CR LF into the attribute, a forced line break is read as two blanks.
    QString read = ReplaceAllExact(caption, kLineBreakMarker, u"\r\n");
    // Unlike AsWritten, TAB and LF become spaces here too, and TrimBlanks removes every code unit
    // up to U+0020 at the ends. So the caption " i  j " comes back as "i  j" with its inner blanks
    // kept.
    for (QChar& c : read) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return TrimBlanks(read);
}

// What reading the document of a task text must give: its parsed tasks, at
// most ten answers each, with the texts as the document holds them.
test::Imported TasksOfTaskText(const QString& textPath)
{
    const test::InTemporaryFolder emptyCurrentFolder;
    const QString text = DecodeSourceBytes(test::ReadFile(textPath), SourceFilter::Utf8Text, textPath);
    const QString normalized = NormalizeSourceText(text);
    test::Imported tasks;
    // A text that is blank after normalizing gives no tasks and is never passed to
    // SplitTaskBlocks.
    if (TrimBlanksView(normalized).isEmpty())
        return tasks;
    for (const QStringView block : SplitTaskBlocks(TrimBlanksView(normalized))) {
        const std::optional<TParsedTask> parsed = ParseTaskBlock(block, GoldenFolder());
        // A block the parser rejects takes no number, because Number counts only the tasks kept
        // here.
        if (!parsed)
            continue;
        Question task;
        task.Number = tasks.Tasks.size() + 1;
        // Described prints only choice, order or input. Mapping every choice task to SingleChoice
        // therefore changes nothing the comparison sees; a multiple-choice task also shows as
        // "choice".
        task.Kind = parsed->Kind == TaskKind::Choice  ? QuestionKind::SingleChoice
                    : parsed->Kind == TaskKind::Order ? QuestionKind::Order
                                                      : QuestionKind::TextInput;
        task.Text = AsWritten(parsed->Question);
        // Only the first kWrittenAnswerLimit answers are kept, matching the reader's cut of
        // answers beyond that limit.
        for (qsizetype i = 0; i < std::min(parsed->Answers.size(), kWrittenAnswerLimit); ++i) {
            const TParsedAnswer& answer = parsed->Answers[i];
            switch (parsed->Kind) {
            case TaskKind::Choice:
                task.Choices.append({AsWritten(answer.AnswerText), answer.Correct, std::nullopt});
                break;
            case TaskKind::Order:
                task.Items.append({AsWritten(answer.AnswerText),
                                   answer.Place > 0 ? std::optional<int>(answer.Place) : std::nullopt});
                break;
            case TaskKind::Input:
                // A caption is added only when the block had one, and in the form an XML reader
                // gives back from an attribute. The value gets the same treatment as every other
                // task text.
                task.Fields.append({answer.HasCaption ? std::optional<QString>(CaptionAsRead(answer.CaptionText))
                                                      : std::nullopt,
                                    {AsWritten(answer.ValueText)}});
                break;
            }
        }
        tasks.Tasks.append(task);
    }
    return tasks;
}

// Each golden document reads back to the tasks that the parser finds in the
// task text it was made from.
TEST(ExamoraDocumentReader, ReadsEachGoldenDocumentBackToTheTasksOfItsText)
{
    const QStringList names = QDir(GoldenFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_GE(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // chopped(4) removes ".txt", so each text needs a document of the same base name ending in
        // ".xml".
        const QString base = GoldenFolder() + u'/' + name.chopped(4);
        test::Imported read = test::ReadDocument(test::ReadFile(base + QStringLiteral(".xml")));
        // The text side gives no findings and no pictures, so both are cleared on the read side.
        // Lines are left out of the comparison because the text's lines are not the document's.
        read.Findings.clear();
        for (Question& task : read.Tasks)
            task.Image = Picture();
        EXPECT_EQ(Described(read, false), Described(TasksOfTaskText(base + QStringLiteral(".txt")), false));
    }
}

// The sample's picture comes back byte for byte, under its extension.
TEST(ExamoraDocumentReader, ReadsTheSamplePictureBack)
{
    const test::Imported read = test::ReadDocument(test::ReadFile(GoldenFolder() + QStringLiteral("/sample.xml")));
    // The sample holds seven tasks, and only the seventh has a picture.
    ASSERT_EQ(read.Tasks.size(), 7);
    EXPECT_EQ(read.Tasks[6].Image.Bytes, test::ReadFile(GoldenFolder() + QStringLiteral("/Vedrov.jpg")));
    // The reader names the picture itself, here from the task's number and the extension.
    EXPECT_EQ(read.Tasks[6].Image.Name, QStringLiteral("7.jpg"));
    for (qsizetype i = 0; i < 6; ++i)
        EXPECT_TRUE(read.Tasks[i].Image.IsNone()) << i;
}

// Line 1 of a document that must not be read, and the message it is refused with.
struct RefusalCase {
    const char* Name;
    QByteArray Document;
    const char* Message;
};

// The document in UTF-16 or UTF-32 with a byte order mark, made of these code units.
QByteArray Encoded(QStringConverter::Encoding encoding, std::u16string_view units)
{
    // Each QChar is written as one unit of two or four bytes, and surrogates are never paired. A
    // lone surrogate therefore goes out as it stands, and in UTF-32 a surrogate becomes a
    // four-byte unit of its own.
    QByteArray bytes;
    const QString text = test::Q(units);
    const bool utf32 = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE;
    const bool little = encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf32LE;
    for (const QChar c : u'\uFEFF' + text) {
        const quint32 unit = c.unicode();
        const int size = utf32 ? 4 : 2;
        for (int i = 0; i < size; ++i)
            bytes += char(unit >> (8 * (little ? i : size - 1 - i)));
    }
    return bytes;
}

// ("a", 2) gives a1="v" and a2="v", each after a space. The numbers keep the names distinct,
// because a repeated attribute name would by itself make the XML ill-formed.
QByteArray ManyAttributes(const QByteArray& name, int count)
{
    QByteArray attributes;
    for (int i = 1; i <= count; ++i)
        attributes += ' ' + name + QByteArray::number(i) + "=\"v\"";
    return attributes;
}

const RefusalCase kRefusalCases[] = {
    // What would cost the XML reader time by the square of its size is
    // refused before the reader sees it.
    {"a start tag with 65 attributes",
     "<Examora>\n<Groups" + ManyAttributes("a", 64) + "/>\n<Groups" + ManyAttributes("a", 65) + "/></Examora>",
     "The test document is not read: the tag on line 3 has more than 64 attributes, where the tags of an Examora "
     "test document have three at most"},
    {"65 namespace declarations", "<Examora" + ManyAttributes("xmlns:n", 65) + "/>",
     "The test document is not read: the tag on line 1 has more than 64 attributes, where the tags of an Examora "
     "test document have three at most"},
    {"a start tag over 1 MiB",
     "<Examora>\n<Groups a=\"" + QByteArray(1024 * 1024 - 14, 'v') + "\"/>\n<Groups\na=\"" +
         QByteArray(1024 * 1024 - 13, 'v') + "\"/></Examora>",
     "The test document is too large to read: from line 3 on, one text or tag is longer than 1048576 characters"},
    {"an end tag over 1 MiB", "<Examora>\n</Examora" + QByteArray(1024 * 1024, ' ') + ">",
     "The test document is too large to read: from line 2 on, one text or tag is longer than 1048576 characters"},
    {"a declared attribute list",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE Examora [\n<!-- <!ENTITY in a comment --> <!ELEMENT Examora ANY>\n"
     "<!ATTLIST VariantText CorrectAnswer CDATA \"True\">\n]>\n<Examora/>",
     "The test document declares attribute lists (line 2): an Examora test document has none, so it is not read"},
    // A surrogate that is not one of a pair is no character at all.
    {"a lone high surrogate in UTF-16",
     Encoded(QStringConverter::Utf16LE, u"<Examora>\n<Groups>\xD83D</Groups></Examora>"),
     "The test document is not well-formed XML: line 2: bytes that are not valid UTF-16LE"},
    {"a lone low surrogate in UTF-16",
     Encoded(QStringConverter::Utf16BE, u"<Examora>\n\n<Groups a='\xDE00'/></Examora>"),
     "The test document is not well-formed XML: line 3: bytes that are not valid UTF-16BE"},
    {"two high surrogates in UTF-16",
     Encoded(QStringConverter::Utf16LE, u"<Examora>\xD83D\xD83D\xDE00</Examora>"),
     "The test document is not well-formed XML: line 1: bytes that are not valid UTF-16LE"},
    {"a high surrogate that ends a UTF-16 document",
     Encoded(QStringConverter::Utf16BE, u"<Examora>\n\xD83D"),
     "The test document is not well-formed XML: line 2: bytes that are not valid UTF-16BE"},
    {"a surrogate in UTF-32",
     Encoded(QStringConverter::Utf32LE, u"<Examora>\n<Groups>\xDE00</Groups></Examora>"),
     "The test document is not well-formed XML: line 2: bytes that are not valid UTF-32LE"},
    {"an empty file", "", "The test document is not well-formed XML: line 1: Premature end of document."},
    {"a document cut short", "<Examora>\n<Groups>\n",
     "The test document is not well-formed XML: line 3: Premature end of document."},
    {"tags that do not match", "<Examora>\n<Groups>\n</Group>\n</Examora>",
     "The test document is not well-formed XML: line 3: Opening and ending tag mismatch."},
    {"another root element", "<?xml version=\"1.0\"?>\n<Test><Examora/></Test>",
     "The document is no Examora test document: its root element is \"Test\""},
    {"invalid UTF-8", "<Examora>\n<Groups>\n\xC3\x28</Groups></Examora>",
     "The test document is not well-formed XML: line 3: bytes that are not valid UTF-8"},
    {"a NUL character", QByteArray("<Examora>\n\n<Groups>a\0</Groups></Examora>", 40),
     "The test document is not well-formed XML: line 3: a NUL character"},
    {"an encoding the reader does not know", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>\n<Examora/>",
     "The test document is not well-formed XML: line 1: Encoding x-unknown is unsupported"},
    {"a declared entity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE Examora [\n<!ENTITY q \"Question\">\n]>\n<Examora>&q;</Examora>",
     "The test document declares entities (line 2): an Examora test document has none, so it is not read"},
    {"a parameter entity", "<!DOCTYPE Examora [<!ENTITY % p \"<!ENTITY q 'x'>\"> %p;]><Examora>&q;</Examora>",
     "The test document declares entities (line 1): an Examora test document has none, so it is not read"},
    {"an entity of an outside document type",
     "<!DOCTYPE Examora SYSTEM \"file:///etc/passwd\">\n<Examora>\n<Groups>&passwd;</Groups></Examora>",
     "The test document refers to the entity \"&passwd;\" (line 3), which is not expanded: an Examora test document "
     "uses only the five predefined ones"},
    {"an undeclared entity", "<Examora>\n&nbsp;</Examora>",
     "The test document is not well-formed XML: line 2: Entity 'nbsp' not declared."},
};

// A document that reads without failing is itself a test failure, reported with what was read.
// Otherwise, the Failure's message must match word for word.
TEST(ExamoraDocumentReader, RefusesDocumentsWithAClearMessage)
{
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.Name);
        try {
            const test::Imported imported = test::ReadDocument(c.Document);
            ADD_FAILURE() << "read, giving:\n" << Described(imported);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message().toStdString(), c.Message);
        }
    }
}

// Ten levels of entities, each ten of the one below: a billion "lol"s if expanded.
QByteArray BillionLaughs()
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<!DOCTYPE Examora [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        document += "<!ENTITY lol" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            document += "&lol" + QByteArray::number(level - 1) + ';';
        document += "\">\n";
    }
    return document + "]>\n<Examora><Groups><Group><Tasks><Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText>"
                      "<PlainText>&lol9;</PlainText></QuestionText></Task></Tasks></Group></Groups></Examora>";
}

// A device that fails as it is read.
class FailingDevice : public QIODevice {
public:
    FailingDevice()
    {
        // QIODevice reads only from an open device, so the device opens itself. Its error string
        // is what the refusal message must quote.
        open(QIODevice::ReadOnly);
        setErrorString(QStringLiteral("Input/output error"));
    }

protected:
    // Every read reports failure at once. writeData is only there because QIODevice declares both
    // as pure virtual.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};


// The document with a comment after its XML declaration that makes it longer
// than the first piece read.
QByteArray Padded(QByteArray document)
{
    // Each "--" in the run becomes "- ", because XML forbids "--" inside a comment. The 5000
    // characters stay 5000, so 5008 bytes go in after the declaration.
    return document.insert(document.indexOf("?>") + 2, "\n<!--" + QByteArray(5000, '-').replace("--", "- ") + "-->");
}

// Pieces too short for a character, a tag or a byte order mark read as one piece does.
TEST(ExamoraDocumentReader, ReadsADocumentGivenAFewBytesAtATime)
{
    const QByteArray sample = Padded(test::ReadFile(GoldenFolder() + QStringLiteral("/sample.xml")));
    const QByteArray captions = Padded(ReadCaseNamed("captions whose TAB or line break became a space").Document);
    // Encoding the captions document in UTF-16BE with a mark puts two-byte units and the mark
    // itself across piece edges. Its declaration still says utf-8, as in the encoding test above.
    const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16BE, QStringEncoder::Flag::WriteBom)
                                 .encode(QString::fromUtf8(captions));
    const QByteArray windows1251 = Padded(ReadCaseNamed("a document in windows-1251").Document);
    // Pieces that end between the two halves of a surrogate pair.
    const QByteArray pairs = Encoded(
        QStringConverter::Utf16LE,
        QString::fromUtf8(Padded(InDocument(Choice("TYPE_TASK_CHOICE_SINGLE", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
                                                   "<VariantText><PlainText>\xF0\x9F\x98\x80</PlainText>"
                                                   "</VariantText>")))).toStdU16String());
    for (const QByteArray& document : {sample, captions, utf16, windows1251, pairs}) {
        // Each document is first read whole. Every trickled reading must reproduce that result,
        // and it must not be empty, or a reader that reads nothing would pass.
        const std::string expected = Described(test::ReadDocument(document));
        ASSERT_NE(expected, "");
        // Pieces of 1, 3 and 7 bytes put edges inside two-byte units. With 2 bytes, every edge in
        // a UTF-16 document falls between units, and in the pairs document that means between the
        // halves of each surrogate pair.
        for (const qint64 most : {1, 2, 3, 7}) {
            SCOPED_TRACE(most);
            TrickleDevice device(document, most);
            EXPECT_EQ(Described(test::ReadDocument(device)), expected);
        }
    }
}

TEST(ExamoraDocumentReader, RefusesADocumentThatCannotBeRead)
{
    FailingDevice device;
    try {
        test::ReadDocument(device);
        ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
        // The fixed prefix is followed by the device's own error string.
        EXPECT_EQ(failure.Message(), QStringLiteral("The test document cannot be read: Input/output error"));
    }
}

// Start tags of every length, wherever the pieces in which the document is read
// happen to cut them, are looked at as they stand.
TEST(ExamoraDocumentReader, FindsTheCaptionsTabsInTagsOfAnyLengthAnywhere)
{
    QByteArray tasks;
    std::string expected;
    for (int i = 1; i <= 3000; ++i) {
        const QByteArray padding(i * 37 % 1000, 'p');
        // Every third caption gets a TAB and so a warning; the others get a space and no warning.
        const bool tab = i % 3 == 0;
        tasks += "<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>Q</PlainText></QuestionText>"
                 "<InputText><Value Padding=\"" + padding + "\" Caption=\"c" + (tab ? "\t" : " ") + padding +
                 "\">v</Value></InputText></Task>\n";
        if (tab)
            expected += "warning " + std::to_string(5 + i) +
                        ": the caption of value 1 held a TAB or a line break, which the document gives as a space\n";
    }
    const QByteArray longest = "<Task Type=\"TYPE_TASK_ENTER_TEXT\"><QuestionText><PlainText>Q</PlainText>"
                               "</QuestionText><InputText><Value Caption=\"" + QByteArray(200000, 'x') + "\t" +
                               QByteArray(200000, 'y') + "\">v</Value></InputText></Task>\n";
    expected += "warning 3006: the caption of value 1 held a TAB or a line break, which the document gives as a "
                "space\n";
    test::Imported imported = test::ReadDocument(InDocument(tasks + longest));
    EXPECT_EQ(imported.Tasks.size(), 3001);
    // The tasks are checked by count alone and then dropped, so Described gives only the findings.
    imported.Tasks.clear();
    EXPECT_EQ(Described(imported), expected);
}

// Expanded in the text, the entities would make a billion "lol"s; in an
// attribute's default value the XML reader would expand them while it reads
// the document type. The first entity declaration ends the reading before
// the XML reader sees any.
TEST(ExamoraDocumentReader, RefusesBillionLaughsBeforeExpandingAnything)
{
    const struct {
        QByteArray Document;
        const char* Message;
    } cases[] = {
        {BillionLaughs(),
         "The test document declares entities (line 2): an Examora test document has none, so it is not read"},
        {QByteArray(BillionLaughs()).replace("]>", "<!ATTLIST Examora a CDATA \"&lol9;\">\n]>"),
         "The test document declares entities (line 2): an Examora test document has none, so it is not read"},
    };
    for (const auto& c : cases) {
        try {
            test::ReadDocument(c.Document);
            ADD_FAILURE() << "read";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message().toStdString(), c.Message);
        }
    }
}

// Elements nested a hundred thousand deep, in the root and inside a question,
// are passed over as one unknown element each, and the tasks around them read.
TEST(ExamoraDocumentReader, PassesOverDeeplyNestedElements)
{
    constexpr int kDepth = 100000;
    const QByteArray nested = QByteArray("<d>").repeated(kDepth) + "x" + QByteArray("</d>").repeated(kDepth);
    const QByteArray document = "<Examora>\n" + nested + "\n<Groups><Group><Tasks>\n" +
                                Choice("TYPE_TASK_CHOICE_SINGLE", "Q" + nested + "R",
                                       "<VariantText><PlainText>a</PlainText></VariantText>") +
                                "</Tasks></Group></Groups></Examora>";
    EXPECT_EQ(Described(test::ReadDocument(document)),
              "task 1 at 4 choice \"QR\"\n  - \"a\"\n"
              "warning 2: unknown element \"d\": its content is left out\n"
              "warning 4: unknown element \"d\": its content is left out\n");
}

TEST(ExamoraDocumentReader, SpeaksRussianWithTheRussianTranslation)
{
    // QCoreApplication takes argc by reference and keeps argv, so both are locals that outlive it.
    int argc = 1;
    char name[] = "quizmelt_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Russian, QLocale::Russia)));

    const test::Imported imported = test::ReadDocument(InDocument(
        "<Task Type=\"TYPE_TASK_ESSAY\"><QuestionText><PlainText>E</PlainText></QuestionText></Task>\n"));
    ASSERT_EQ(imported.Findings.size(), 1);
    EXPECT_EQ(imported.Findings[0].Message,
              QStringLiteral("неизвестный тип задания «TYPE_TASK_ESSAY»: задание пропущено"));
    // Every message has its translation.
    const QRegularExpression russian(QStringLiteral("[а-я]"));
    // Casting every value from 0 through MoreGroups relies on the findings being numbered from 0
    // without gaps, with MoreGroups the last. A message counts as translated when it holds a
    // lower-case Cyrillic letter.
    for (int which = 0; which <= int(ExamoraFinding::MoreGroups); ++which) {
        const QString message = MakeExamoraFinding(1, ExamoraFinding(which), {QStringLiteral("1")}).Message;
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(message.contains(russian));
    }
    // The same check for refusal messages, from 0 through FolderNotOwned.
    for (int which = 0; which <= int(ExamoraRefusal::FolderNotOwned); ++which) {
        const QString message = ExamoraRefusalMessage(ExamoraRefusal(which), {QStringLiteral("1")});
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(message.contains(russian));
    }
}

}  // namespace
}  // namespace quizmelt
