#pragma once

#include "Engine.h"

#include <QColor>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <optional>

class QHelpEvent;
class QPlainTextEdit;
class QTextBlock;

namespace quizmelt {

// Marks the task text in an editor as the conversion will read it: answer
// signs coloured by kind, image lines, the first lines of skipped blocks and
// every line with a finding underlined, findings as tool tips. The marks are made in the background a
// moment after the text last changed, and shown on the lines in view only, so
// a long text neither waits for them nor is laid out anew. Display only: the
// text, its undo steps and its modified flag stay as they are.
class EditorMarks : public QObject {
    Q_OBJECT

public:
    // folder gives the folder in which image names are looked up.
    EditorMarks(QPlainTextEdit* editor, std::function<QString()> folder);

    // True when the marks shown are those of the editor's current text.
    bool IsCurrent() const;
    // The marks of the text as it was when they were made last.
    const TextMarks& Marks() const { return marks_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextChanged();
    void MakeMarks();
    void TakeMarks();
    void ShowOnLinesInView();
    void ShowOnLine(const QTextBlock& block);
    void ShowToolTip(QHelpEvent* event);

    QPlainTextEdit* editor_;
    std::function<QString()> folder_;
    QTimer delay_;
    QFutureWatcher<TextMarks> maker_;
    TextMarks marks_;
    // Counts the changes of the text, so that marks of an older text are known.
    quint64 revision_ = 0;
    quint64 marksRevision_ = 0;
    quint64 makingRevision_ = 0;
    // Showing lays lines out again, which asks for an update of the view in turn.
    bool showing_ = false;
    // Blocks that show the current marks.
    QSet<int> shown_;
};

// The colour in which answer signs of the kind are shown.
QColor SignColour(AnswerKind kind);

// The colour of the wavy underline under a missing image or a skipped block.
QColor ProblemColour();

// The colour of the wavy underline under a line with any other finding.
QColor WarningColour();

// The display formats that show the marks on a line with the given text: the
// sign coloured, and the line's text from its first to its last non-blank
// character underlined: single under an image line whose picture is found,
// wavy in the problem colour under a missing picture or a skipped task, wavy
// in the warning colour under a line with any other finding.
QList<QTextLayout::FormatRange> MarkFormats(const LineMarks& marks, QStringView lineText);

// The 1-based line of the editor's text shown at the point of its viewport;
// nothing below the last line.
std::optional<qsizetype> EditorLineAt(const QPlainTextEdit& editor, QPoint point);

// Where the 1-based line is shown in the editor's viewport, wrapped parts included.
QRect EditorLineRect(const QPlainTextEdit& editor, qsizetype line);

// The tool tip of a line: the messages of its findings, one a line; empty
// when it has none.
QString MarkToolTip(const TextMarks& marks, qsizetype line);

// The tool tip as rich text that keeps each message on one line: a word
// wrapped tip is narrow, and an image name could otherwise pass for markup.
QString ToolTipHtml(const QString& tip);

}  // namespace quizmelt
