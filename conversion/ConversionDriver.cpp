/*
 * Builds the test document from normalized task text. The text is trimmed and cut into blocks at
 * empty lines, and a TaskBlockReader turns the blocks into tasks one at a time. Each task becomes
 * a Task element in a single group, after a fixed header. ConvertSourceText normalizes the raw
 * text, keeping line origins only when findings are wanted, and BuildTestDocument saves the
 * result.
 */
#include "ConversionDriver.h"

#include "Failure.h"
#include "Files.h"
#include "SystemSeams.h"
#include "TaskBlockReader.h"
#include "TaskElementWriter.h"
#include "TextPrimitives.h"
#include "Translation.h"
#include "XmlDocumentHelper.h"

namespace quizmelt {

namespace {

void AddHeader(TsdElement* root)
{
    TsdElement* version = NodeNewUnicode(root, u"Version");
    version->SetValueUnicode(u"11.0");
    AttributeAddUnicode(version, u"Editor", u"Dira1RuDOV");
    NodeNewUnicode(root, u"SaveDate")->SetValueAsDateTime(LocalNow());
    NodeNewUnicode(root, u"TestOptions");
}

void AddTasks(TsdElement* tasks, TaskBlockReader& reader, QList<Finding>* findings)
{
    // Next fills block until it returns false. A block's findings are added even when it yields no
    // task, so the errors of skipped blocks are still given.
    for (TaskBlockReading block; reader.Next(block);) {
        if (findings)
            findings->append(block.Findings);
        if (!block.Task)
            continue;
        // A fresh arena is tied to the document for each Task element; Keep is called on it only
        // when NodeSettle gives false.
        TsdNodeArena arena(*tasks->Document());
        TsdElement* task = NodeNewUnicode(tasks, u"Task");
        WriteTaskElement(task, *block.Task);
        if (!tasks->NodeSettle(task))
            arena.Keep();
    }
}

}  // namespace

std::unique_ptr<TXmlDocument> MakeTestDocument(const NormalizedText& normalized,
                                               const ConversionTarget& target,
                                               QList<Finding>* findings)
{
    // The last argument tells the reader whether findings are wanted at all, so it can skip that
    // work when findings is null.
    TaskBlockReader reader(normalized, SplitTaskBlocks(TrimBlanksView(normalized.Text)), target.Dir,
                           findings != nullptr);
    auto document = TXmlDocument::CreateName("Examora");
    document->XmlFormat = xfReadable;
    TsdElement* root = document->Root();
    AddHeader(root);
    TsdElement* group = NodeNewUnicode(NodeNewUnicode(root, u"Groups"), u"Group");
    TsdElement* title = NodeNewUnicode(group, u"Title");
    // A typed text, with no task file name, gets the fixed untitled title; otherwise only the
    // file-name part of the path is used.
    title->SetValueUnicode(target.TaskFileName.isEmpty() ? kUntitledGroup.toString()
                                                          : PathFileName(target.TaskFileName));
    AddTasks(NodeNewUnicode(group, u"Tasks"), reader, findings);
    return document;
}

void BuildTestDocument(const NormalizedText& normalized, const ConversionTarget& target,
                       QList<Finding>* findings)
{
    // The document is a temporary here and is freed right after saving.
    MakeTestDocument(normalized, target, findings)->SaveToFile(target.FileName);
}

QList<QStringView> SplitTaskBlocks(QStringView text)
{
    // Normalized text separates lines with CR LF, so two of them in a row mark an empty line
    // between blocks.
    return SplitText(text, u"\r\n\r\n");
}

void RefuseToReplaceTaskFile(const QString& taskFile, const QString& target)
{
    if (SameFile(taskFile, target))
        throw Failure(TranslatedText(
            "Failures", QT_TRANSLATE_NOOP("Failures", "The test document would replace the task file")));
}

void ConvertSourceText(QString sourceText, const ConversionTarget& target,
                       QList<Finding>* findings)
{
    // Where each line came from matters only to the findings.
    const NormalizedText normalized = findings ? NormalizeSourceTextWithOrigins(sourceText)
                                                : NormalizedText{NormalizeSourceText(sourceText), {}};
    sourceText = QString();  // a large text need not be held twice
    BuildTestDocument(normalized, target, findings);
}

}  // namespace quizmelt
