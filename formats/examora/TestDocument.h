#pragma once

#include "Finding.h"
#include "QuestionSink.h"
#include "XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class QIODevice;

namespace quizmelt {

class OutputFile;
class TsdXmlWriter;

// The test document's fixed header and its one group, titled, with an empty
// task list: Examora, Version, SaveDate, TestOptions, Groups, Group, Title, Tasks.
std::unique_ptr<TXmlDocument> BuildTestDocument(const QString& title);

// The task list of a document that BuildTestDocument made.
TsdElement* TaskListOf(const TXmlDocument& document);

// Writes questions as a test document: one Task element for each question
// that the document can hold, in order. A question without text or without
// answers is dropped. The document is written as it goes: its start once the
// first task is settled (or at End), each Task element as it is filled, the
// closing tags at End. Under fileName it goes into a temporary file that
// replaces an earlier file only at End; with an empty fileName each task is
// built and dropped, so that a failure the writing would meet (a picture that
// cannot be read) is thrown all the same. Throws Failure from Add
// (EmbedQuestionImage, the output file or a write) and from End.
class TestDocumentWriter : public QuestionSink {
public:
    TestDocumentWriter(QString fileName, QList<Finding>& findings);
    // Writes into device instead, which is open for writing.
    TestDocumentWriter(QIODevice& device, QList<Finding>& findings);
    ~TestDocumentWriter() override;

    void Begin(const QString& title) override;
    void Add(Question question) override;
    void End() override;

    // The number of Task elements written so far.
    qsizetype TaskCount() const { return taskCount_; }

private:
    // The writer of the document's bytes, made with the start written on first
    // use; null when there is nowhere to write.
    TsdXmlWriter* Output();

    QString fileName_;
    QIODevice* device_ = nullptr;
    QList<Finding>& findings_;
    std::unique_ptr<TXmlDocument> document_;
    TsdElement* tasks_ = nullptr;
    QByteArray start_;  // the document up to the task list's opening tag
    QByteArray end_;    // its closing tags
    QByteArray empty_;  // the document without tasks, whose task list is one empty tag
    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<TsdXmlWriter> output_;
    qsizetype taskCount_ = 0;
};

}  // namespace quizmelt
