// Draws the window as it first appears into the PNG file named by the argument.
#include "MainWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quizmelt_window_screenshot FILE.png\n");
        return 2;
    }
    quizmelt::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QPixmap picture = form.grab();
    if (picture.size() != form.size() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "quizmelt_window_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
