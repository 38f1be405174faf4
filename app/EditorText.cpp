#include "EditorText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace quizmelt {

QString EditorSourceText(const QPlainTextEdit& editor)
{
    return SourceTextOfDocument(editor.document()->toRawText());
}

QString SourceTextOfDocument(QString documentText)
{
    documentText.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return documentText;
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
