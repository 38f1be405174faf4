/*
 * Lets the editor show tool tips for marked lines. It maps a viewport point to a 1-based line and
 * finds the area a line covers. It then joins that line's finding messages and wraps them as
 * escaped HTML that does not wrap.
 */
#include "MarkToolTips.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

namespace quizmelt {

std::optional<qsizetype> EditorLineAt(const QPlainTextEdit& editor, QPoint point)
{
    const QTextCursor cursor = editor.cursorForPosition(point);
    // The nearest position may lie on a line above the point, the last one.
    const QRect line = editor.cursorRect(cursor);
    if (point.y() < line.top() || point.y() > line.bottom())
        return std::nullopt;
    // blockNumber counts from 0, so the 1 added matches the 1-based lines of the marks.
    return cursor.blockNumber() + 1;
}

QRect EditorLineRect(const QPlainTextEdit& editor, qsizetype line)
{
    const QTextBlock block = editor.document()->findBlockByNumber(int(line - 1));
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const int top = editor.cursorRect(QTextCursor(block)).top();
    const int bottom = editor.cursorRect(end).bottom();
    // From the top of the block's first character to the bottom of its end, so wrapped
    // continuation lines are included; the area spans the whole viewport width.
    return QRect(0, top, editor.viewport()->width(), bottom - top + 1);
}

QString MarkToolTip(const TTextMarks& marks, qsizetype line)
{
    const TLineMarks* lineMarks = marks.Find(line);
    if (!lineMarks)
        return QString();
    QStringList messages;
    for (const TFinding& finding : lineMarks->Findings)
        messages.append(finding.Message);
    return messages.join(u'\n');
}

QString ToolTipHtml(const QString& tip)
{
    // Escaping comes before the line breaks become <br>, so a "<" in a message is not read as a
    // tag.
    const QString lines = tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + lines + QStringLiteral("</p>");
}

}  // namespace quizmelt
