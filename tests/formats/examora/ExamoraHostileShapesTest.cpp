// Reading a test document stays linear in its size on any input: each shape
// that a hostile document may take, doubled, takes at most about twice the
// time. What would cost Qt's XML reader time by the square of its size is
// refused before the reader sees it.

#include "ExamoraDocumentReader.h"
#include "Failure.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <ctime>
#include <malloc.h>

namespace quizmelt {
namespace {

QByteArray InTasks(const QByteArray& tasks)
{
    return "<?xml version=\"1.0\"?>\n<Examora><Groups><Group><Title>T</Title><Tasks>\n" + tasks +
           "</Tasks></Group></Groups></Examora>\n";
}

QByteArray Task(const QByteArray& question, const QByteArray& inside = QByteArray())
{
    return "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>" + question +
           "</PlainText></QuestionText>" + inside +
           "<Variants><VariantText CorrectAnswer=\"True\"><PlainText>a</PlainText></VariantText></Variants></Task>\n";
}

QByteArray Numbered(const QByteArray& before, qsizetype count, const QByteArray& after)
{
    QByteArray text;
    for (qsizetype i = 0; i < count; ++i)
        text += before + QByteArray::number(i) + after;
    return text;
}

QByteArray WithDocumentType(const QByteArray& subset)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Examora [\n" + subset + "]>\n" + InTasks(Task("q")).sliced(22);
}

QByteArray WrappedBase64(qsizetype characters)
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray base64 = (png + QByteArray(characters / 4 * 3 - png.size(), '\0')).toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        wrapped += "\r\n    " + base64.mid(i, 76);
    return wrapped;
}

// A hostile shape of a document made at a size, and how reading it ends:
// read, or refused with a message that begins so.
struct Shape {
    const char* Name;
    std::function<QByteArray(qsizetype)> Make;
    qsizetype Size;
    const char* Refusal;
};

const Shape kShapes[] = {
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
         return InTasks(QByteArray("<Unknown>").repeated(n) + QByteArray("</Unknown>").repeated(n));
     },
     100000, nullptr},
    {"many tasks", [](qsizetype n) { return InTasks(Task("q").repeated(n)); }, 10000, nullptr},
    {"many unknown elements", [](qsizetype n) { return InTasks(QByteArray("<Unknown a='1'/>").repeated(n)); },
     100000, nullptr},
    {"blanks before the root", [](qsizetype n) { return QByteArray(n, ' ') + InTasks(Task("q")).sliced(22); },
     4000000, nullptr},
};

// The processor time this thread has taken: time in which other programs
// run instead of the test is not counted.
double ThreadMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// How reading the document ended: empty when it was read, the message when it was refused.
QString Outcome(const QByteArray& document, double* milliseconds)
{
    QBuffer device;
    device.setData(document);
    device.open(QIODevice::ReadOnly);
    BankSink bank;
    QList<Finding> findings;
    const double start = ThreadMilliseconds();
    QString outcome;
    try {
        ReadExamoraDocument(device, QString(), bank, findings);
    } catch (const Failure& failure) {
        outcome = failure.Message();
    }
    *milliseconds = ThreadMilliseconds() - start;
    return outcome;
}

// The fastest of a few reads of each document, read in turn; outcomes, the
// first time, checked against the shape's.
// Under the sanitizers a read is many times slower and its time tells little
// about the code: there each shape is read once at its size and its double,
// for what the reads find (a shape that is not refused at a quarter of its
// size); the build without them times the shapes.
#ifdef QUIZMELT_SANITIZED
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif
constexpr qsizetype kSizeDivisor = kTimed ? 1 : 4;

std::pair<double, double> FastestReads(const Shape& shape, const QByteArray (&documents)[2], bool checkOutcomes)
{
    constexpr int kRuns = kTimed ? 5 : 1;
    double fastest[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 0; i < 2; ++i) {
            double milliseconds = 0;
            const QString outcome = Outcome(documents[i], &milliseconds);
            fastest[i] = std::min(fastest[i], milliseconds);
            if (run > 0 || !checkOutcomes)
                continue;
            if (shape.Refusal)
                EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(shape.Refusal))) << outcome.toStdString();
            else
                EXPECT_EQ(outcome.toStdString(), "");
        }
    }
    return {fastest[0], fastest[1]};
}

// Timed on a machine that other work may load (other tests run beside this
// one): the processor time of the reading thread counts, the least of a few
// reads, with a millisecond for what a timer there cannot tell apart; sizes
// are larger than a processor's caches; and a shape that seems to take too
// long is timed again, up to five times in all. Time that grows with the
// square of the size takes four times as long at every try.
TEST(ExamoraHostileShapes, DoublingAShapeAtMostDoublesTheTime)
{
    // Kept in the heap as the converter keeps it, memory freed by one read
    // serves the next, whatever its size: otherwise a larger read would pay
    // for fresh pages that a smaller one did not.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    constexpr int kTries = 5;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.Name);
        // A refused shape keeps the size that makes it one.
        const qsizetype size = shape.Refusal ? shape.Size : shape.Size / kSizeDivisor;
        const QByteArray documents[] = {shape.Make(size), shape.Make(2 * size)};
        std::pair<double, double> times;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            times = FastestReads(shape, documents, attempt == 0);
            if (!kTimed || times.second <= 2.5 * times.first + 1.0)
                break;
            std::printf("%-42s %8.1f ms %8.1f ms, timed again\n", shape.Name, times.first, times.second);
        }
        if (kTimed) {
            EXPECT_LE(times.second, 2.5 * times.first + 1.0)
                << times.first << " ms, doubled " << times.second << " ms";
        }
        std::printf("%-42s %8.1f ms %8.1f ms\n", shape.Name, times.first, times.second);
    }
}

}  // namespace
}  // namespace quizmelt
