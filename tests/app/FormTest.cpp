/*
 * Checks the main window TForm1 as a user meets it. This covers its title, size, page captions and
 * control texts, and the Tahoma font at eight points. It also covers where controls stand and how
 * they follow the edges when the window grows, and the read-only sample and description pages.
 * Further tests cover keyboard focus, the Ctrl+O and Ctrl+S shortcuts, the maker's link, and the
 * message box a Failure brings up. init makes a fresh window before each test and cleanup destroys
 * it, so no test sees another's state. Tests that need layout, focus or keys call ShowForm first;
 * the others work on the unshown window.
 */
#include "EditorText.h"
#include "Failure.h"
#include "FailureDisplay.h"
#include "FileDialog.h"
#include "LinkLabel.h"
#include "MainWindow.h"
#include "ModalSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using namespace quizmelt;
using namespace quizmelt::test;

class FormTest : public QObject {
    Q_OBJECT

private:
    // Owns the window under test. It is replaced in init and reset in cleanup around every test.
    std::unique_ptr<TForm1> form_;

    // Shows the window and waits until it is active, since key clicks, focus and laid-out geometry
    // need a shown, active window.
    void ShowForm()
    {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

private slots:
    void init() { form_ = std::make_unique<TForm1>(); }
    void cleanup() { form_.reset(); }

    void startsWithTheConversionPageAndItsTexts()
    {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Quizmelt_ExamoraPro"));
        // The designed size. The resizing test grows the editor by the difference from it.
        QCOMPARE(form_->size(), QSize(618, 373));
        QVERIFY(!form_->windowIcon().isNull());
        QCOMPARE(form_->PageControl1->currentWidget(), form_->TabSheet1);
        QCOMPARE(form_->PageControl1->tabText(0), QStringLiteral("Преобразование"));
        QCOMPARE(form_->PageControl1->tabText(1), QStringLiteral("Образец"));
        QCOMPARE(form_->PageControl1->tabText(2), QStringLiteral("Описание"));
        QCOMPARE(form_->PageControl1->widget(1), form_->TabSheet2);
        QCOMPARE(form_->PageControl1->widget(2), form_->TabSheet3);
        QCOMPARE(form_->GroupBox1->title(), QStringLiteral("Исходный текст:"));
        QCOMPARE(form_->BitBtn1->text(), QStringLiteral("Открыть"));
        QCOMPARE(form_->BitBtn2->text(), QStringLiteral("Сохранить в XML"));
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл:"));
        QCOMPARE(form_->Label2->text(), QStringLiteral("* Импорт из формата Квизарь 2 "));
        QCOMPARE(form_->Label2->parentWidget(), form_.get());
        QVERIFY(form_->Memo1->document()->isEmpty());
        QVERIFY(!form_->Memo1->isReadOnly());
        QVERIFY(form_->Dir.isEmpty());
        QVERIFY(form_->FileName.isEmpty());
        QVERIFY(form_->OpenDialog1->FileName().isEmpty());
        // The open dialog starts on its first filter. Filter numbers count from 1.
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 1);
    }

    void buttonsCarryTheirPictures()
    {
        for (QPushButton* button : {form_->BitBtn1, form_->BitBtn2}) {
            QCOMPARE(button->size(), QSize(128, 32));
            QCOMPARE(button->iconSize(), QSize(16, 16));
            // Each button's icon must give a real 16 by 16 picture, not a null pixmap.
            QVERIFY(!button->icon().pixmap(16, 16).isNull());
        }
        QVERIFY(!form_->windowIcon().pixmap(48, 48).isNull());
    }

