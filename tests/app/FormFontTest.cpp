#include "FormLook.h"
#include "WindowTestFiles.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// How much ink the text takes in the font: the summed darkness of its pixels.
qint64 Ink(const QFont& font, const QString& text)
{
    QImage picture(QFontMetrics(font).boundingRect(text).size() + QSize(8, 8), QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            ink += 255 - row[x];
    }
    return ink;
}

}  // namespace

// The functions run in this order: the fallback only exists until Tahoma has
// been taken into the program's fonts.
class FormFontTest : public QObject {
    Q_OBJECT

private slots:
    void systemSansWhenThereIsNoTahoma_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // null: no file at all
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("a file that is no font") << QByteArray("not a font");
    }

    void systemSansWhenThereIsNoTahoma()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Tahoma")),
                 "the test's font configuration should hide the system's Tahoma");
        const TestFolder folder;
        const QString file = bytes.isNull() ? folder.Path(QStringLiteral("tahoma.ttf"))
                                            : folder.Write(QStringLiteral("tahoma.ttf"), bytes);
        const QFont font = FormFont(file);
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        QCOMPARE(font.pointSize(), 8);
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    }

    void tahomaFromWineWhenTheSystemHasNone()
    {
        const QFont font = FormFont();
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pointSize(), 8);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        // Eight points on a screen of 96 dots per inch: characters 11 pixels high.
        QCOMPARE(QFontInfo(font).pixelSize(), 11);
    }

    // The link's host is drawn in bold Tahoma, which must look bold.
    void boldTahomaIsDrawnHeavier()
    {
        const QFont regular = FormFont();
        QFont bold = regular;
        bold.setBold(true);
        const QString text = QStringLiteral("example.org");
        const qint64 regularInk = Ink(regular, text);
        const qint64 boldInk = Ink(bold, text);
        QVERIFY2(boldInk * 4 > regularInk * 5,
                 qPrintable(QStringLiteral("%1 against %2").arg(boldInk).arg(regularInk)));
    }
};

QTEST_MAIN(FormFontTest)
#include "FormFontTest.moc"
