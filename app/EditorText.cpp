#include "EditorText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace quizmelt {

QString EditorSourceText(const QPlainTextEdit& editor)
{
    // The document keeps its lines apart with paragraph separators.
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

void SetEditorText(QPlainTextEdit& editor, const QString& text)
{
    // A CR handed to the document would stay in it as a character of the line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    editor.setPlainText(lines);
}

}  // namespace quizmelt
