/*
 * Checks LinkLabel, which shows a URL's scheme as plain text and its host as a link. The link's
 * colour follows the mouse: navy at rest, purple when hovered, red while pressed. The cursor
 * becomes a pointing hand over the link. Pixels of a grabbed image confirm the colours are really
 * drawn. LinkClick is raised only when both the press and the release fall on the link. Each test
 * gets a fresh, shown 200×16 label from init.
 */
#include "LinkLabel.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace quizmelt;

namespace {

// Resting colour. The plain scheme part is also expected to be drawn in it.
const QColor kNavy(0x00, 0x00, 0x80);
// Colour of a hovered link.
const QColor kPurple(0x80, 0x00, 0x80);
// Colour of a link while the left button is held on it.
const QColor kRed(0xFF, 0x00, 0x00);

// How many pixels inside rect are drawn in color, blended with the background by antialiasing.
int PixelsOf(const QImage& image, const QRect& rect, const QColor& color)
{
    // The bottom-right pixel is taken as the background, which assumes no text is drawn there.
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    const double dr = color.red() - background.red();
    const double dg = color.green() - background.green();
    const double db = color.blue() - background.blue();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            const double pr = p.red() - background.red();
            const double pg = p.green() - background.green();
            const double pb = p.blue() - background.blue();
            // How far along the line from the background to color the pixel lies, and how far off it.
            const double along = (pr * dr + pg * dg + pb * db) / (dr * dr + dg * dg + db * db);
            const double offR = pr - along * dr;
            const double offG = pg - along * dg;
            const double offB = pb - along * db;
            // A pixel counts when it is more than halfway towards the colour and less than 20
            // units (squared 400) off the line between background and colour. Antialiased edges of
            // other colours are then not counted.
            if (along > 0.5 && offR * offR + offG * offG + offB * offB < 400)
                ++count;
        }
    }
    return count;
}

}  // namespace

class LinkLabelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LinkLabel> label_;

    // Two pixels in from the left, at mid-height, which is expected to fall on the scheme.
    QPoint OnPlainPart() const { return QPoint(2, label_->height() / 2); }
    QPoint OnLink() const { return label_->LinkRect().center(); }
    // Three pixels right of the link, on the label but off the link.
    QPoint BeyondLink() const { return QPoint(label_->LinkRect().right() + 3, label_->height() / 2); }

private slots:
    void init()
    {
        label_ = std::make_unique<LinkLabel>(QUrl(QStringLiteral("https://example.org")));
        // A fixed size keeps the link rectangle and the probe points the same in every test.
        label_->setFixedSize(200, 16);
        label_->show();
        // Mouse events and grab need the window to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(label_.get()));
    }
    void cleanup() { label_.reset(); }

    void showsTheSchemeAsTextAndTheHostAsLink()
    {
        QCOMPARE(label_->PlainPart(), QStringLiteral("https://"));
        QCOMPARE(label_->LinkPart(), QStringLiteral("example.org"));
        // The link starts after the scheme and ends inside the widget, so all three probe points
        // lie on the label.
        QVERIFY(label_->LinkRect().left() > 0);
        QVERIFY(label_->LinkRect().right() < label_->width());
    }

    void linkFollowsTheMouse()
    {
        QTest::mouseMove(label_.get(), OnPlainPart());
        QCOMPARE(label_->LinkColor(), kNavy);
        QVERIFY(label_->cursor().shape() != Qt::PointingHandCursor);

        QTest::mouseMove(label_.get(), OnLink());
        QCOMPARE(label_->LinkColor(), kPurple);
        QCOMPARE(label_->cursor().shape(), Qt::PointingHandCursor);

        QTest::mousePress(label_.get(), Qt::LeftButton, {}, OnLink());
        QCOMPARE(label_->LinkColor(), kRed);
        QTest::mouseRelease(label_.get(), Qt::LeftButton, {}, OnLink());
        // After the release the pointer is still over the link, so the colour goes back to hover,
        // not to rest.
        QCOMPARE(label_->LinkColor(), kPurple);

        QTest::mouseMove(label_.get(), BeyondLink());
        QCOMPARE(label_->LinkColor(), kNavy);
        QVERIFY(label_->cursor().shape() != Qt::PointingHandCursor);
    }

    void linkIsDrawnInItsColour()
    {
        const QImage resting = label_->grab().toImage();
        QVERIFY(PixelsOf(resting, label_->LinkRect(), kNavy) > 0);
        QCOMPARE(PixelsOf(resting, label_->LinkRect(), kPurple), 0);
        // The strip left of the link holds the scheme. It must stay navy even while the link is
        // hovered.
        const QRect plain(0, 0, label_->LinkRect().left(), label_->height());
        QVERIFY(PixelsOf(resting, plain, kNavy) > 0);

        QTest::mouseMove(label_.get(), OnLink());
        const QImage hovered = label_->grab().toImage();
        QVERIFY(PixelsOf(hovered, label_->LinkRect(), kPurple) > 0);
        QVERIFY(PixelsOf(hovered, plain, kNavy) > 0);
    }

    void releaseOverTheLinkRaisesTheLinkEvent_data()
    {
        QTest::addColumn<QString>("pressAt");
        QTest::addColumn<QString>("releaseAt");
        QTest::addColumn<int>("events");
        // Only a press and a release both on the link count. Dragging onto or off the link raises
        // nothing.
        QTest::newRow("on the link") << "link" << "link" << 1;
        QTest::newRow("dragged off the link") << "link" << "beyond" << 0;
        QTest::newRow("on the scheme") << "plain" << "plain" << 0;
        QTest::newRow("dragged onto the link") << "plain" << "link" << 0;
    }

    void releaseOverTheLinkRaisesTheLinkEvent()
    {
        QFETCH(QString, pressAt);
        QFETCH(QString, releaseAt);
        QFETCH(int, events);
        const auto at = [this](const QString& where) {
            return where == u"link" ? OnLink() : where == u"plain" ? OnPlainPart() : BeyondLink();
        };
        QSignalSpy spy(label_.get(), &LinkLabel::LinkClick);
        QTest::mousePress(label_.get(), Qt::LeftButton, {}, at(pressAt));
        // The move comes before the release so the label sees where the pointer went, as a real
        // drag would.
        QTest::mouseMove(label_.get(), at(releaseAt));
        QTest::mouseRelease(label_.get(), Qt::LeftButton, {}, at(releaseAt));
        QCOMPARE(spy.count(), events);
        if (events > 0) {
            // Argument 1 carries the shown host text and argument 2 the full URL. Argument 0 is
            // not checked.
            QCOMPARE(spy.first().at(1).toString(), QStringLiteral("example.org"));
            QCOMPARE(spy.first().at(2).toString(), QStringLiteral("https://example.org"));
        }
    }
};

QTEST_MAIN(LinkLabelTest)
#include "LinkLabelTest.moc"
