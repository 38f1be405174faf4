#pragma once

#include "TaskTextMarks.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class QHelpEvent;
class QPlainTextEdit;
class QTextBlock;

namespace quizmelt {

// Marks the task text in an editor as the conversion will read it: answer
// signs coloured by kind, image lines and the first lines of skipped blocks
// underlined, findings as tool tips. The marks are made in the background a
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
    const TTextMarks& Marks() const { return marks_; }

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
    QFutureWatcher<TTextMarks> maker_;
    TTextMarks marks_;
    // Counts the changes of the text, so that marks of an older text are known.
    quint64 revision_ = 0;
    quint64 marksRevision_ = 0;
    quint64 makingRevision_ = 0;
    // Showing lays lines out again, which asks for an update of the view in turn.
    bool showing_ = false;
    // Blocks that show the current marks.
    QSet<int> shown_;
};

}  // namespace quizmelt
