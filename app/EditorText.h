#pragma once

#include "Engine.h"

#include <QList>
#include <QString>
#include <QStringView>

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

// Turns the editor's text into the normalized form of it, editing only the
// lines that normalizing changed, as one undo step: the caret and the view stay
// where they were, and a large text is not taken anew.
void ShowNormalizedText(QPlainTextEdit& editor, const NormalizedTaskText& normalized);

// A run of lines in which two texts differ: the old text's lines
// [OldFirst, OldEnd) stand where the new text has its lines [NewFirst, NewEnd).
struct LineChange {
    qsizetype OldFirst = 0;
    qsizetype OldEnd = 0;
    qsizetype NewFirst = 0;
    qsizetype NewEnd = 0;
};

// The runs of lines in which a normalized text differs from the source text
// that it was made of, from the first line on. origins holds, for each new
// line, the 1-based number of the old line that it came from, as the
// normalizer counts them; a line whose origin does not hold the same text
// simply falls into a run, so the runs are right for any two texts.
QList<LineChange> NormalizingChanges(const QList<QStringView>& oldLines,
                                      const QList<QStringView>& newLines,
                                      const QList<qsizetype>& origins);

}  // namespace quizmelt
