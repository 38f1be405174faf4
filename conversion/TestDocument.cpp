/*
 * Builds a readable XML test document rooted at "Examora" and holding a version header, the save
 * date, an empty TestOptions element, and one Group under Groups. The group is titled by the
 * opened file's name, or kUntitledGroup when none was opened, and gets a Task element for each
 * block that FillTaskElement fills. MakeTestDocument hands the document to the caller;
 * BuildTestDocument saves it and lets it go.
 */
#include "TestDocument.h"

#include "LocalClock.h"
#include "Paths.h"
#include "TaskElementWriter.h"
#include "xml/XmlDocumentHelper.h"

namespace quizmelt {

namespace {

void AddHeader(TsdElement* root)
{
    TsdElement* version = NodeNewUnicode(root, u"Version");
    version->SetValueUnicode(u"11.0");
    AttributeAddUnicode(version, u"Editor", u"Dira1RuDOV");
    // The date is the local time of building, so two builds of the same blocks differ here.
    NodeNewUnicode(root, u"SaveDate")->SetValueAsDateTime(LocalNow());
    NodeNewUnicode(root, u"TestOptions");
}

void AddTasks(TsdElement* tasks, const QList<QStringView>& blocks, const QString& folder)
{
    for (QStringView block : blocks) {
        TsdElement* task = NodeNewUnicode(tasks, u"Task");
        // The Task element already exists before it is filled, so a rejected block's element is
        // deleted and leaves no empty Task behind.
        if (FillTaskElement(block, task, folder))
            tasks->NodeSettle(task);
        else
            task->Delete();
    }
}

}  // namespace

std::unique_ptr<TXmlDocument> MakeTestDocument(const QList<QStringView>& blocks,
                                               const QString& openedFileName,
                                               const QString& folder)
{
    auto document = TXmlDocument::CreateName("Examora");
    document->XmlFormat = xfReadable;
    TsdElement* root = document->Root();
    AddHeader(root);
    TsdElement* group = NodeNewUnicode(NodeNewUnicode(root, u"Groups"), u"Group");
    TsdElement* title = NodeNewUnicode(group, u"Title");
    title->SetValueUnicode(openedFileName.isEmpty() ? kUntitledGroup.toString()
                                                    : PathFileName(openedFileName));
    AddTasks(NodeNewUnicode(group, u"Tasks"), blocks, folder);
    return document;
}

void BuildTestDocument(const QList<QStringView>& blocks, const QString& openedFileName,
                       const QString& folder, const QString& fileName)
{
    // The returned document is a temporary and is destroyed once SaveToFile returns.
    MakeTestDocument(blocks, openedFileName, folder)->SaveToFile(fileName);
}

}  // namespace quizmelt
