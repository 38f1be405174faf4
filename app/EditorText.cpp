#include "EditorText.h"

#include "Engine.h"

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
    return ReplaceAllExact(documentText, u"\u2029", u"\r\n");
}

void SetEditorText(QPlainTextEdit& editor, const QString& text)
{
    // The document ends a line at CR LF, at a lone CR and at a lone LF alike.
    editor.setPlainText(text);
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

    // From the last run up, so that the positions of the runs above stay
    // valid; all in one undo step.
    void ReplaceAll(const QList<LineChange>& changes)
    {
        cursor_.beginEditBlock();
        for (auto change = changes.crbegin(); change != changes.crend(); ++change)
            Replace(*change);
        cursor_.endEditBlock();
    }

private:
    // A run's old and new lines are paired from its top, and a paired line
    // changes only its text: making and removing line breaks is what costs the
    // document most. The old lines left over go, each with the line break
    // before it; the new lines left over come after the paired ones, each
    // after a line break of its own (at the top of the text: before one).
    void Replace(const LineChange& change)
    {
        const qsizetype paired =
            std::min(change.OldEnd - change.OldFirst, change.NewEnd - change.NewFirst);
        const qsizetype oldLeft = change.OldFirst + paired;
        const qsizetype newLeft = change.NewFirst + paired;
        if (oldLeft < change.OldEnd)
            RemoveLines(oldLeft, change.OldEnd);
        else if (newLeft < change.NewEnd)
            InsertLines(oldLeft, newLeft, change.NewEnd);
        // From the last pair up, so that the positions of those above stay valid.
        for (qsizetype pair = paired - 1; pair >= 0; --pair) {
            const qsizetype oldLine = change.OldFirst + pair;
            const QStringView newLine = newLines_[change.NewFirst + pair];
            if (oldLines_[oldLine] != newLine)
                Edit(LineStart(oldLine), LineEnd(oldLine), newLine.toString());
        }
    }

    // Old lines [first, end); a text of new lines remains below them.
    void RemoveLines(qsizetype first, qsizetype end)
    {
        if (first > 0)
            Edit(LineEnd(first - 1), LineEnd(end - 1), QString());
        else
            Edit(0, LineStart(end), QString());
    }

    // New lines [first, end), put before the old line before.
    void InsertLines(qsizetype before, qsizetype first, qsizetype end)
    {
        QString text;
        for (qsizetype line = first; line < end; ++line) {
            if (before > 0)
                text += u'\n';
            text += newLines_[line];
            if (before == 0)
                text += u'\n';
        }
        const qsizetype position = before > 0 ? LineEnd(before - 1) : 0;
        Edit(position, position, text);
    }

    void Edit(qsizetype start, qsizetype end, const QString& text)
    {
        cursor_.setPosition(int(start));
        cursor_.setPosition(int(end), QTextCursor::KeepAnchor);
        if (text.isEmpty())
            cursor_.removeSelectedText();
        else
            cursor_.insertText(text);
    }

    qsizetype LineStart(qsizetype line) const { return oldLines_[line].data() - raw_.data(); }
    qsizetype LineEnd(qsizetype line) const { return LineStart(line) + oldLines_[line].size(); }

    QTextCursor cursor_;
    const QString& raw_;
    const QList<QStringView>& oldLines_;
    const QList<QStringView>& newLines_;
};

}  // namespace

void ShowNormalizedText(QPlainTextEdit& editor, const NormalizedTaskText& normalized)
{
    QTextDocument& document = *editor.document();
    const QString raw = document.toRawText();
    const QList<QStringView> oldLines = QStringView(raw).split(QChar::ParagraphSeparator);
    // Every normalized line ends with CR LF: the empty line after the last is
    // the one that the editor shows below the text.
    const QList<QStringView> newLines = QStringView(normalized.Text).split(u"\r\n");
    const QList<LineChange> changes = NormalizingChanges(oldLines, newLines, normalized.LineOrigins);
    if (!changes.isEmpty())
        LineEditor(document, raw, oldLines, newLines).ReplaceAll(changes);
}

namespace {

// Leaves out the equal lines at both ends of a run.
void TrimEqualLines(LineChange& change, const QList<QStringView>& oldLines,
                    const QList<QStringView>& newLines)
{
    while (change.OldFirst < change.OldEnd && change.NewFirst < change.NewEnd
           && oldLines[change.OldFirst] == newLines[change.NewFirst]) {
        ++change.OldFirst;
        ++change.NewFirst;
    }
    while (change.OldFirst < change.OldEnd && change.NewFirst < change.NewEnd
           && oldLines[change.OldEnd - 1] == newLines[change.NewEnd - 1]) {
        --change.OldEnd;
        --change.NewEnd;
    }
}

}  // namespace

QList<LineChange> NormalizingChanges(const QList<QStringView>& oldLines,
                                      const QList<QStringView>& newLines,
                                      const QList<qsizetype>& origins)
{
    QList<LineChange> changes;
    // The first old and new lines not yet known to be equal or in a run.
    qsizetype oldNext = 0;
    qsizetype newNext = 0;
    const auto settleRunBefore = [&](qsizetype oldLine, qsizetype newLine) {
        LineChange change{oldNext, oldLine, newNext, newLine};
        TrimEqualLines(change, oldLines, newLines);
        if (change.OldFirst < change.OldEnd || change.NewFirst < change.NewEnd)
            changes.append(change);
    };
    const qsizetype traced = qMin(origins.size(), newLines.size());
    for (qsizetype newLine = 0; newLine < traced; ++newLine) {
        const qsizetype oldLine = origins[newLine] - 1;
        if (oldLine < oldNext || oldLine >= oldLines.size()
            || oldLines[oldLine] != newLines[newLine])
            continue;
        settleRunBefore(oldLine, newLine);
        oldNext = oldLine + 1;
        newNext = newLine + 1;
    }
    settleRunBefore(oldLines.size(), newLines.size());
    return changes;
}

}  // namespace quizmelt
