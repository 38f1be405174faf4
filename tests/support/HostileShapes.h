#pragma once

// Reading an XML document stays linear in its size on any input: each hostile
// shape, read at a size and at its double, takes at most about twice the time.

#include "Failure.h"
#include "QuestionSink.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <malloc.h>
#include <span>
#include <utility>

namespace quizmelt::test {

// A hostile shape of a document made at a size, and how reading it ends: read,
// or refused with a message that begins with Refusal.
struct HostileShape {
    const char* Name;
    std::function<QByteArray(qsizetype)> Make;
    qsizetype Size;
    const char* Refusal;
};

// before, the number, after, count times over, numbered from 0: names that differ.
inline QByteArray Numbered(const QByteArray& before, qsizetype count, const QByteArray& after)
{
    QByteArray text;
    for (qsizetype i = 0; i < count; ++i)
        text += before + QByteArray::number(i) + after;
    return text;
}

// Reads a whole document into the sink; throws Failure when it refuses it.
using DocumentReader = std::function<void(QIODevice&, QuestionSink&, QList<Finding>&)>;

// The processor time this thread has taken: time in which other programs
// run instead of the test is not counted.
inline double ThreadMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// How reading the document ended: empty when it was read, the message when it was refused.
inline QString ReadOutcome(const DocumentReader& read, const QByteArray& document, double* milliseconds)
{
    QBuffer device;
    device.setData(document);
    device.open(QIODevice::ReadOnly);
    BankSink bank;
    QList<Finding> findings;
    const double start = ThreadMilliseconds();
    QString outcome;
    try {
        read(device, bank, findings);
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
inline constexpr bool kShapesTimed = false;
#else
inline constexpr bool kShapesTimed = true;
#endif

// Timed on a machine that other work may load (other tests run beside this
// one): the processor time of the reading thread counts, the least of runs
// reads, with a millisecond for what a timer there cannot tell apart; sizes
// are larger than a processor's caches; and a shape that seems to take too
// long is timed again, up to five times in all. Time that grows with the
// square of the size takes four times as long at every try. Outcomes are
// checked the first time against the shape's.
inline void ExpectReadingLinear(std::span<const HostileShape> shapes, const DocumentReader& read, int runs)
{
    // Kept in the heap as the converter keeps it, memory freed by one read
    // serves the next, whatever its size: otherwise a larger read would pay
    // for fresh pages that a smaller one did not.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    constexpr int kTries = 5;
    constexpr qsizetype kSizeDivisor = kShapesTimed ? 1 : 4;
    if (!kShapesTimed)
        runs = 1;
    for (const HostileShape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        // A refused shape keeps the size that makes it one.
        const qsizetype size = shape.Refusal ? shape.Size : shape.Size / kSizeDivisor;
        const QByteArray documents[] = {shape.Make(size), shape.Make(2 * size)};
        double fastest[2] = {};
        for (int attempt = 0; attempt < kTries; ++attempt) {
            fastest[0] = fastest[1] = std::numeric_limits<double>::max();
            for (int run = 0; run < runs; ++run) {
                for (int i = 0; i < 2; ++i) {
                    double milliseconds = 0;
                    const QString outcome = ReadOutcome(read, documents[i], &milliseconds);
                    fastest[i] = std::min(fastest[i], milliseconds);
                    if (attempt > 0 || run > 0)
                        continue;
                    if (shape.Refusal)
                        EXPECT_TRUE(outcome.startsWith(QString::fromUtf8(shape.Refusal))) << outcome.toStdString();
                    else
                        EXPECT_EQ(outcome.toStdString(), "");
                }
            }
            if (!kShapesTimed || fastest[1] <= 2.5 * fastest[0] + 1.0)
                break;
            std::printf("%-48s %8.1f ms %8.1f ms, timed again\n", shape.Name, fastest[0], fastest[1]);
        }
        if (kShapesTimed) {
            EXPECT_LE(fastest[1], 2.5 * fastest[0] + 1.0) << fastest[0] << " ms, doubled " << fastest[1] << " ms";
        }
        std::printf("%-48s %8.1f ms %8.1f ms\n", shape.Name, fastest[0], fastest[1]);
    }
}

}  // namespace quizmelt::test
