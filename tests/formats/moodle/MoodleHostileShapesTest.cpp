// Reading a Moodle XML file stays linear in its size on any input, as reading
// a test document does: each hostile shape, doubled, takes at most about twice
// the time; what the shared document feed refuses is refused here too.

#include "Failure.h"
#include "MoodleReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <malloc.h>
#include <utility>

namespace quizmelt {
namespace {

QByteArray InQuiz(const QByteArray& questions)
{
    return "<?xml version=\"1.0\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

QByteArray Question(const QByteArray& text, const QByteArray& answers = "<answer fraction=\"100\"><text>a</text></answer>",
                    const QByteArray& type = "shortanswer")
{
    return "<question type=\"" + type + "\"><questiontext format=\"html\"><text>" + text + "</text></questiontext>"
           + answers + "</question>\n";
}

QByteArray Numbered(const QByteArray& before, qsizetype count, const QByteArray& after)
{
    QByteArray text;
    for (qsizetype i = 0; i < count; ++i)
        text += before + QByteArray::number(i) + after;
    return text;
}

QByteArray WrappedBase64(qsizetype characters)
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray base64 = (png + QByteArray(characters / 4 * 3 - png.size(), '\0')).toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        wrapped += "\n" + base64.mid(i, 76);
    return wrapped;
}

// A hostile shape of a file made at a size, and how reading it ends: read,
// or refused with a message that begins so.
struct Shape {
    const char* Name;
    std::function<QByteArray(qsizetype)> Make;
    qsizetype Size;
    const char* Refusal;
};

const Shape kShapes[] = {
    {"a start tag with many attributes", [](qsizetype n) { return InQuiz("<question" + Numbered(" a", n, "=\"v\"") + "/>"); },
     20000, "The Moodle XML file is not read: the tag on line 3 has more than 64 attributes"},
    {"many entity declarations",
     [](qsizetype n) {
         return "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n" + Numbered("<!ENTITY e", n, " \"x\">\n") + "]>\n<quiz/>\n";
     },
     20000, "The Moodle XML file declares entities (line 2)"},
    {"a long comment", [](qsizetype n) { return InQuiz("<!--" + QByteArray(n, 'c') + "-->" + Question("q")); },
     4000000, nullptr},
    {"a long question text in CDATA",
     [](qsizetype n) { return InQuiz(Question("<![CDATA[<p>" + QByteArray(n, 'q') + "</p>]]>")); }, 4000000, nullptr},
    {"many tags in a question text",
     [](qsizetype n) { return InQuiz(Question("<![CDATA[" + QByteArray("<b>q</b>").repeated(n / 8) + "]]>")); },
     4000000, nullptr},
    {"many pictures without an end", [](qsizetype n) { return InQuiz(Question("<![CDATA[" + QByteArray("<img ").repeated(n / 5) + "]]>")); },
     4000000, nullptr},
    {"many braces in a cloze",
     [](qsizetype n) {
         return InQuiz(Question("<![CDATA[" + QByteArray("{1:SA:=a} {1:SHORTANSWER {").repeated(n / 26) + "]]>", "",
                                "multianswer"));
     },
     4000000, nullptr},
    {"many full-credit answers",
     [](qsizetype n) { return InQuiz(Question("q", Numbered("<answer fraction=\"100\"><text>a", n, "</text></answer>"))); },
     100000, nullptr},
    {"many choices", [](qsizetype n) {
         return InQuiz(Question("q", Numbered("<answer fraction=\"50\"><text>a", n, "</text></answer>"), "multichoice"));
     },
     100000, nullptr},
    {"a long feedback",
     [](qsizetype n) { return InQuiz(Question("q", "<generalfeedback><text>" + QByteArray(n, 'f') + "</text></generalfeedback>")); },
     4000000, nullptr},
    {"a wrapped picture",
     [](qsizetype n) {
         return InQuiz(Question("<![CDATA[<img src=\"@@PLUGINFILE@@/p.png\">q]]></text><file name=\"p.png\" "
                                "encoding=\"base64\">" + WrappedBase64(n) + "</file><text>"));
     },
     4000000, nullptr},
    {"a large file that is no picture of the question",
     [](qsizetype n) { return InQuiz(Question("q</text><file name=\"x.png\">" + QByteArray(n, 'A') + "</file><text>")); },
     4000000, nullptr},
    {"deep nesting",
     [](qsizetype n) { return InQuiz(QByteArray("<question>").repeated(n) + QByteArray("</question>").repeated(n)); },
     100000, nullptr},
    {"many questions", [](qsizetype n) { return InQuiz(Question("q").repeated(n)); }, 10000, nullptr},
    {"many categories",
     [](qsizetype n) {
         return InQuiz(Numbered("<question type=\"category\"><category><text>$course$/top/", n, "</text></category></question>\n"));
     },
     10000, nullptr},
};

// The processor time this thread has taken: time in which other programs
// run instead of the test is not counted.
double ThreadMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// How reading the file ended: empty when it was read, the message when it was refused.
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
        ReadMoodleXml(device, QString(), bank, findings);
    } catch (const Failure& failure) {
        outcome = failure.Message();
    }
    *milliseconds = ThreadMilliseconds() - start;
    return outcome;
}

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

// Timed as the test document's shapes are: the least of a few reads by the
// reading thread's processor time, a millisecond for what a timer cannot
// tell apart, and a shape that seems to take too long timed again.
TEST(MoodleHostileShapes, DoublingAShapeAtMostDoublesTheTime)
{
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    constexpr int kTries = 5;
    constexpr int kRuns = kTimed ? 3 : 1;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.Name);
        // A refused shape keeps the size that makes it one.
        const qsizetype size = shape.Refusal ? shape.Size : shape.Size / kSizeDivisor;
        const QByteArray documents[] = {shape.Make(size), shape.Make(2 * size)};
        double fastest[2] = {};
        for (int attempt = 0; attempt < kTries; ++attempt) {
            fastest[0] = fastest[1] = std::numeric_limits<double>::max();
            for (int run = 0; run < kRuns; ++run) {
                for (int i = 0; i < 2; ++i) {
                    double milliseconds = 0;
                    const QString outcome = Outcome(documents[i], &milliseconds);
                    fastest[i] = std::min(fastest[i], milliseconds);
                    if (attempt > 0 || run > 0)
                        continue;
                    if (shape.Refusal)
                        EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(shape.Refusal))) << outcome.toStdString();
                    else
                        EXPECT_EQ(outcome.toStdString(), "");
                }
            }
            if (!kTimed || fastest[1] <= 2.5 * fastest[0] + 1.0)
                break;
        }
        if (kTimed) {
            EXPECT_LE(fastest[1], 2.5 * fastest[0] + 1.0) << fastest[0] << " ms, doubled " << fastest[1] << " ms";
        }
        std::printf("%-48s %8.1f ms %8.1f ms\n", shape.Name, fastest[0], fastest[1]);
    }
}

}  // namespace
}  // namespace quizmelt
