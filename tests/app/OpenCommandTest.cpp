/*
 * Checks the main window's Open command end to end. Each case writes files into the test folder
 * and presses form_->BitBtn1 through ClickThrough, with steps that answer the file dialog and any
 * message box. It then compares the editor's source text, Label1, Dir and what OpenDialog1
 * remembers. The cases cover decoding by the chosen filter and byte order mark, line-end rules,
 * the path tool tip, cancelling, failures that must keep the earlier text, the title that Save
 * later writes, and files given at start or dropped on the editor.
 */
#include "EditorText.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// Puts the byte order mark first, then splits each UTF-16 code unit into high and low bytes in the
// chosen order. For example, 'A' (U+0041) gives 41 00 little-endian and 00 41 big-endian.
QByteArray Utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                              : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

// Uses CRLF line ends because the editor's source text holds lines that way, so after a load it
// compares equal to kTask unchanged.
const QString kTask = QStringLiteral("Какой месяц идет после марта?\r\n+ апрель\r\n- май");

// The tool tip window now shown, or null.
QLabel* ShownToolTip()
{
    // The tool tip label's class is private to Qt, so it is matched by class name among the
    // top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

}  // namespace

class OpenCommandTest : public WindowTestCase {
    Q_OBJECT

private:
    // Runs Open, acting on its dialogs and message boxes with the steps, in order.
    void Open(std::initializer_list<ModalSteps::Step> steps) { ClickThrough(form_->BitBtn1, steps); }

