#pragma once

#include "SourceNormalizer.h"

#include <QString>

class QPlainTextEdit;

namespace quizmelt {

// The editor's text exactly as the user typed or opened it, lines joined by
// CR LF: a no-break space stays one, unlike QPlainTextEdit::toPlainText().
QString EditorSourceText(const QPlainTextEdit& editor);

// The same made of the text that the editor's document holds, its lines kept
// apart with paragraph separators (QTextDocument::toRawText()): a copy of that
// is all that needs the window's thread.
QString SourceTextOfDocument(QString documentText);

// Replaces the editor's whole text in one step; text has CR LF, CR or LF line breaks.
void SetEditorText(QPlainTextEdit& editor, const QString& text);

// Turns the editor's text into the normalised form of it, editing only the
// lines that normalising changed, as one undo step: the caret and the view stay
// where they were, and a large text is not taken anew.
void ShowNormalisedText(QPlainTextEdit& editor, const TNormalisedText& normalised);

}  // namespace quizmelt
