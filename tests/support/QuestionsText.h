#pragma once

// Questions and findings as compact text, so a table of cases can state what
// a reader must give.

#include "Finding.h"
#include "Question.h"
#include "QuestionSink.h"

#include <QString>
#include <QStringList>

namespace quizmelt::test {

// A line break inside a text shows as "⏎".
inline QString Shown(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("⏎"));
    return shown.replace(QStringLiteral("\n"), QStringLiteral("⏎"));
}

// One line per question: "LINE choice: question", "LINE order: question" or
// "LINE input: question", then one line per answer: "  + right", "  - wrong",
// "  3 item" (its place, "?" for none) or "  = accepted" ("  = {caption} accepted | other").
inline QString QuestionsText(const QList<Question>& questions)
{
    QStringList lines;
    for (const Question& question : questions) {
        const QString kind = question.Answers() == AnswerKind::Choice  ? QStringLiteral("choice")
                             : question.Answers() == AnswerKind::Input ? QStringLiteral("input")
                                                                      : QStringLiteral("order");
        lines.append(QStringLiteral("%1 %2: %3").arg(question.Line).arg(kind, Shown(question.Text)));
        for (const Choice& choice : question.Choices)
            lines.append(QStringLiteral("  %1 %2").arg(QChar(choice.Right ? u'+' : u'-')).arg(Shown(choice.Text)));
        for (const OrderItem& item : question.Items)
            lines.append(QStringLiteral("  %1 %2")
                             .arg(item.Place ? QString::number(*item.Place) : QStringLiteral("?"),
                                  Shown(item.Text)));
        for (const InputField& field : question.Fields) {
            QString line = QStringLiteral("  =");
            if (field.Caption)
                line += QStringLiteral(" {%1}").arg(Shown(*field.Caption));
            QStringList accepted;
            for (const QString& answer : field.Accepted)
                accepted.append(Shown(answer));
            lines.append(line + u' ' + accepted.join(QStringLiteral(" | ")));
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

// What a reader gave: its questions and findings.
struct Imported {
    QList<Question> Tasks;
    QList<Finding> Findings;
};

// Runs read(sink, findings) into a bank.
template <typename Read>
Imported ReadAll(Read read)
{
    Imported imported;
    BankSink bank;
    read(bank, imported.Findings);
    imported.Tasks = std::move(bank.Result().Questions);
    return imported;
}

}  // namespace quizmelt::test
