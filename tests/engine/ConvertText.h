#pragma once

// Task text converted as the window's Save converts it, through the engine.

#include "Engine.h"

#include <QList>
#include <QString>

namespace quizmelt::test {

struct TaskTextTarget {
    QString FileName;      // the test document's path
    QString Dir;           // where image names are looked up
    QString TaskFileName;  // the task file the text came from; empty when typed
};

inline Conversion ConvertSourceText(const QString& text, const TaskTextTarget& target,
                                    QList<Finding>* findings = nullptr)
{
    const NormalizedTaskText normalized = NormalizeTaskText(text);
    QuestionSource source;
    source.Path = target.TaskFileName;
    source.Text = &normalized;
    source.Folder = target.Dir;
    Conversion conversion = Convert(source, {target.FileName, Format::Examora}, findings != nullptr);
    if (findings)
        *findings = conversion.Findings;
    return conversion;
}

}  // namespace quizmelt::test
