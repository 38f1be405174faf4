#include "EditorMarks.h"

#include "EditorText.h"
#include "MarkFormats.h"
#include "MarkToolTips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>

namespace quizmelt {

namespace {

// Long enough to let a word be typed, short enough to follow the typing.
constexpr int kDelayMs = 300;

}  // namespace

EditorMarks::EditorMarks(QPlainTextEdit* editor, std::function<QString()> folder)
    : QObject(editor), editor_(editor), folder_(std::move(folder))
{
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &EditorMarks::MakeMarks);
    connect(&maker_, &QFutureWatcher<TTextMarks>::finished, this, &EditorMarks::TakeMarks);
    connect(editor_->document(), &QTextDocument::contentsChange, this, &EditorMarks::TextChanged);
    connect(editor_, &QPlainTextEdit::updateRequest, this, &EditorMarks::ShowOnLinesInView);
    editor_->viewport()->installEventFilter(this);
    TextChanged();
}

bool EditorMarks::IsCurrent() const
{
    return marksRevision_ == revision_;
}

void EditorMarks::TextChanged()
{
    ++revision_;
    delay_.start();
}

void EditorMarks::MakeMarks()
{
    if (maker_.isRunning())
        return;  // TakeMarks starts again for the newer text
    makingRevision_ = revision_;
    maker_.setFuture(QtConcurrent::run(
        [text = editor_->document()->toRawText(), folder = folder_()]() mutable {
            return MarkTaskText(SourceTextOfDocument(std::move(text)), folder);
        }));
}

void EditorMarks::TakeMarks()
{
    if (makingRevision_ != revision_) {
        if (!delay_.isActive())
            MakeMarks();
        return;
    }
    marks_ = maker_.future().takeResult();
    marksRevision_ = makingRevision_;
    shown_.clear();
    ShowOnLinesInView();
}

void EditorMarks::ShowOnLinesInView()
{
    if (!IsCurrent() || showing_)
        return;
    showing_ = true;
    const QTextBlock last = editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).block();
    for (QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block();
         block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        if (!shown_.contains(block.blockNumber()))
            ShowOnLine(block);
    }
    showing_ = false;
}

void EditorMarks::ShowOnLine(const QTextBlock& block)
{
    shown_.insert(block.blockNumber());
    const TLineMarks* marks = marks_.Find(block.blockNumber() + 1);
    const QList<QTextLayout::FormatRange> formats =
        marks ? MarkFormats(*marks, block.text()) : QList<QTextLayout::FormatRange>();
    QTextLayout* layout = block.layout();
    if (layout->formats() == formats)
        return;
    // Formats of the layout are for display only: the text and its undo steps do not see them.
    layout->setFormats(formats);
    editor_->document()->markContentsDirty(block.position(), block.length());
}

bool EditorMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_->viewport() && event->type() == QEvent::ToolTip) {
        ShowToolTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EditorMarks::ShowToolTip(QHelpEvent* event)
{
    const std::optional<qsizetype> line = EditorLineAt(*editor_, event->pos());
    const QString tip = IsCurrent() && line ? MarkToolTip(marks_, *line) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    // The tip goes when the pointer leaves the line.
    QToolTip::showText(event->globalPos(), ToolTipHtml(tip),
                       editor_->viewport(), EditorLineRect(*editor_, *line));
}

}  // namespace quizmelt