    // Filter 3 is the UTF-8 filter, so afterwards OpenDialog1 holds filter 3 and this name.
    // Several cases start from that state.
    void OpenGoodFile(const QString& name)
    {
        const QString path = folder_->Write(name, kTask.toUtf8());
        Open({AcceptFileDialog(path, 3)});
    }

private slots:
    // A byte order mark wins over the filter. Without one, well-formed UTF-8 is read as UTF-8
    // under every filter listed here, and line ends of any kind come out as CRLF.
    void decodesByFilterAndMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        const QByteArray utf8 = kTask.toUtf8();
        const QByteArray mark("\xEF\xBB\xBF");
        QTest::newRow("UTF-8 with mark, filter 1") << mark + utf8 << 1 << kTask;
        QTest::newRow("UTF-8 with mark, filter 2") << mark + utf8 << 2 << kTask;
        QTest::newRow("UTF-8 with mark, filter 3") << mark + utf8 << 3 << kTask;
        QTest::newRow("UTF-8 without mark, filter 3") << utf8 << 3 << kTask;
        QTest::newRow("UTF-8 without mark, filter 1") << utf8 << 1 << kTask;
        QTest::newRow("UTF-8 without mark, filter 2") << utf8 << 2 << kTask;
        // One ill-formed byte: the whole file is Windows-1251, "Да" in UTF-8 included.
        QTest::newRow("UTF-8 and one ill-formed byte, filter 2")
            << QByteArray("\xD0\x94\xD0\xB0\xFF") << 2 << QStringLiteral("Р”Р°я");
        QTest::newRow("UTF-16 little-endian, filter 1") << Utf16(kTask, true) << 1 << kTask;
        QTest::newRow("UTF-16 big-endian, filter 2") << Utf16(kTask, false) << 2 << kTask;
        QTest::newRow("Windows-1251, filter 1")
            << QByteArray("\xCA\xE0\xEA\xEE\xE9?\r\n+ \xE4\xE0") << 1 << QStringLiteral("Какой?\r\n+ да");
        QTest::newRow("LF line ends") << QByteArray("a\nb\n\nc\n") << 2 << QStringLiteral("a\r\nb\r\n\r\nc\r\n");
        QTest::newRow("CR line ends") << QByteArray("a\rb\r\rc") << 3 << QStringLiteral("a\r\nb\r\n\r\nc");
        // LF followed by CR is not one CRLF. Each is its own break, which leaves an empty line
        // between them.
        QTest::newRow("LF CR is two line breaks") << QByteArray("a\n\rb") << 1 << QStringLiteral("a\r\n\r\nb");
        // The length 9 is given because the literal holds a NUL, where the char pointer
        // constructor would stop.
        QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << 1 << QStringLiteral("a\r\nb");
        // The UTF-8 no-break space stays U+00A0; it is neither trimmed nor turned into a plain
        // space.
        QTest::newRow("no-break space kept") << QByteArray("\xC2\xA0\n\xC2\xA0x") << 3
                                             << QStringLiteral("\u00A0\r\n\u00A0x");
        QTest::newRow("empty file") << QByteArray() << 1 << QString();
    }

    void decodesByFilterAndMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, filter);
        QFETCH(QString, text);
        // Earlier text proves the editor was replaced. For the empty file the editor must end
        // empty rather than keep this text.
        SetEditorText(*form_->Memo1, QStringLiteral("earlier text"));
        const QString path = folder_->Write(QStringLiteral("task.txt"), bytes);
        Open({AcceptFileDialog(path, filter)});
        QCOMPARE(EditorSourceText(*form_->Memo1), text);
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл: ") + path);
        QCOMPARE(form_->Dir, folder_->Folder());
        QCOMPARE(form_->OpenDialog1->FileName(), path);
        // OpenDialog1 keeps the chosen filter, so the next Open offers it again.
        QCOMPARE(form_->OpenDialog1->FilterIndex(), filter);
    }

    // Each name would change if the tip were read as markup: tags would vanish, entities would be
    // decoded and runs of blanks collapsed. The long path checks that no line break is added.
    void toolTipShowsTheWholePathAsItIs_data()
    {
        QTest::addColumn<QString>("folder");  // made in the test folder
        QTest::addColumn<QString>("name");
        QTest::newRow("markup") << "" << "<b>bold <i>italic.txt";
        QTest::newRow("entities") << "" << "a &amp; b &lt;c&gt;.txt";
        QTest::newRow("runs of blanks") << "" << "a  b   c.txt";
        QTest::newRow("long path") << QStringLiteral("folder/").repeated(20) << "last.txt";
    }

    void toolTipShowsTheWholePathAsItIs()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QVERIFY(form_->Label1->toolTip().isEmpty());
        QVERIFY(QDir().mkpath(folder_->Path(folder)));
        const QString path = folder_->Write(folder + name, kTask.toUtf8());
        Open({AcceptFileDialog(path, 3)});
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл: ") + path);

        // A ToolTip help event at the label's centre does what hovering does. The tip appears only
        // after an event-loop turn, hence QTRY.
        const QPoint inside = form_->Label1->rect().center();
        QHelpEvent hover(QEvent::ToolTip, inside, form_->Label1->mapToGlobal(inside));
        QApplication::sendEvent(form_->Label1, &hover);
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = ShownToolTip()) != nullptr);
        // Drawn as the tip's label draws it: as rich text when it looks like some.
        QTextDocument drawn;
        // Mirrors the label's automatic choice of text format, so the check sees the text a user
        // would see.
        if (Qt::mightBeRichText(tip->text()))
            drawn.setHtml(tip->text());
        else
            drawn.setPlainText(tip->text());
        QCOMPARE(drawn.toPlainText(), path);
        // A single block means no line break was added to the long path.
        QCOMPARE(drawn.blockCount(), 1);
        // Every fragment has normal weight and is not italic, so a <b> or <i> in the name was not
        // applied.
        for (QTextBlock::iterator part = drawn.firstBlock().begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            QCOMPARE(format.fontWeight(), int(QFont::Normal));
            QVERIFY(!format.fontItalic());
        }
        // Hides the tip so a later case cannot find it.
        QToolTip::hideText();
    }

    void nameWithoutExtensionGetsTxt()
    {
        const QString path = folder_->Write(QStringLiteral("plain.txt"), "x");
        // The typed name has no extension, and the open must still reach plain.txt beside it.
        Open({AcceptFileDialog(folder_->Path(QStringLiteral("plain")), 1)});
        QCOMPARE(form_->OpenDialog1->FileName(), path);
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("x"));
    }

    void nextOpenProposesTheLastNameAndFilter()
    {
        OpenGoodFile(QStringLiteral("first.txt"));
        const QString first = form_->OpenDialog1->FileName();
        QStringList proposed;
        QString filterShown;
        // LookAtFileDialog cancels after looking, so this second Open changes nothing.
        Open({LookAtFileDialog([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles();
            filterShown = dialog->selectedNameFilter();
        })});
        QCOMPARE(proposed, QStringList{first});
        QCOMPARE(filterShown, QStringLiteral("Текстовый файл UTF8 (*.txt)"));

        // The filter stays UTF-8 without being chosen again.
        const QString second = folder_->Write(QStringLiteral("second.qst"), "\xD0\x94\xD0\xB0");
        // Filter index 0 keeps the filter shown, which must still be the third, so the bytes are
        // read as UTF-8.
        Open({AcceptFileDialog(second)});
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Да"));
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 3);
    }

    void cancelChangesNothing()
    {
        OpenGoodFile(QStringLiteral("kept.txt"));
        const QString label = form_->Label1->text();
        const QString dir = form_->Dir;
        const QString name = form_->OpenDialog1->FileName();
        // A cancelled dialog must leave every part of the earlier open in place, the text
        // included.
        Open({RejectDialog()});
        QCOMPARE(EditorSourceText(*form_->Memo1), kTask);
        QCOMPARE(form_->Label1->text(), label);
        QCOMPARE(form_->Dir, dir);
        QCOMPARE(form_->OpenDialog1->FileName(), name);
    }

    void failedOpenKeepsTheEditor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // null: no file at all
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("message");   // %1 stands for the full path
        QTest::newRow("missing file") << "missing.txt" << QByteArray() << 2
                                      << "Не удалось открыть файл «%1»: файл не найден.";
        // Columns count characters from 1, not bytes. In the first row the bad sequence follows
        // two characters, giving column 3. On the later line the characters "- н" come before it,
        // three in all, giving column 4 even though н takes two bytes in UTF-8.
        QTest::newRow("malformed UTF-8") << "bad.txt" << QByteArray("ok\xC3(", 4) << 3
                                         << "Файл «%1» записан не в кодировке UTF-8: неверный знак в строке 1, "
                                            "столбце 3.";
        // The place a teacher finds in an editor: the line, and the characters before it in that line.
        QTest::newRow("malformed UTF-8 on a later line")
            << "later.txt" << QByteArray("Вопрос?\r\n+ да\n- н\xE5т") << 3
            << "Файл «%1» записан не в кодировке UTF-8: неверный знак в строке 3, столбце 4.";
        QTest::newRow("UTF-16 read as UTF-8") << "wide.txt" << Utf16(QStringLiteral("Да"), true) << 3
                                              << "Файл «%1» записан не в кодировке UTF-8: неверный знак в "
                                                 "строке 1, столбце 1.";
    }

    void failedOpenKeepsTheEditor()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, filter);
        QFETCH(QString, message);
        // The earlier good open is what the failure must keep: the text, the label, its tool tip
        // and Dir.
        OpenGoodFile(QStringLiteral("earlier.txt"));
        const QString label = form_->Label1->text();
        const QString toolTip = form_->Label1->toolTip();
        QVERIFY(toolTip.contains(QStringLiteral("earlier.txt")));
        const QString dir = form_->Dir;
        // A null byte array means the file is never written, which gives the missing-file case.
        const QString path = bytes.isNull() ? folder_->Path(name) : folder_->Write(name, bytes);

        SeenMessageBox box;
        // The error box is the second modal window and is answered with Ok by default.
        Open({AcceptFileDialog(path, filter), AnswerMessageBox(&box)});
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, message.arg(path));
        QCOMPARE(EditorSourceText(*form_->Memo1), kTask);
        QCOMPARE(form_->Label1->text(), label);
        QCOMPARE(form_->Label1->toolTip(), toolTip);
        QCOMPARE(form_->Dir, dir);
        // Unlike the editor, the dialog keeps the failed path and filter, so the next Open
        // proposes them again for correction.
        QCOMPARE(form_->OpenDialog1->FileName(), path);
        QCOMPARE(form_->OpenDialog1->FilterIndex(), filter);
    }

    // The title follows the file whose text the editor holds: a file that
    // failed to open gave the editor nothing.
    void openedNameTitlesTheTestDocument_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("title");
        QTest::newRow("opened file") << true << QStringLiteral("Geo.qst");
        QTest::newRow("file that failed to open") << false << QStringLiteral("Импорт из текстового файла");
    }

    void openedNameTitlesTheTestDocument()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, title);
        // The text is set first so that, when the open fails, Save still has tasks to write.
        SetEditorText(*form_->Memo1, kTask);
        const QString name = QStringLiteral("Geo.qst");
        const QString path = fileExists ? folder_->Write(name, kTask.toUtf8()) : folder_->Path(name);
        SeenMessageBox box;
        if (fileExists)
            Open({AcceptFileDialog(path, 3)});
        else
            Open({AcceptFileDialog(path, 1), AnswerMessageBox(&box)});
        QCOMPARE(box.seen, !fileExists);

        const QString output = folder_->Path(QStringLiteral("out.xml"));
        // ModalSteps is used directly around a plain click. Left of zero shows that Save's dialog
        // did open and was answered.
        ModalSteps steps;
        // With no filter index, the filter Save shows is kept, which is the test document's.
        steps.Then(AcceptFileDialog(output));
        form_->BitBtn2->click();
        QCOMPARE(steps.Left(), 0);
        const QString document = QString::fromUtf8(ReadBytes(output));
        // The document text is the failure message, so a mismatch shows what was written.
        QVERIFY2(document.contains(QStringLiteral("<Title>%1</Title>").arg(title)), qPrintable(document));
    }

    // A file named at start or dropped on the window opens as Open does with
    // the first filter, whatever filter the dialog held.
    void givenFileOpensWithTheFirstFilter()
    {
        OpenGoodFile(QStringLiteral("first.txt"));
        // Filter 3 is held before the given file opens, so the check below shows it was reset to
        // 1.
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 3);
        // The file starts with the UTF-8 mark, so the expected text does not depend on how the
        // first filter decodes unmarked bytes.
        const QString path = folder_->Write(QStringLiteral("given.qst"), "\xEF\xBB\xBF" + kTask.toUtf8());
        form_->OpenGivenFile(path);
        QCOMPARE(EditorSourceText(*form_->Memo1), kTask);
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл: ") + path);
        QCOMPARE(form_->Dir, folder_->Folder());
        QCOMPARE(form_->OpenDialog1->FileName(), path);
        QCOMPARE(form_->OpenDialog1->FilterIndex(), 1);
    }

    void givenFileThatCannotBeOpenedShowsItsFailure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");  // %1 stands for the full path
        QTest::newRow("missing file") << "missing.qst" << false
                                      << "Не удалось открыть файл «%1»: файл не найден.";
        QTest::newRow("a folder") << "folder.qst" << true
                                  << "Не удалось открыть файл «%1»: это папка, а не файл.";
    }

    void givenFileThatCannotBeOpenedShowsItsFailure()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, message);
        OpenGoodFile(QStringLiteral("kept.txt"));
        const QString path = folder_->Path(name);
        // A folder under a file name gives the second failure text.
        if (folder)
            QVERIFY(QDir().mkdir(path));
        SeenMessageBox seen;
        // No file dialog opens here, only the message box; Left of zero shows that the box
        // appeared.
        ModalSteps steps;
        steps.Then(AnswerMessageBox(&seen));
        form_->OpenGivenFile(path);
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(seen.title, QStringLiteral("DoroDoDEV_ExamoraPro"));
        QCOMPARE(seen.text, message.arg(path));
        QCOMPARE(EditorSourceText(*form_->Memo1), kTask);
    }

    void droppedFileOpensButDroppedTextDoesNot()
    {
        const QString path = folder_->Write(QStringLiteral("dropped.qst"), "\xEF\xBB\xBF" + kTask.toUtf8());
        // A QPlainTextEdit receives drag and drop events on its viewport.
        QWidget* target = form_->Memo1->viewport();
        const auto drop = [&](QMimeData* data) {
            // Each drop is sent as an enter event followed by the drop, the order a real drag
            // delivers them.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropped);
        };
        QMimeData text;
        text.setText(QStringLiteral("typed"));
        drop(&text);
        // Dropped plain text opens nothing, so the label still shows its prefix alone.
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл:"));

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(path)});
        drop(&file);
        QCOMPARE(EditorSourceText(*form_->Memo1), kTask);
        QCOMPARE(form_->Label1->text(), QStringLiteral("Открыт файл: ") + path);
        QCOMPARE(form_->OpenDialog1->FileName(), path);
    }
};

// Creates the QApplication and runs each private slot, with each _data slot feeding its test's
// rows.
QTEST_MAIN(OpenCommandTest)
#include "OpenCommandTest.moc"
