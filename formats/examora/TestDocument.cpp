/*
 * Builds the fixed skeleton of a test document and streams Task elements into it one question at a
 * time. Begin builds the skeleton and saves it once with an insertion point inside the task list,
 * which splits the bytes into the part before the tasks and the part after. Add builds each
 * question's Task in the in-memory document, writes it to the output, then deletes it again. End
 * writes the closing part, or the whole empty document when no task was written. Begin must come
 * first, since Add and End rely on document_, tasks_ and the byte pieces it sets.
 */
#include "TestDocument.h"

#include "OutputFile.h"
#include "SystemSeams.h"
#include "TaskElementWriter.h"
#include "XmlDocumentHelper.h"
#include "XmlWriter.h"

namespace quizmelt {

namespace {

void AddHeader(TsdElement* root)
{
    TsdElement* version = NodeNewUnicode(root, u"Version");
    version->SetValueUnicode(u"11.0");
    AttributeAddUnicode(version, u"Editor", u"Dira1RuDOV");
    // SaveDate is the local time at which the document was built.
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
    // Groups is added last, so it is the root's last child, and TaskListOf depends on that.
    TsdElement* group = NodeNewUnicode(NodeNewUnicode(root, u"Groups"), u"Group");
    NodeNewUnicode(group, u"Title")->SetValueUnicode(title);
    // Tasks follows Title and is the group's last child, which TaskListOf also depends on.
    NodeNewUnicode(group, u"Tasks");
    return document;
}

TsdElement* TaskListOf(const TXmlDocument& document)
{
    // This finds the task list purely by position: Groups is the root's last child, Group is its
    // first child, and Tasks is the group's last child. Any change to the child order in
    // BuildTestDocument must be matched here.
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
    // empty_ is saved before the insertion point is added, so its task list is written as one
    // empty tag.
    empty_ = document_->SaveToBytes();
    // The document written with a point in its task list gives the bytes
    // before the tasks and after them, exactly as the whole document has them.
    auto point = std::make_unique<TsdInsertionPoint>(document_.get());
    const TsdInsertionPoint* at = point.get();
    // The list takes ownership of the point; at is kept to read the offset and to find the node
    // again for deletion.
    tasks_->NodeAdd(std::move(point));
    const QByteArray bytes = document_->SaveToBytes();
    const qsizetype offset = qsizetype(at->Offset());
    start_ = bytes.first(offset);
    end_ = bytes.sliced(offset);
    // Removing the point empties the task list again, so each Add writes only its own task.
    tasks_->NodeDelete(tasks_->NodeIndexOf(at));
}

TsdXmlWriter* TestDocumentWriter::Output()
{
    if (output_)
        return output_.get();
    QIODevice* device = device_;
    if (!device) {
        // With neither a device nor a file name there is no output, and Add and End then write
        // nothing.
        if (fileName_.isEmpty())
            return nullptr;
        // The output file is created only on first use, after a task is filled or at End.
        file_ = std::make_unique<OutputFile>(fileName_);
        device = &file_->Device();
    }
    output_ = std::make_unique<TsdXmlWriter>(*device);
    return output_.get();
}

void TestDocumentWriter::Add(Question question)
{
    TsdNodeArena arena(*document_);
    TsdElement* task = NodeNewUnicode(tasks_, u"Task");
    // The Task element is made even for a question that is refused, and it is deleted below either
    // way.
    if (FillTaskElement(question, task, findings_)) {
        ++taskCount_;
        // Filled first: a picture that cannot be read is told before the file's failures.
        if (TsdXmlWriter* output = Output()) {
            // taskCount_ was just incremented, so 1 means this is the first task and the start
            // bytes have not been written yet.
            if (taskCount_ == 1)
                output->Write(start_);
            task->WriteStream(*output);
        }
    }
    // Deleting the task keeps the in-memory list empty, so the document does not grow with the
    // number of questions.
    task->Delete();
}

void TestDocumentWriter::End()
{
    TsdXmlWriter* output = Output();
    if (!output)
        return;
    // With no tasks, start_ was never written, so empty_ is the whole document; otherwise end_
    // closes what start_ opened.
    output->Write(taskCount_ > 0 ? end_ : empty_);
    output->Flush();
    // Commit comes after Flush, so an earlier file is replaced only once everything has been
    // written.
    if (file_)
        file_->Commit();
}

}  // namespace quizmelt
