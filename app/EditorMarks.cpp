/*
 * Marks task text in a plain text editor through display-only layout formats, computed off the
 * window's thread. Each text change bumps a revision and restarts a single-shot timer. When the
 * timer fires, a copy of the raw text and the folder goes to a background task, and the finished
 * marks are kept only if no change came in the meantime. Keeping new marks clears the set of shown
 * blocks, and each view update then formats only the visible blocks not yet in that set. Tool tips
 * on the viewport are answered from the same marks while they are current.
 */
#include "EditorMarks.h"

#include "EditorText.h"
#include "Engine.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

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
    connect(&maker_, &QFutureWatcher<TextMarks>::finished, this, &EditorMarks::TakeMarks);
    connect(editor_->document(), &QTextDocument::contentsChange, this, &EditorMarks::TextChanged);
    connect(editor_, &QPlainTextEdit::updateRequest, this, &EditorMarks::ShowOnLinesInView);
    editor_->viewport()->installEventFilter(this);
    // Starts the first marks; the revision becomes 1 here, so IsCurrent stays false until those
    // marks arrive.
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
    // The text and the folder are read here, on the window's thread, and only copies reach the
    // task.
    maker_.setFuture(QtConcurrent::run(
        [text = editor_->document()->toRawText(), folder = folder_()]() mutable {
            return MarkTaskText(SourceTextOfDocument(std::move(text)), folder);
        }));
}

void EditorMarks::TakeMarks()
{
    // A change came while the task ran, so its result is dropped; a pending timer will call
    // MakeMarks itself, otherwise the task starts again now.
    if (makingRevision_ != revision_) {
        if (!delay_.isActive())
            MakeMarks();
        return;
    }
    marks_ = maker_.future().takeResult();
    marksRevision_ = makingRevision_;
    // New marks can differ on any line, so every block must be shown again as it comes into view.
    shown_.clear();
    ShowOnLinesInView();
}

void EditorMarks::ShowOnLinesInView()
{
    if (!IsCurrent() || showing_)
        return;
    // setFormats and markContentsDirty below request view updates, which would reenter this method
    // through updateRequest.
    showing_ = true;
    // The blocks at the viewport's top-left and bottom-left corners bound the lines in view.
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
    // Marks count lines from 1, blocks from 0.
    const LineMarks* marks = marks_.Find(block.blockNumber() + 1);
    const QList<QTextLayout::FormatRange> formats =
        marks ? MarkFormats(*marks, block.text()) : QList<QTextLayout::FormatRange>();
    QTextLayout* layout = block.layout();
    // Equal formats skip the relayout that markContentsDirty would cost.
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
        // Every tool tip event on the viewport is taken, also when no tip is shown.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EditorMarks::ShowToolTip(QHelpEvent* event)
{
    const std::optional<qsizetype> line = EditorLineAt(*editor_, event->pos());
    const QString tip = IsCurrent() && line ? MarkToolTip(marks_, *line) : QString();
    // A line without findings hides any tip left over from another line.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    // The tip goes when the pointer leaves the line.
    QToolTip::showText(event->globalPos(), ToolTipHtml(tip),
                       editor_->viewport(), EditorLineRect(*editor_, *line));
}

QColor SignColour(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Choice: return QColor(0x1a, 0x5f, 0xb4);  // blue
    case AnswerKind::Order: return QColor(0xa8, 0x4b, 0x00);   // brown-orange
    case AnswerKind::Input: return QColor(0x1e, 0x7a, 0x34);   // green
    }
    // Reached only by a value outside the listed kinds, and gives an invalid colour.
    return QColor();
}

QColor ProblemColour()
{
    return QColor(0xe0, 0x1b, 0x24);
}

QColor WarningColour()
{
    return QColor(0xc6, 0x8a, 0x00);  // amber, dark enough for a thin line
}

namespace {

enum class Underline { None, ImageFound, Warning, Problem };

// A warning that has no underline of its own from the conversion's marks gets
// one: shown only as a tool tip, it stayed out of sight until the pointer
// rested on its line.
Underline UnderlineOf(const LineMarks& marks)
{
    // A problem outranks any finding, and a finding outranks a found image: a found-image line
    // that has findings gets the warning wave.
    if (marks.Underline == LineUnderline::Problem)
        return Underline::Problem;
    if (!marks.Findings.isEmpty())
        return Underline::Warning;
    return marks.Underline == LineUnderline::ImageFound ? Underline::ImageFound : Underline::None;
}

QTextLayout::FormatRange UnderlineRange(Underline underline, QStringView lineText)
{
    const QStringView text = WithoutBlanksAtEnds(lineText);
    QTextLayout::FormatRange range;
    // The trimmed view points into lineText, so the difference of their data pointers is its
    // offset in the line.
    range.start = int(text.data() - lineText.data());
    range.length = int(text.size());
    if (underline == Underline::ImageFound) {
        range.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    } else {
        range.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        range.format.setUnderlineColor(underline == Underline::Problem ? ProblemColour() : WarningColour());
    }
    return range;
}

}  // namespace

QList<QTextLayout::FormatRange> MarkFormats(const LineMarks& marks, QStringView lineText)
{
    QList<QTextLayout::FormatRange> formats;
    // A sign that starts at or past the line's end is left out, and one that runs past the end is
    // cut: Start 5 with Length 10 on an 8-character line gives length 3.
    if (marks.Sign && marks.Sign->Start < lineText.size()) {
        QTextLayout::FormatRange sign;
        sign.start = int(marks.Sign->Start);
        sign.length = int(std::min(marks.Sign->Length, lineText.size() - marks.Sign->Start));
        sign.format.setForeground(SignColour(marks.Sign->Kind));
        formats.append(sign);
    }
    const Underline underline = UnderlineOf(marks);
    if (underline != Underline::None && !IsBlankTaskText(lineText))
        formats.append(UnderlineRange(underline, lineText));
    return formats;
}

std::optional<qsizetype> EditorLineAt(const QPlainTextEdit& editor, QPoint point)
{
    const QTextCursor cursor = editor.cursorForPosition(point);
    // The nearest position may lie on a line above the point, the last one.
    const QRect line = editor.cursorRect(cursor);
    // cursorForPosition gives the nearest position, so a point below the last line would otherwise
    // report that line.
    if (point.y() < line.top() || point.y() > line.bottom())
        return std::nullopt;
    return cursor.blockNumber() + 1;
}

QRect EditorLineRect(const QPlainTextEdit& editor, qsizetype line)
{
    const QTextBlock block = editor.document()->findBlockByNumber(int(line - 1));
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const int top = editor.cursorRect(QTextCursor(block)).top();
    const int bottom = editor.cursorRect(end).bottom();
    // The rect spans from the block's first to its last visual line across the full viewport
    // width; QRect's bottom is inclusive, hence the +1.
    return QRect(0, top, editor.viewport()->width(), bottom - top + 1);
}

QString MarkToolTip(const TextMarks& marks, qsizetype line)
{
    const LineMarks* lineMarks = marks.Find(line);
    if (!lineMarks)
        return QString();
    QStringList messages;
    for (const Finding& finding : lineMarks->Findings)
        messages.append(finding.Message);
    return messages.join(u'\n');
}

QString ToolTipHtml(const QString& tip)
{
    // Escaping comes first so that the inserted <br> tags are not escaped as well.
    const QString lines = tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + lines + QStringLiteral("</p>");
}

}  // namespace quizmelt
