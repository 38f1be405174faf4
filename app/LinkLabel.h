#pragma once

#include <QUrl>
#include <QWidget>

namespace quizmelt {

// A one-line label for a web address: the scheme as plain text, the rest as a
// bold link that follows the mouse (purple while hovered, red while held) and
// raises LinkClick when the mouse button is released over it.
class LinkLabel : public QWidget {
    Q_OBJECT

public:
    explicit LinkLabel(const QUrl& address, QWidget* parent = nullptr);

    const QUrl& Address() const { return address_; }
    // The part before the link ("https://") and the link itself ("example.org").
    const QString& PlainPart() const { return plainPart_; }
    const QString& LinkPart() const { return linkPart_; }
    // Where the link is drawn, in the label's coordinates.
    QRect LinkRect() const;
    // The colour the link is drawn in now.
    QColor LinkColor() const;

signals:
    // The one link of the label: its number, its text and its parameter (the address).
    void LinkClick(int LinkNumber, const QString& LinkText, const QString& LinkParam);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont LinkFont() const;
    void SetHovered(bool hovered);

    QUrl address_;
    QString plainPart_;
    QString linkPart_;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace quizmelt
