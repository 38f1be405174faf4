#pragma once

#include "Finding.h"
#include "QuestionSink.h"
#include "XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class QIODevice;

namespace quizmelt {

// The test document's fixed header and its one group, titled, with an empty
// task list: Examora, Version, SaveDate, TestOptions, Groups, Group, Title, Tasks.
std::unique_ptr<TXmlDocument> BuildTestDocument(const QString& title);

// The task list of a document that BuildTestDocument made.
TsdElement* TaskListOf(const TXmlDocument& document);

// Writes questions as a test document: one Task element for each question
// that the document can hold, in order. A question without text or without
// answers is dropped. The document is saved under fileName at End, replacing
// an earlier file only then; with an empty fileName it is built and dropped,
// so that a failure the writing would meet (a picture that cannot be read)
// is thrown all the same. Throws Failure from Add (EmbedQuestionImage) and
// from End (SaveToFile).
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
    QString fileName_;
    QIODevice* device_ = nullptr;
    QList<Finding>& findings_;
    std::unique_ptr<TXmlDocument> document_;
    TsdElement* tasks_ = nullptr;
    qsizetype taskCount_ = 0;
};

}  // namespace quizmelt
