// Reading a test document stays linear in its size on any input: each shape
// that a hostile document may take, doubled, takes at most about twice the
// time. What would cost Qt's XML reader time by the square of its size is
// refused before the reader sees it.

#include "ExamoraDocumentReader.h"
#include "HostileShapes.h"

#include <QByteArray>

namespace quizmelt {
namespace {

using test::Numbered;

QByteArray InTasks(const QByteArray& tasks)
{
    return "<?xml version=\"1.0\"?>\n<Examora><Groups><Group><Title>T</Title><Tasks>\n" + tasks +
           "</Tasks></Group></Groups></Examora>\n";
}

// Builds a single choice task with one right variant. The inside bytes go between the question
// text and the variants, which is where the wrapped picture shape puts its QuestionImage.
QByteArray Task(const QByteArray& question, const QByteArray& inside = QByteArray())
{
    return "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>" + question +
           "</PlainText></QuestionText>" + inside +
           "<Variants><VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText></VariantText></Variants></Task>\n";
}

QByteArray WithDocumentType(const QByteArray& subset)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Examora [\n" + subset + "]>\n" + InTasks(Task("q")).sliced(22);
}

// Produces base64 of about the given number of characters, cut into pieces of 76, each after a CR
// LF and four blanks. For 4000000 characters, 3000000 bytes (a PNG signature, then zeros) encode
// to exactly 4000000 characters, and the wrapping adds 6 bytes per piece.
QByteArray WrappedBase64(qsizetype characters)
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // characters / 4 * 3 rounds down to whole groups of four characters, so the count of bytes
    // encoded is a multiple of 3 and no padding is added. For example, 8000000 gives 6000000.
    QByteArray base64 = (png + QByteArray(characters / 4 * 3 - png.size(), '\0')).toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        wrapped += "\r\n    " + base64.mid(i, 76);
    return wrapped;
}

// Each shape has a name, a function that builds a document from n, a count, and the message
// reading must be refused with, or nullptr where the document must be read through. Attribute
// values of 500000 stay under the 1048576-character longest tag, while 1100000 characters pass it.
// The attribute list and entity declarations are refused outright, but element declarations and
// comments in the document type are read.
const test::HostileShape kShapes[] = {
    {"a start tag with many attributes",
     [](qsizetype n) { return InTasks("<Task" + Numbered(" a", n, "=\"v\"") + "/>"); }, 20000,
     "The test document is not read: the tag on line 3 has more than 64 attributes"},
    {"many namespace declarations",
     [](qsizetype n) { return InTasks("<Task" + Numbered(" xmlns:n", n, "=\"urn:x\"") + "/>"); }, 20000,
     "The test document is not read: the tag on line 3 has more than 64 attributes"},
    // Within the longest tag, 1 MiB, and beyond it.
    {"long attribute values",
     [](qsizetype n) { return InTasks(("<Unknown a=\"" + QByteArray(500000, 'v') + "\"/>").repeated(n)); }, 4,
     nullptr},
    {"long end tags",
     [](qsizetype n) { return InTasks(("<Unknown></Unknown" + QByteArray(500000, ' ') + ">").repeated(n)); }, 4,
     nullptr},
    {"an attribute value beyond the longest tag",
     [](qsizetype n) { return InTasks("<Task Type=\"" + QByteArray(n, 'v') + "\"/>"); }, 1100000,
     "The test document is too large to read: from line 3 on, one text or tag is longer than 1048576 characters"},
    {"many attribute list declarations",
     [](qsizetype n) { return WithDocumentType(Numbered("<!ATTLIST Task a", n, " CDATA #IMPLIED>\n")); }, 20000,
     "The test document declares attribute lists (line 2)"},
    {"many entity declarations",
     [](qsizetype n) { return WithDocumentType(Numbered("<!ENTITY e", n, " \"x\">\n")); }, 20000,
     "The test document declares entities (line 2)"},
    {"many element declarations",
     [](qsizetype n) { return WithDocumentType(Numbered("<!ELEMENT e", n, " ANY>\n")); }, 100000, nullptr},
    {"a long comment in the document type",
     [](qsizetype n) { return WithDocumentType("<!-- " + QByteArray(n, 'c') + " -->\n"); }, 4000000, nullptr},
    {"a long comment", [](qsizetype n) { return InTasks("<!--" + QByteArray(n, 'c') + "-->" + Task("q")); },
     4000000, nullptr},
    {"a comment of many lines",
     [](qsizetype n) { return InTasks("<!--" + QByteArray("comment\r\n").repeated(n / 9) + "-->" + Task("q")); },
     4000000, nullptr},
    {"a long processing instruction",
     [](qsizetype n) { return InTasks("<?pi " + QByteArray(n, 'p') + "?>" + Task("q")); }, 4000000, nullptr},
    {"a long CDATA section",
     [](qsizetype n) { return InTasks("<Unknown><![CDATA[" + QByteArray(n, 'c') + "]]></Unknown>" + Task("q")); },
     4000000, nullptr},
    {"a long question text", [](qsizetype n) { return InTasks(Task(QByteArray(n, 'q'))); }, 4000000, nullptr},
    {"a long question in CDATA",
     [](qsizetype n) { return InTasks(Task("<![CDATA[" + QByteArray(n, 'q') + "]]>")); }, 4000000, nullptr},
    {"many character references",
     [](qsizetype n) { return InTasks(Task(QByteArray("&#x416;&amp;").repeated(n / 12))); }, 4000000, nullptr},
    {"a long text passed over", [](qsizetype n) { return InTasks("<Unknown>" + QByteArray(n, 't') + "</Unknown>"); },
     4000000, nullptr},
    {"a wrapped picture",
     [](qsizetype n) { return InTasks(Task("q", "<QuestionImage>" + WrappedBase64(n) + "</QuestionImage>")); },
     4000000, nullptr},
    {"deep nesting",
     [](qsizetype n) {
         // Opens n Unknown elements before closing any, so the depth of nesting grows with n.
         return InTasks(QByteArray("<Unknown>").repeated(n) + QByteArray("</Unknown>").repeated(n));
     },
     100000, nullptr},
    {"many tasks", [](qsizetype n) { return InTasks(Task("q").repeated(n)); }, 10000, nullptr},
    {"many unknown elements", [](qsizetype n) { return InTasks(QByteArray("<Unknown a='1'/>").repeated(n)); },
     100000, nullptr},
    {"blanks before the root", [](qsizetype n) { return QByteArray(n, ' ') + InTasks(Task("q")).sliced(22); },
     4000000, nullptr},
};

// Doubling n in any shape may at most about double the reading time.
TEST(ExamoraHostileShapes, DoublingAShapeAtMostDoublesTheTime)
{
    // Runs each shape through the reader with a device, a sink and a findings list. Refused shapes
    // must end with the message given in their entry.
    test::ExpectReadingLinear(
        kShapes,
        [](QIODevice& device, QuestionSink& sink, QList<Finding>& findings) {
            ReadExamoraDocument(device, QString(), sink, findings);
        },
        5);
}

}  // namespace
}  // namespace quizmelt
