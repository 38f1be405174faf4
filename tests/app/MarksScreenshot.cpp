// Draws the window with a task text that shows the editor's marks, and the
// tool tip of a skipped task, into the PNG file named by the first argument.
// The second argument is the folder in which the pictures are looked up.
#include "EditorMarks.h"
#include "EditorText.h"
#include "MainWindow.h"
#include "Translation.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <cstdio>

namespace {

const QStringList kTasks = {
    "Какой месяц идет после марта?",
    "- январь",
    "+ апрель",
    "- июнь",
    "",
    "Укажите порядок следования месяцев:",
    "1. январь",
    "3. март",
    "2) февраль",
    "",
    "Какой месяц идет после июня?",
    "- май",
    "- август",
    "",
    "На портрете изображен Ерофей Лукич ...",
    "[Vedrov.jpg]",
    "= Ведров",
    "",
    "Сколько дней в неделе?",
    "[week.png]",
    "= 7",
    "",
    "Назовите столицу Италии.",
};
constexpr int kTipLine = 23;
constexpr QSize kPictureSize(618, 520);

// The tool tip window now shown, or null.
QWidget* ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quizmelt_marks_screenshot FILE.png FOLDER\n");
        return 2;
    }
    quizmelt::InstallTranslation(QLocale(QLocale::Russian));
    quizmelt::TForm1 form;
    form.resize(kPictureSize);
    form.Dir = QString::fromLocal8Bit(argv[2]);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    quizmelt::SetEditorText(*form.Memo1, kTasks.join(u'\n'));
    if (!QTest::qWaitFor([&form] { return form.Memo1Marks->IsCurrent(); }, 20000))
        return 1;

    QWidget* viewport = form.Memo1->viewport();
    const QTextBlock block = form.Memo1->document()->findBlockByNumber(kTipLine - 1);
    const QPoint point = form.Memo1->cursorRect(QTextCursor(block)).center() + QPoint(40, 0);
    QHelpEvent hover(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &hover);
    QTest::qWait(200);  // the tip fades in

    QPixmap picture = form.grab();
    if (QWidget* tip = ShownToolTip()) {
        QPainter painter(&picture);
        painter.drawPixmap(form.mapFromGlobal(tip->pos()), tip->grab());
    }
    if (picture.size() != form.size() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "quizmelt_marks_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
