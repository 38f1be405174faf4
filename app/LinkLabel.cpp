/*
 * Draws an address as plain scheme text followed by a bold link, and reacts to the mouse only over
 * the link's rectangle. Hover and press flags choose the colour and the cursor. A click counts
 * only when a left press began on the link and the release also lands on it.
 */
#include "LinkLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace quizmelt {

namespace {

const QColor kTextColor(0x00, 0x00, 0x80);    // navy
const QColor kHoverColor(0x80, 0x00, 0x80);   // purple
const QColor kPressedColor(0xFF, 0x00, 0x00); // red

}  // namespace

LinkLabel::LinkLabel(const QUrl& address, QWidget* parent)
    : QWidget(parent), address_(address)
{
    const QString text = address.toString();
    const qsizetype afterScheme = text.indexOf(QStringLiteral("://"));
    const qsizetype split = afterScheme < 0 ? 0 : afterScheme + 3;
    plainPart_ = text.left(split);
    linkPart_ = text.mid(split);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

QFont LinkLabel::LinkFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QRect LinkLabel::LinkRect() const
{
    // The link starts where the plain part ends in the regular font. Its width is measured in the
    // bold font it is drawn in.
    const int left = fontMetrics().horizontalAdvance(plainPart_);
    const int width = QFontMetrics(LinkFont()).horizontalAdvance(linkPart_);
    return QRect(left, 0, width, height());
}

QColor LinkLabel::LinkColor() const
{
    // The link is red only while the button is held and the mouse is still over it. Moving off the
    // link shows the text colour.
    if (pressed_ && hovered_)
        return kPressedColor;
    return hovered_ ? kHoverColor : kTextColor;
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect plainRect(0, 0, LinkRect().left(), height());
    painter.setPen(kTextColor);
    painter.drawText(plainRect, Qt::AlignLeft | Qt::AlignVCenter, plainPart_);
    painter.setFont(LinkFont());
    painter.setPen(LinkColor());
    painter.drawText(LinkRect(), Qt::AlignLeft | Qt::AlignVCenter, linkPart_);
}

void LinkLabel::SetHovered(bool hovered)
{
    // Every mouse move calls this, so the cursor is changed and the label repainted only on a real
    // change.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    if (hovered)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    SetHovered(LinkRect().contains(event->position().toPoint()));
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    SetHovered(LinkRect().contains(event->position().toPoint()));
    if (event->button() == Qt::LeftButton && hovered_) {
        pressed_ = true;
        update();
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    // Hover is recomputed at the release point, so a release off the link emits nothing.
    SetHovered(LinkRect().contains(event->position().toPoint()));
    update();
    if (hovered_)
        emit LinkClick(0, linkPart_, address_.toString());
}

void LinkLabel::leaveEvent(QEvent*)
{
    SetHovered(false);
}

}  // namespace quizmelt
