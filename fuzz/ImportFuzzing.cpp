/*
 * Brings questions read by the GIFT, Aiken, test-document and Moodle XML readers through
 * TaskTextWriter. It then checks that the written text parses back into the same questions and
 * converts into a well-formed document. RoundTripFault goes the other way: it reads a test
 * document of our own, writes it as task text with its pictures, converts that text again and
 * compares each Task element with the original, with GUIDs masked. WriteTasks is the single path
 * through the writer, and ReadBackFault and SameAnswer do the comparison of parsed tasks against
 * written questions.
 */
#include "ImportFuzzing.h"

#include "DocumentChecks.h"

#include "AikenImport.h"
#include "Failure.h"
#include "SourceNormalizer.h"
#include "TaskBlockReader.h"
#include "TextPrimitives.h"
#include "ExamoraDocumentReader.h"
#include "GiftImport.h"
#include "MoodleReader.h"
#include "PicturesFolder.h"
#include "TaskTextWriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quizmelt::fuzz {

namespace {

// The pictures of documents read back, in one folder for the whole run, each
// document's removed again once it has been checked.
const QTemporaryDir& PicturesDir()
{
    // Created on first use and shared by every later call. Being a static QTemporaryDir, it is
    // removed when the process exits.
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

QString WithoutCrLf(const QString& text)
{
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Whether the parsed answer is the one written.
bool SameAnswer(const Question& written, qsizetype a, const TParsedAnswer& read)
{
    // Read texts have their line-break markers turned into CR LF and then into LF before
    // comparing. For example, "a", marker, "b" becomes "a\r\nb" and then "a\nb", so written
    // question texts are expected to hold LF breaks.
    switch (written.Answers()) {
    case AnswerKind::Choice:
        return WithoutCrLf(WithoutMarkers(read.AnswerText)) == written.Choices[a].Text
               && read.Correct == written.Choices[a].Right;
    case AnswerKind::Order:
        return WithoutCrLf(WithoutMarkers(read.AnswerText)) == written.Items[a].Text
               && read.Place == written.Items[a].Place.value_or(-1);
    case AnswerKind::Input: {
        const InputField& field = written.Fields[a];
        // Only the first accepted answer is compared, since the writer puts only that one into the
        // task text.
        return WithoutCrLf(WithoutMarkers(read.ValueText)) == field.Accepted.front()
               && read.HasCaption == field.Caption.has_value()
               && (!field.Caption || WithoutCrLf(WithoutMarkers(read.CaptionText)) == *field.Caption);
    }
    }
    return false;
}

// The task text converts to the questions it was written for.
std::string ReadBackFault(const QList<Question>& written, const QString& text, const QString& folder)
{
    const QString normalized = NormalizeSourceText(text);
    // Empty text is correct only when no question was written.
    if (TrimBlanksView(normalized).isEmpty())
        return written.isEmpty() ? std::string() : "questions written, no task text";
    const QList<QStringView> blocks = SplitTaskBlocks(TrimBlanksView(normalized));
    qsizetype next = 0;
    for (QStringView block : blocks) {
        // The line that lets a first question begin with an answer sign.
        if (block == u"-" && block.data() == blocks.front().data())
            continue;
        const std::optional<TParsedTask> task = ParseTaskBlock(block, folder);
        if (!task)
            return "a block of the written text holds no task: " + block.toString().toStdString();
        if (next >= written.size())
            return "more tasks than questions written";
        // The counter is incremented before Described uses it, so task numbers in messages count
        // from 1.
        const Question& question = written[next++];
        // The question trimmed as the parser trims it.
        if (WithoutCrLf(WithoutMarkers(task->Question)) != question.Text)
            return Described("question", next, WithoutMarkers(task->Question));
        // A task must have the same kind and answer count as its question before answers are
        // compared by index.
        if (task->Kind != question.Answers() || task->Answers.size() != question.AnswerCount())
            return Described("kind or answers", next, question.Text);
        for (qsizetype a = 0; a < question.AnswerCount(); ++a) {
            if (!SameAnswer(question, a, task->Answers[a]))
                return Described("answer", next, QString::number(a));
        }
    }
    return next == written.size() ? std::string() : "fewer tasks than questions written";
}

// The task text of the questions, and the questions as written.
QString WriteTasks(const QList<Question>& questions, QList<Question>& written, const QString& folder,
                   PicturesFolder* pictures)
{
    QList<Finding> findings;
    TaskTextWriter writer(folder, pictures, findings);
    writer.KeepWritten(&written);
    writer.Begin(QString());
    for (const Question& question : questions)
        writer.Add(question);
    writer.End();
    return writer.TakeText();
}

// Writes the questions, reads the text back and converts it in memory.
std::string WrittenFault(const Bank& bank, const QString& folder)
{
    QList<Question> written;
    // Writing takes no folder and no pictures, so no picture is saved. Reading back uses the
    // fixture folder, so image lines are looked up there.
    const QString text = WriteTasks(bank.Questions, written, QString(), nullptr);
    if (const std::string fault = ReadBackFault(written, text, folder); !fault.empty())
        return fault;
    if (written.isEmpty())
        return std::string();
    try {
        return TestDocumentFault(DocumentOfTaskText(NormalizeSourceText(text), folder, QString()),
                                 written.size() + 1);
    } catch (const Failure& failure) {
        return "conversion of written task text failed: " + failure.Message().toStdString();
    }
}

Bank ReadWith(void (*read)(QStringView, const QString&, QuestionSink&, QList<Finding>&), const QString& text)
{
    BankSink bank;
    QList<Finding> findings;
    // Source folder is passed empty, and findings are dropped; only the questions read matter
    // here.
    read(text, QString(), bank, findings);
    return std::move(bank.Result());
}

// A refusal of a test document or a Moodle XML file names what is wrong with it.
bool IsRefusal(const Failure& failure)
{
    // These prefixes mark a reader turning down input that is not its format. Any other Failure
    // counts as a fault.
    return failure.Message().startsWith(QStringLiteral("The test document"))
           || failure.Message().startsWith(QStringLiteral("The document is no Examora"))
           || failure.Message().startsWith(QStringLiteral("The Moodle XML file"))
           || failure.Message().startsWith(QStringLiteral("The document is no Moodle XML file"));
}

QList<QByteArray> TaskElements(const QByteArray& document)
{
    static const QRegularExpression guid(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    QList<QByteArray> tasks;
    // Each slice runs from "<Task " up to the next "</Task>". GUIDs are replaced by a fixed word,
    // so newly made ids do not make equal tasks differ.
    for (qsizetype at = document.indexOf("<Task "); at >= 0; at = document.indexOf("<Task ", at + 1)) {
        const QByteArray bytes = document.mid(at, document.indexOf("</Task>", at) - at);
        tasks.append(QString::fromUtf8(bytes).replace(guid, QStringLiteral("GUID")).toUtf8());
    }
    return tasks;
}

}  // namespace

std::string ImportFault(const QString& text, const QByteArray& bytes, const QString& fixture)
{
    // The checks run in this order and stop at the first fault. GIFT and Aiken get the decoded
    // text, the two XML readers get the raw bytes.
    if (const std::string fault = WrittenFault(ReadWith(ReadGift, text), fixture); !fault.empty())
        return "GIFT: " + fault;
    if (const std::string fault = WrittenFault(ReadWith(ReadAiken, text), fixture); !fault.empty())
        return "Aiken: " + fault;
    try {
        QList<Finding> findings;
        if (const std::string fault = WrittenFault(ReadExamoraDocument(bytes, findings), fixture); !fault.empty())
            return "test document: " + fault;
    } catch (const Failure& failure) {
        if (!IsRefusal(failure))
            return "test document failed: " + failure.Message().toStdString();
    }
    try {
        QList<Finding> findings;
        if (const std::string fault = WrittenFault(ReadMoodleXml(bytes, findings), fixture); !fault.empty())
            return "Moodle XML: " + fault;
    } catch (const Failure& failure) {
        if (!IsRefusal(failure))
            return "Moodle XML failed: " + failure.Message().toStdString();
    }
    return std::string();
}

std::string RoundTripFault(const QByteArray& document, const QString& fixture)
{
    Bank bank;
    QList<Finding> findings;
    try {
        bank = ReadExamoraDocument(document, findings);
    } catch (const Failure& failure) {
        return "a document of our own is refused: " + failure.Message().toStdString();
    }
    QSet<qsizetype> exempt;
    // Any error finding fails the round trip. Questions with these two warnings may legitimately
    // differ when converted again, so their lines are exempt from the element comparison.
    for (const Finding& finding : findings) {
        if (finding.Level == Severity::Error)
            return "reading a document of our own: " + finding.Message.toStdString();
        if (finding.Message.contains(QStringLiteral("held a TAB or a line break"))
            || finding.Message.contains(QStringLiteral("was decided by answers that are not in the document")))
            exempt.insert(finding.Line);
    }
    QList<qsizetype> lines;
    // Source lines kept in question order, so task i of the document can be matched to its
    // exemption.
    for (const Question& task : bank.Questions)
        lines.append(task.Line);
    QList<Question> written;
    QString text;
    // Its pictures stay until the text read back has been converted, and go then.
    PicturesFolder pictures({{PicturesDir().path(), PicturesDir().path() + u'/'}});
    try {
        text = WriteTasks(bank.Questions, written, fixture, &pictures);
    } catch (const Failure& failure) {
        return "the pictures of a document of our own cannot be saved: " + failure.Message().toStdString();
    }
    // Every question of our own document must survive writing; none may be left out.
    if (written.size() != lines.size())
        return "a question of a document of our own could not be written";
    const QList<QByteArray> before = TaskElements(document);
    if (IsBlankText(text))
        return before.isEmpty() ? std::string() : "tasks read into no text";
    QByteArray again;
    try {
        again = DocumentOfTaskText(NormalizeSourceText(text), fixture, QString());
    } catch (const Failure& failure) {
        return "converting the text read back failed: " + failure.Message().toStdString();
    }
    const QList<QByteArray> after = TaskElements(again);
    if (after.size() != before.size())
        return "the text read back holds another number of tasks";
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Tasks are compared pairwise in document order; only an exempt line skips the comparison.
        if (!exempt.contains(lines[i]) && after[i] != before[i])
            return "task " + std::to_string(i) + " came back otherwise:\n" + before[i].toStdString()
                   + "\nbecame\n" + after[i].toStdString();
    }
    return std::string();
}

}  // namespace quizmelt::fuzz
