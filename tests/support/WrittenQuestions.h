#pragma once

// For the tests of the writers of other formats than task text: questions
// from task text, what a question comes to in a test document, a writer's
// file in memory, and task texts made at random. Programs that include it
// link the task text and test document formats.

#include "TestSupport.h"

#include "Finding.h"
#include "QuestionSink.h"
#include "SourceNormalizer.h"
#include "TaskTextReader.h"
#include "TestDocument.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QStringList>

namespace quizmelt::test {

// The questions of a task text as Save reads them, each with its line; what
// the task text itself is found to hold goes into findings.
inline QList<Question> QuestionsOfTaskText(const QString& text, const QString& folder,
                                           QList<Finding>* findings = nullptr)
{
    QList<Finding> found;
    BankSink bank;
    ReadTaskText(NormalizeSourceTextWithOrigins(text), folder, QStringLiteral("bank"), bank, &found);
    if (findings)
        *findings = found;
    return bank.Result().Questions;
}

// The Task element a question gives in a test document, the clock and GUIDs
// pinned; empty when the document holds no task for it.
inline QByteArray TaskElementOf(const Question& question)
{
    const PinnedSeams seams;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<Finding> findings;
    TestDocumentWriter writer(buffer, findings);
    writer.Begin(QStringLiteral("bank"));
    writer.Add(question);
    writer.End();
    const QByteArray document = buffer.data();
    const qsizetype start = document.indexOf("<Task ");
    return start < 0 ? QByteArray() : document.sliced(start, document.indexOf("</Tasks>") - start);
}

// What a writer made of questions: its file and its findings.
struct WrittenFile {
    QByteArray Bytes;
    QList<Finding> Findings;
};

// The questions written by a writer of type Writer, made with a device and
// findings, into memory.
template <typename Writer>
WrittenFile WriteInMemory(const QList<Question>& questions, const QString& title = QStringLiteral("bank"))
{
    WrittenFile written;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Writer writer(buffer, written.Findings);
    writer.Begin(title);
    for (const Question& question : questions)
        writer.Add(question);
    writer.End();
    written.Bytes = buffer.data();
    return written;
}

// Task texts made at random of every kind of task, with the characters that
// the markup of GIFT, Aiken, HTML and XML gives a meaning.
class RandomTaskText {
public:
    explicit RandomTaskText(quint32 seed) : random_(seed) {}

    QString Next()
    {
        QStringList blocks;
        for (int n = 1 + random_.bounded(6); n > 0; --n)
            blocks.append(Block());
        return blocks.join(QStringLiteral("\r\n\r\n"));
    }

private:
    QString Words(int most)
    {
        static const QStringList words = {
            "a", "Ж", "ёлка", "&", "&amp;", "<br>", "<b>", "\"q\"", "'a'", ">", "->", "~", "=", "#", ":",
            "::", "\\", "\\n", "//", "/", "$CATEGORY:", "%50%", "%", "[html]", "[", "]", "{", "}", "{1:SA:=x}",
            "*", "ANSWER:", "A.", "10", "-1", "05", "$1F", "2.5", "T", "@", "?", ".", "\u00A0", "\U0001F600",
            "\uFFFF", "\x01", "  ", "\t",
        };
        QString s = words[random_.bounded(int(words.size()))];
        for (int n = random_.bounded(most); n > 0; --n)
            s += u' ' + words[random_.bounded(int(words.size()))];
        return s;
    }

    QString Block()
    {
        QStringList lines{u'Q' + Words(4)};
        if (random_.bounded(3) == 0)
            lines.append(Words(3) + QStringList{".", "\\\\", "?", ""}[random_.bounded(4)]);
        const int kind = random_.bounded(3);
        const int answers = 1 + random_.bounded(12);
        for (int i = 0; i < answers; ++i)
            lines.append(Answer(kind, i));
        return lines.join(QStringLiteral("\r\n"));
    }

    QString Answer(int kind, int index)
    {
        switch (kind) {
        case 0:
            return (random_.bounded(3) == 0 ? QStringLiteral("+ ") : QStringLiteral("- ")) + Words(2);
        case 1: {
            const int place = random_.bounded(6) == 0 ? 1 + random_.bounded(10) : index + 1;
            return (place >= 10 ? QStringLiteral("10") : QString::number(place)) + QStringLiteral(". ") + Words(2);
        }
        default: {
            const QString value = random_.bounded(2) == 0 ? QString::number(int(random_.bounded(200)) - 50)
                                                          : Words(2);
            if (random_.bounded(3) == 0)
                return QStringLiteral("= {") + Words(1).remove(u'}') + QStringLiteral("} ") + value;
            return QStringLiteral("= ") + value;
        }
        }
    }

    QRandomGenerator random_;
};

}  // namespace quizmelt::test
