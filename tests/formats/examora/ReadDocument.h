#pragma once

// A test document read into questions and findings, for tests to compare.

#include "QuestionsText.h"

#include "ExamoraDocumentReader.h"

#include <QIODevice>

namespace quizmelt::test {

inline Imported ReadDocument(QIODevice& device)
{
    return ReadAll([&](QuestionSink& sink, QList<Finding>& findings) {
        ReadExamoraDocument(device, QString(), sink, findings);
    });
}

inline Imported ReadDocument(const QByteArray& document)
{
    Imported imported;
    imported.Tasks = ReadExamoraDocument(document, imported.Findings).Questions;
    return imported;
}

}  // namespace quizmelt::test
