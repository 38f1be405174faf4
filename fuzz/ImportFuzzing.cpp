#include "ImportFuzzing.h"

#include "DocumentChecks.h"

#include "AikenImport.h"
#include "Engine.h"
#include "ExamoraDocumentReader.h"
#include "GiftImport.h"
#include "PicturesFolder.h"
#include "TaskTextWriter.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace quizmelt::fuzz {

namespace {

// The pictures of documents read back, in one folder for the whole run.
const QTemporaryDir& PicturesFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

std::string Described(const char* what, qsizetype task, const QString& detail)
{
    return std::string(what) + " (task " + std::to_string(task) + "): " + detail.toStdString();
}

QString WithoutMarkers(const QString& text)
{
    return ReplaceAllExact(text, kLineBreakMarker, u"\r\n");
}

// Whether the parsed answer is the one written.
bool SameAnswer(TaskKind kind, const ImportedAnswer& written, const TParsedAnswer& read)
{
    switch (kind) {
    case TaskKind::Choice:
        return WithoutMarkers(read.AnswerText) == written.Text && read.Correct == written.Correct;
    case TaskKind::Order:
        return WithoutMarkers(read.AnswerText) == written.Text && read.Place == written.Place;
    case TaskKind::Input:
        return WithoutMarkers(read.ValueText) == written.Text && read.HasCaption == written.HasCaption
               && (!written.HasCaption || WithoutMarkers(read.CaptionText) == written.Caption);
    }
    return false;
}

// The task text converts to the questions it was written for.
std::string ReadBackFault(const ImportedTasks& imported, const TaskText& text, const QString& folder)
{
    const QString normalized = NormalizeSourceText(text.Text);
    if (TrimBlanksView(normalized).isEmpty())
        return imported.Tasks.isEmpty() ? std::string() : "questions written, no task text";
    const QList<QStringView> blocks = SplitTaskBlocks(TrimBlanksView(normalized));
    qsizetype next = 0;
    for (QStringView block : blocks) {
        // The line that lets a first question begin with an answer sign.
        if (block == u"-" && block.data() == blocks.front().data())
            continue;
        const std::optional<TParsedTask> task = ParseTaskBlock(block, folder);
        if (!task)
            return "a block of the written text holds no task: " + block.toString().toStdString();
        if (next >= imported.Tasks.size())
            return "more tasks than questions written";
        const ImportedTask& written = imported.Tasks[next++];
        // Texts in the task text keep their line breaks as CR LF; the question trimmed as the parser trims it.
        if (WithoutMarkers(task->Question) != written.Question)
            return Described("question", next, WithoutMarkers(task->Question));
        if (task->Kind != written.Kind || task->Answers.size() != written.Answers.size())
            return Described("kind or answers", next, written.Question);
        for (qsizetype a = 0; a < written.Answers.size(); ++a) {
            if (!SameAnswer(written.Kind, written.Answers[a], task->Answers[a]))
                return Described("answer", next, written.Answers[a].Text);
        }
    }
    return next == imported.Tasks.size() ? std::string() : "fewer tasks than questions written";
}

// Writes the questions, reads the text back and converts it in memory.
std::string WrittenFault(ImportedTasks imported, const QString& folder)
{
    const TaskText text = WriteTaskText(imported);
    if (const std::string fault = ReadBackFault(imported, text, folder); !fault.empty())
        return fault;
    if (imported.Tasks.isEmpty())
        return std::string();
    const NormalizedText normalized{NormalizeSourceText(text.Text), {}};
    try {
        const auto document = MakeTestDocument(normalized, {QString(), folder, QString()});
        return TestDocumentFault(document->SaveToBytes(), imported.Tasks.size() + 1);
    } catch (const Failure& failure) {
        return "conversion of written task text failed: " + failure.Message().toStdString();
    }
}

// A refusal of a test document names what is wrong with it.
bool IsRefusal(const Failure& failure)
{
    return failure.Message().startsWith(QStringLiteral("The test document"))
           || failure.Message().startsWith(QStringLiteral("The document is no Examora"));
}

QList<QByteArray> TaskElements(const QByteArray& document)
{
    static const QRegularExpression guid(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    QList<QByteArray> tasks;
    for (qsizetype at = document.indexOf("<Task "); at >= 0; at = document.indexOf("<Task ", at + 1)) {
        const QByteArray bytes = document.mid(at, document.indexOf("</Task>", at) - at);
        tasks.append(QString::fromUtf8(bytes).replace(guid, QStringLiteral("GUID")).toUtf8());
    }
    return tasks;
}

}  // namespace

std::string ImportFault(const QString& text, const QByteArray& bytes, const QString& fixture)
{
    if (const std::string fault = WrittenFault(ImportGift(text), fixture); !fault.empty())
        return "GIFT: " + fault;
    if (const std::string fault = WrittenFault(ImportAiken(text), fixture); !fault.empty())
        return "Aiken: " + fault;
    try {
        if (const std::string fault = WrittenFault(ReadExamoraDocument(bytes), fixture); !fault.empty())
            return "test document: " + fault;
    } catch (const Failure& failure) {
        if (!IsRefusal(failure))
            return "test document failed: " + failure.Message().toStdString();
    }
    return std::string();
}

std::string RoundTripFault(const QByteArray& document, const QString& fixture)
{
    ImportedTasks imported;
    try {
        imported = ReadExamoraDocument(document);
        SavePictures(imported, PicturesFolder().path(), PicturesFolder().path() + u'/');
    } catch (const Failure& failure) {
        return "a document of our own is refused: " + failure.Message().toStdString();
    }
    QSet<qsizetype> exempt;
    for (const Finding& finding : imported.Findings) {
        if (finding.Level == Severity::Error)
            return "reading a document of our own: " + finding.Message.toStdString();
        if (finding.Message.contains(QStringLiteral("held a TAB or a line break"))
            || finding.Message.contains(QStringLiteral("was decided by answers that are not in the document")))
            exempt.insert(finding.Line);
    }
    QList<qsizetype> lines;
    for (const ImportedTask& task : imported.Tasks)
        lines.append(task.Line);
    const TaskText text = WriteTaskText(imported, fixture);
    if (imported.Tasks.size() != lines.size()) {
        return "a question of a document of our own could not be written: "
               + imported.Findings.constLast().Message.toStdString();
    }
    const QList<QByteArray> before = TaskElements(document);
    if (IsBlankText(text.Text))
        return before.isEmpty() ? std::string() : "tasks read into no text";
    QByteArray again;
    try {
        again = MakeTestDocument({NormalizeSourceText(text.Text), {}}, {QString(), fixture, QString()})
                    ->SaveToBytes();
    } catch (const Failure& failure) {
        return "converting the text read back failed: " + failure.Message().toStdString();
    }
    const QList<QByteArray> after = TaskElements(again);
    if (after.size() != before.size())
        return "the text read back holds another number of tasks";
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!exempt.contains(lines[i]) && after[i] != before[i])
            return "task " + std::to_string(i) + " came back otherwise:\n" + before[i].toStdString()
                   + "\nbecame\n" + after[i].toStdString();
    }
    return std::string();
}

}  // namespace quizmelt::fuzz