    // Wine's Tahoma is installed with the program when the system has none.
    void usesTahomaAtEightPoints()
    {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form_.get(), form_->Memo1, form_->Memo2, form_->Memo3, form_->BitBtn1,
                 form_->Label1, form_->Label2, form_->JvLinkLabel2}) {
            QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
            QCOMPARE(control->font().pointSize(), 8);
            // QFontInfo reports the font actually matched, so this fails if Tahoma was asked for
            // but another family was used.
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Tahoma"));
        }
    }

    // In Tahoma the tab captions end left of the note's designed place.
    void importNoteStandsWhereDesigned()
    {
        ShowForm();
        const QTabBar* tabs = form_->PageControl1->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            // Each tab's right edge, mapped into window coordinates, must end left of x = 250,
            // where the note begins.
            QVERIFY2(tabs->mapTo(form_.get(), tab.topRight()).x() < 250, qPrintable(tabs->tabText(i)));
        }
        // With every tab ending before 250, the note at this rectangle covers no caption.
        QCOMPARE(form_->Label2->geometry(), QRect(250, 5, 174, 13));
    }

    // In Tahoma every line of the description fits the page: none leaves a
    // word alone on a line of its own.
    void descriptionLinesFitThePage()
    {
        ShowForm();
        form_->PageControl1->setCurrentWidget(form_->TabSheet3);
        const QTextDocument* text = form_->Memo2->document();
        QCOMPARE(text->blockCount(), 15);
        // The editor lays its lines out once it is shown.
        QTRY_VERIFY(text->lastBlock().layout()->lineCount() > 0);
        // Each of the 15 source lines must be laid out as exactly one visual line; a wrapped line
        // would count two.
        for (QTextBlock line = text->firstBlock(); line.isValid(); line = line.next())
            QVERIFY2(line.layout()->lineCount() == 1, qPrintable(line.text()));
    }

    void firstPlacedInTheDesktopCentre()
    {
        const QRect desktop = form_->screen()->virtualGeometry();
        const QPoint offset = form_->geometry().center() - desktop.center();
        // Up to 2 pixels off in total is allowed, which leaves room for rounding when odd sizes
        // are halved.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("off by %1, %2")
                                                              .arg(offset.x()).arg(offset.y())));
    }

    void sampleAndDescriptionHoldTheirLines()
    {
        const QStringList sample = EditorSourceText(*form_->Memo3).split(QStringLiteral("\r\n"));
        QCOMPARE(sample.size(), 35);
        QCOMPARE(sample.first(), QStringLiteral("Какой месяц идет после марта?"));
        QCOMPARE(sample.at(6), QString());
        QCOMPARE(sample.at(26), QStringLiteral("= {площадь:} 12"));
        QCOMPARE(sample.last(), QStringLiteral("= Ведров"));
        QCOMPARE(form_->Memo3->parentWidget(), form_->TabSheet2);

        const QStringList description = EditorSourceText(*form_->Memo2).split(QStringLiteral("\r\n"));
        QCOMPARE(description.size(), 15);
        QCOMPARE(description.at(9), QStringLiteral("либо "));
        QCOMPARE(description.at(10), QStringLiteral("знак \"+\", либо \"-\"."));
        QCOMPARE(description.last(), QStringLiteral("полю ввода."));
        // Indexes of the description lines that end in a blank. Every other line must end without
        // one.
        const QList<int> endingInBlank{0, 5, 8, 9, 11, 13};
        for (int i = 0; i < description.size(); ++i)
            QCOMPARE(description.at(i).endsWith(u' '), endingInBlank.contains(i));
        QCOMPARE(form_->Memo2->parentWidget(), form_->TabSheet3);
    }

    void readOnlyPagesCanBeCopiedButNotChanged()
    {
        ShowForm();
        // Both read-only editors go through the same checks. The editor's page is shown first so
        // the editor can take focus.
        for (QPlainTextEdit* memo : {form_->Memo3, form_->Memo2}) {
            form_->PageControl1->setCurrentWidget(memo->parentWidget());
            memo->setFocus();
            const QString before = EditorSourceText(*memo);
            QTest::keyClicks(memo, QStringLiteral("typed"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClick(memo, Qt::Key_Backspace);
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            // Typing, Enter, Backspace, Delete and pasting all leave the text as it was.
            QCOMPARE(EditorSourceText(*memo), before);

            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            // Select all and copy still work, putting the whole text on the clipboard.
            QCOMPARE(QApplication::clipboard()->text(), memo->toPlainText());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
    }

    void editorTakesEnterButPassesTabOn()
    {
        ShowForm();
        form_->Memo1->setFocus();
        QTest::keyClicks(form_->Memo1, QStringLiteral("first"));
        QTest::keyClick(form_->Memo1, Qt::Key_Return);
        QTest::keyClicks(form_->Memo1, QStringLiteral("second"));
        // Enter in the source editor adds a line break, read back as CRLF.
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("first\r\nsecond"));
        QTest::keyClick(form_->Memo1, Qt::Key_Tab);
        // Tab moves focus on to the Open button instead of inserting a tab, and the text stays the
        // same.
        QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("first\r\nsecond"));
        QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The source editor keeps both scroll bars, while the read-only pages checked above have
        // no horizontal one.
        QCOMPARE(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void editorWrapsOnScreenOnly()
    {
        ShowForm();
        // 200 copies of a five-character word make one 1000-character line, far wider than the
        // editor.
        const QString longLine = QStringLiteral("word ").repeated(200);
        SetEditorText(*form_->Memo1, longLine);
        // Lets the editor lay out the new text before its lines are counted.
        QApplication::processEvents();
        const QTextLayout* layout = form_->Memo1->document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 1);
        // The wrap exists only on screen; the text read back has no breaks added.
        QCOMPARE(EditorSourceText(*form_->Memo1), longLine);
    }

    void focusMovesThroughTabsEditorAndButtons()
    {
        ShowForm();
        form_->PageControl1->tabBar()->setFocus();
        // From the tab bar, Tab visits the editor, the two buttons and then the tab bar again.
        const QList<QWidget*> order{form_->Memo1, form_->BitBtn1, form_->BitBtn2,
                                    form_->PageControl1->tabBar()};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void resizingMovesOnlyWhatFollowsTheEdges()
    {
        ShowForm();
        // Measures a widget's top-left from the page's bottom-left corner, so a control anchored
        // there gives the same value after the window grows.
        const auto fromPageBottomLeft = [this](QWidget* w) {
            const QPoint p = w->mapTo(form_->TabSheet1, QPoint());
            return QPoint(p.x(), form_->TabSheet1->height() - p.y());
        };
        // Measures a widget's bottom-right corner from the page's bottom-right corner, for
        // controls anchored there.
        const auto fromPageBottomRight = [this](QWidget* w) {
            const QPoint p = w->mapTo(form_->TabSheet1, QPoint(w->width(), w->height()));
            return QPoint(form_->TabSheet1->width() - p.x(), form_->TabSheet1->height() - p.y());
        };
        QCOMPARE(form_->BitBtn1->pos(), QPoint(6, 2));
        QCOMPARE(form_->BitBtn2->pos(), QPoint(138, 2));
        QCOMPARE(form_->Panel1->height(), 39);
        QCOMPARE(form_->JvLinkLabel2->size(), QSize(147, 13));
        // geometry().bottom() is the last row inside the link, hence the extra 1. That leaves 4
        // pixels between the link and the panel's bottom edge.
        QCOMPARE(form_->Panel1->height() - form_->JvLinkLabel2->geometry().bottom() - 1, 4);
        const QRect tabs = form_->PageControl1->tabBar()->geometry();
        QCOMPARE(form_->Label2->y(), 5);
        QVERIFY(form_->Label2->x() >= 250);
        // The note must start right of where the tab bar ends in window coordinates.
        QVERIFY(form_->Label2->x() > form_->PageControl1->mapTo(form_.get(), tabs.topRight()).x());
        QVERIFY(form_->Label2->width() >= form_->Label2->sizeHint().width());
        const QPoint openButton = fromPageBottomLeft(form_->BitBtn1);
        const QPoint saveButton = fromPageBottomLeft(form_->BitBtn2);
        const QPoint link = fromPageBottomRight(form_->JvLinkLabel2);
        const QPoint note = form_->Label2->pos();
        const QSize editor = form_->Memo1->size();

        // Grows the window by 282 by 227 pixels from its 618 by 373.
        form_->resize(900, 600);
        // The editor takes all of the growth. QTRY waits for the layout to follow the resize.
        QTRY_COMPARE(form_->Memo1->size(), editor + QSize(900 - 618, 600 - 373));
        QCOMPARE(fromPageBottomLeft(form_->BitBtn1), openButton);
        QCOMPARE(fromPageBottomLeft(form_->BitBtn2), saveButton);
        QCOMPARE(fromPageBottomRight(form_->JvLinkLabel2), link);
        QCOMPARE(form_->Label2->pos(), note);
        // The Save button stays 132 pixels right of Open, as at 6 and 138 before the resize.
        QCOMPARE(form_->BitBtn2->pos() - form_->BitBtn1->pos(), QPoint(132, 0));
    }

    void longStatusTextDoesNotWidenTheWindow()
    {
        form_->Label1->setText(QStringLiteral("Открыт файл: /") + QStringLiteral("folder/").repeated(100));
        // The long status text must not push the window's minimum width past its designed 618.
        QVERIFY(form_->minimumSizeHint().width() <= 618);
    }

    void shortcutsRunOpenAndSaveOnTheConversionPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page");       // shown when the key is pressed
        QTest::addColumn<QString>("text");   // in the editor
        QTest::addColumn<bool>("asks");      // whether a dialog opens
        QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << 0 << "Q\n+ a" << true;
        QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << 0 << "Q\n+ a" << true;
        QTest::newRow("Ctrl+O on the sample") << int(Qt::Key_O) << 1 << "Q\n+ a" << true;
        // Ctrl+O asks for a file even from the description page with an empty editor.
        QTest::newRow("Ctrl+O on the description, editor empty") << int(Qt::Key_O) << 2 << "" << true;
        QTest::newRow("Ctrl+S on the sample") << int(Qt::Key_S) << 1 << "Q\n+ a" << true;
        QTest::newRow("Ctrl+S on the description") << int(Qt::Key_S) << 2 << "Q\n+ a" << true;
        // A blank editor gives Save nothing to do, so no dialog comes up; the conversion page is
        // still shown afterwards.
        QTest::newRow("Ctrl+S on the sample, editor blank") << int(Qt::Key_S) << 1 << " \n\t" << false;
    }

    void shortcutsRunOpenAndSaveOnTheConversionPage()
    {
        QFETCH(int, key);
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(bool, asks);
        ShowForm();
        SetEditorText(*form_->Memo1, text);
        form_->PageControl1->setCurrentIndex(page);
        // The editor on each page, by page index: source, sample and description. The key is sent
        // from there.
        QPlainTextEdit* const pageEditors[] = {form_->Memo1, form_->Memo3, form_->Memo2};
        QWidget* focus = pageEditors[page];
        focus->setFocus();
        // Waits for focus, since the shortcut is sent to the focused editor.
        QTRY_COMPARE(QApplication::focusWidget(), focus);

        QWidget* shown = nullptr;
        QWidget* pageUnderDialog = nullptr;
        ModalSteps steps;
        if (asks) {
            // Runs when a modal window comes up. It notes the window and the page shown beneath
            // it, then rejects the window so the key click can return.
            steps.Then([&](QWidget* window) {
                shown = window;
                pageUnderDialog = form_->PageControl1->currentWidget();
                RejectDialog()(window);
            });
        }
        QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
        // Every step was used, and no other window came up.
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(steps.Unexpected(), QStringList());
        if (asks) {
            QCOMPARE(shown, key == Qt::Key_S ? static_cast<QWidget*>(form_->SaveDialog1)
                                             : static_cast<QWidget*>(form_->OpenDialog1));
            // The conversion page is already current while the dialog is open, not only after it
            // closes.
            QCOMPARE(pageUnderDialog, form_->TabSheet1);
        }
        QCOMPARE(form_->PageControl1->currentWidget(), form_->TabSheet1);
    }

    void linkOpensTheMakersAddress()
    {
        ShowForm();
        QList<QUrl> opened;
        // Replaces address opening, so the click is recorded instead of reaching a browser.
        form_->OpenAddress = [&opened](const QUrl& address) { opened << address; };
        const QRect link = form_->JvLinkLabel2->LinkRect();
        QTest::mouseClick(form_->JvLinkLabel2, Qt::LeftButton, {}, link.center());
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral(QUIZMELT_MAKER_URL))});
        // The link takes no focus, which keeps it out of the Tab order checked above.
        QCOMPARE(form_->JvLinkLabel2->focusPolicy(), Qt::NoFocus);
    }

    void failureShowsTheErrorBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Messages ending in a letter, a digit or '>' get a full stop. Messages ending in a full
        // stop, ')' or a blank are shown as they are.
        QTest::newRow("letter gets a full stop") << "No such file or directory"
                                                 << "No such file or directory.";
        QTest::newRow("digit gets a full stop") << "Stopped at line 5" << "Stopped at line 5.";
        QTest::newRow("full stop kept") << "Stream write error." << "Stream write error.";
        QTest::newRow("bracket kept") << "Index out of bounds (1)" << "Index out of bounds (1)";
        QTest::newRow("blank kept") << "Trailing blank " << "Trailing blank ";
        // Tags are shown as typed, since the box's text format is plain.
        QTest::newRow("markup shown as text") << "<b>bold</b>" << "<b>bold</b>.";
    }

    void failureShowsTheErrorBox()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ShowForm();
        SeenMessageBox box;
        ModalSteps steps;
        steps.Then(AnswerMessageBox(&box));
        // The thrown Failure must end in the message box below rather than escape this call.
        RunShowingFailures([&message] { throw Failure(message); }, nullptr);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(box.text, shown);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The box belongs to the main window and is modal.
        QCOMPARE(box.owner, form_.get());
        QVERIFY(box.modal);
        QVERIFY(steps.Unexpected().isEmpty());
    }
};

QTEST_MAIN(FormTest)
#include "FormTest.moc"
