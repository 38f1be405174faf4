#include "EditorText.h"

#include "LineChanges.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace quizmelt {

QString EditorSourceText(const QPlainTextEdit& editor)
{
    return SourceTextOfDocument(editor.document()->toRawText());
}

QString SourceTextOfDocument(QString documentText)
{
    // One pass: QString::replace moves the rest of a long text again for
    // every batch of line breaks that it lengthens.
    const QStringView text = documentText;
    QString source;
    source.reserve(text.size() + text.count(QChar::ParagraphSeparator));
    qsizetype lineStart = 0;
    for (qsizetype end; (end = text.indexOf(QChar::ParagraphSeparator, lineStart)) >= 0;
         lineStart = end + 1) {
        source += text.sliced(lineStart, end - lineStart);
        source += u"\r\n";
    }
    source += text.sliced(lineStart);
    return source;
}

void SetEditorText(QPlainTextEdit& editor, const QString& text)
{
    // A CR handed to the document would stay in it as a character of the line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    editor.setPlainText(lines);
}

namespace {

// Old lines, views into the document's raw text, and the new lines that
// replace some of them.
class LineEditor {
public:
    LineEditor(QTextDocument& document, const QString& raw, const QList<QStringView>& oldLines,
               const QList<QStringView>& newLines)
        : cursor_(&document), raw_(raw), oldLines_(oldLines), newLines_(newLines)
    {
    }

    // The document's lines meet with their line breaks. A run takes the break
    // before each of its lines, so that a run of no lines takes nothing; at
    // the top of the text it takes the breaks after its lines instead.
    void Replace(const TLineChange& change)
    {
        QString text;
        qsizetype start = 0;
        qsizetype end = 0;
        if (change.OldFirst > 0) {
            start = LineEnd(change.OldFirst - 1);
            end = change.OldEnd > change.OldFirst ? LineEnd(change.OldEnd - 1) : start;
            for (qsizetype line = change.NewFirst; line < change.NewEnd; ++line) {
                text += u'\n';
                text += newLines_[line];
            }
        } else if (change.NewFirst < change.NewEnd) {
            end = change.OldEnd > 0 ? LineEnd(change.OldEnd - 1) : 0;
            for (qsizetype line = change.NewFirst; line < change.NewEnd; ++line) {
                if (line > change.NewFirst)
                    text += u'\n';
                text += newLines_[line];
            }
            if (change.OldEnd == 0)
                text += u'\n';
        } else {
            end = LineStart(change.OldEnd);
        }
        cursor_.setPosition(int(start));
        cursor_.setPosition(int(end), QTextCursor::KeepAnchor);
        if (text.isEmpty())
            cursor_.removeSelectedText();
        else
            cursor_.insertText(text);
    }

    QTextCursor& Cursor() { return cursor_; }

private:
    qsizetype LineStart(qsizetype line) const { return oldLines_[line].data() - raw_.data(); }
    qsizetype LineEnd(qsizetype line) const { return LineStart(line) + oldLines_[line].size(); }

    QTextCursor cursor_;
    const QString& raw_;
    const QList<QStringView>& oldLines_;
    const QList<QStringView>& newLines_;
};

}  // namespace

void ShowNormalisedText(QPlainTextEdit& editor, const TNormalisedText& normalised)
{
    QTextDocument& document = *editor.document();
    const QString raw = document.toRawText();
    const QList<QStringView> oldLines = QStringView(raw).split(QChar::ParagraphSeparator);
    // Every normalised line ends with CR LF: the empty line after the last is
    // the one that the editor shows below the text.
    const QList<QStringView> newLines = QStringView(normalised.Text).split(u"\r\n");
    const QList<TLineChange> changes = NormalisingChanges(oldLines, newLines, normalised.LineOrigins);
    if (changes.isEmpty())
        return;
    LineEditor editing(document, raw, oldLines, newLines);
    editing.Cursor().beginEditBlock();
    // From the last run up, so that the positions of the runs above stay valid.
    for (auto change = changes.crbegin(); change != changes.crend(); ++change)
        editing.Replace(*change);
    editing.Cursor().endEditBlock();
}

}  // namespace quizmelt
