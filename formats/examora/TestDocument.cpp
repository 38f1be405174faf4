#include "TestDocument.h"

#include "SystemSeams.h"
#include "TaskElementWriter.h"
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

}  // namespace

std::unique_ptr<TXmlDocument> BuildTestDocument(const QString& title)
{
    auto document = TXmlDocument::CreateName("Examora");
    document->XmlFormat = xfReadable;
    TsdElement* root = document->Root();
    AddHeader(root);
    TsdElement* group = NodeNewUnicode(NodeNewUnicode(root, u"Groups"), u"Group");
    NodeNewUnicode(group, u"Title")->SetValueUnicode(title);
    NodeNewUnicode(group, u"Tasks");
    return document;
}

TsdElement* TaskListOf(const TXmlDocument& document)
{
    TXmlNode* groups = document.Root()->Nodes(document.Root()->NodeCount() - 1);
    auto* group = static_cast<TsdElement*>(static_cast<TsdElement*>(groups)->Nodes(0));
    return static_cast<TsdElement*>(group->Nodes(group->NodeCount() - 1));
}

TestDocumentWriter::TestDocumentWriter(QString fileName, QList<Finding>& findings)
    : fileName_(std::move(fileName)), findings_(findings)
{
}

TestDocumentWriter::TestDocumentWriter(QIODevice& device, QList<Finding>& findings)
    : device_(&device), findings_(findings)
{
}

TestDocumentWriter::~TestDocumentWriter() = default;

void TestDocumentWriter::Begin(const QString& title)
{
    document_ = BuildTestDocument(title);
    tasks_ = TaskListOf(*document_);
}

void TestDocumentWriter::Add(Question question)
{
    TsdNodeArena arena(*document_);
    TsdElement* task = NodeNewUnicode(tasks_, u"Task");
    if (!FillTaskElement(question, task, findings_)) {
        task->Delete();
        return;
    }
    ++taskCount_;
    if (!tasks_->NodeSettle(task))
        arena.Keep();
}

void TestDocumentWriter::End()
{
    if (device_)
        document_->SaveToStream(*device_);
    else if (!fileName_.isEmpty())
        document_->SaveToFile(fileName_);
}

}  // namespace quizmelt
