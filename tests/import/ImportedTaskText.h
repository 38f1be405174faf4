#pragma once

// Imported questions and findings as compact text, so a table of cases can
// state what an importer must give.

#include "Diagnostics.h"
#include "ImportedTask.h"

#include <QString>
#include <QStringList>

namespace quizmelt::test {

// A CR LF inside a text shows as "⏎"; a lone CR or LF would show as itself.
inline QString Shown(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("⏎"));
}

// One line per task: "LINE choice: question" or "LINE input: question", then
// one line per answer: "  + right", "  - wrong" or "  = expected".
inline QString TasksText(const QList<ImportedTask>& tasks)
{
    QStringList lines;
    for (const ImportedTask& task : tasks) {
        const bool choice = task.Kind == TaskKind::Choice;
        const QString kind = choice ? QStringLiteral("choice")
                                    : task.Kind == TaskKind::Input ? QStringLiteral("input")
                                                                   : QStringLiteral("order");
        lines.append(QStringLiteral("%1 %2: %3").arg(task.Line).arg(kind, Shown(task.Question)));
        for (const ImportedAnswer& answer : task.Answers) {
            const QChar sign = !choice ? u'=' : answer.Correct ? u'+' : u'-';
            lines.append(QStringLiteral("  %1 %2").arg(QString(sign), Shown(answer.Text)));
        }
    }
    return lines.join(u'\n');
}

// One line per finding: "LINE: error: message" or "LINE: warning: message".
inline QString FindingsText(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& finding : findings)
        lines.append(QStringLiteral("%1: %2: %3")
                         .arg(finding.Line)
                         .arg(SeverityName(finding.Level), finding.Message));
    return lines.join(u'\n');
}

}  // namespace quizmelt::test
