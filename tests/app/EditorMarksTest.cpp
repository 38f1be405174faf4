/*
 * Drives the main window's editor and checks the marks laid on its lines: coloured answer signs,
 * single underlines under found image lines, wavy problem and warning underlines, and tool tips
 * that list a line's findings. Helpers turn each format range of a line's layout into a short
 * string such as "0+1 colour #rrggbb", so expected marks are written as lists. Each check sets a
 * text, waits until the marks are current, scrolls the line into view because only lines in view
 * get their formats, and compares. Further tests check that marking leaves text, modified flag and
 * undo untouched, follows scrolling, reaches only the task editor, and agrees with the converter's
 * check and its saved output.
 */
#include "Engine.h"
#include "EditorMarks.h"
#include "EditorText.h"
#include "FormTexts.h"
#include "MainWindow.h"
#include "ModalSteps.h"
#include "Translation.h"
#include "WindowTestCase.h"
#include "WindowTestFiles.h"

#include "TestSupport.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <memory>

using namespace quizmelt;
using namespace quizmelt::test;

namespace {

// One line a task text line, so that the cases below can name lines by number.
const QStringList kTaskLines = {
    "Вопрос?",                // 1
    " [pic.png] ",            // 2  found in the task file's folder
    "+ верно",                // 3
    "\u2013 неверно",         // 4  a dash at the start of a later line is read as "-"
    "",                       // 5
    "Порядок:",               // 6
    "10 десятый",             // 7  beyond the three answers, and place 3 is missing
    "2) второй",              // 8
    "1 . первый",             // 9
    "",                       // 10
    "Сколько?",               // 11
    "@ missing.png",          // 12
    "= {ответ:} 5",           // 13
    "",                       // 14
    "Нет ответов",            // 15 a block without answers is skipped
    "совсем",                 // 16
    "",                       // 17
    "+ ответ без вопроса",    // 18 a block without a question is skipped
    "",                       // 19
    "Вопрос",                 // 20
    "+ a",                    // 21
    " + b",                   // 22 a blank before the sign: a continuation line
    "3 c",                    // 23 an order sign in a choice task
    "",                       // 24
    "Разметка",               // 25
    "[<i>x</i>.png]",         // 26 a name that must not pass for markup in its tool tip
    "+ a",                    // 27
};

// name() gives "#rrggbb", so colours compare as strings.
QString Colour(AnswerKind kind)
{
    return SignColour(kind).name();
}

// Sign(0, 2, AnswerKind::Order) reads "0+2 colour" plus the order colour, as for the "10" of "10
// десятый".
QString Sign(int start, int length, AnswerKind kind)
{
    return QStringLiteral("%1+%2 colour %3").arg(start).arg(length).arg(Colour(kind));
}

// Carries no colour, so a found image's format must set no underline colour for Describe to match
// it.
QString FoundImage(int start, int length)
{
    return QStringLiteral("%1+%2 underline single").arg(start).arg(length);
}

// A problem and a warning differ only in the colour of the wave.
QString Problem(int start, int length)
{
    return QStringLiteral("%1+%2 underline wave %3").arg(start).arg(length).arg(ProblemColour().name());
}

QString Warning(int start, int length)
{
    return QStringLiteral("%1+%2 underline wave %3").arg(start).arg(length).arg(WarningColour().name());
}

// A display format in the words of the cases above; any other property shows up as "other".
QString Describe(const QTextLayout::FormatRange& range)
{
    // Each recognised property is written out and then cleared from a copy; whatever remains adds
    // " other", so an unexpected property makes a case fail.
    QString text = QStringLiteral("%1+%2").arg(range.start).arg(range.length);
    QTextCharFormat rest = range.format;
    if (rest.hasProperty(QTextFormat::ForegroundBrush)) {
        text += QStringLiteral(" colour ") + rest.foreground().color().name();
        rest.clearForeground();
    }
    if (rest.hasProperty(QTextFormat::TextUnderlineStyle)) {
        const auto style = rest.underlineStyle();
        text += style == QTextCharFormat::SingleUnderline ? QStringLiteral(" underline single")
                : style == QTextCharFormat::WaveUnderline ? QStringLiteral(" underline wave")
                                                          : QStringLiteral(" underline other");
        rest.clearProperty(QTextFormat::TextUnderlineStyle);
        rest.clearProperty(QTextFormat::FontUnderline);  // set along with the style
    }
    if (rest.hasProperty(QTextFormat::TextUnderlineColor)) {
        text += u' ' + rest.underlineColor().name();
        rest.clearProperty(QTextFormat::TextUnderlineColor);
    }
    if (!rest.properties().isEmpty())
        text += QStringLiteral(" other");
    return text;
}

// Reads the formats laid on the block's layout, which are kept apart from the document's own
// character formats.
QStringList FormatsOf(const QTextBlock& block)
{
    QStringList formats;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        formats.append(Describe(range));
    return formats;
}

// One "line: message" per finding, so a mismatch shows as readable text.
QString FindingsText(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& finding : findings)
        lines.append(QStringLiteral("%1: %2").arg(finding.Line).arg(finding.Message));
    return lines.join(u'\n');
}

}  // namespace

class EditorMarksTest : public WindowTestCase {
    Q_OBJECT

private:

    void SetText(const QString& text)
    {
        SetEditorText(*form_->Memo1, text);
        Settle();
    }

    // Waits until the marks of the editor's text are made and shown.
    void Settle()
    {
        // Waits up to 20 seconds for the marks of the current text.
        QTRY_VERIFY_WITH_TIMEOUT(form_->Memo1Marks->IsCurrent(), 20000);
    }

    QTextBlock Line(int line) const
    {
        // Blocks are numbered from 0, task lines from 1.
        return form_->Memo1->document()->findBlockByNumber(line - 1);
    }

    // Scrolls the line into view: only lines in view show marks.
    void Reveal(int line)
    {
        form_->Memo1->setTextCursor(QTextCursor(Line(line)));
        form_->Memo1->ensureCursorVisible();
    }

    // Shows the tool tip that hovering over the point of the editor's viewport shows.
    QString ToolTipAt(QPoint point)
    {
        // Hides any earlier tip first, so that a tip still showing is not read as this point's.
        QToolTip::hideText();
        QWidget* viewport = form_->Memo1->viewport();
        QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QCoreApplication::sendEvent(viewport, &event);
        // An ignored event shows no tip; the one shown before fades only later.
        if (!event.isAccepted() || !QToolTip::isVisible())
            return QString();
        // The tip is rich text; passing it through a document yields what is seen, so markup in a
        // file name survives only if the tip escaped it.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        return shown.toPlainText();
    }

    // Clicks the button and takes the one step on the modal window that it opens.
    void Run(QPushButton* button, ModalSteps::Step step)
    {
        ModalSteps steps;
        steps.Then(std::move(step));
        button->click();
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(steps.Unexpected(), QStringList());
    }

    // A point of the viewport under the last line, with the text scrolled to its end.
    QPoint BelowTheLastLine()
    {
        const int last = form_->Memo1->document()->blockCount();
        Reveal(last);
        // Four pixels in and three below the bottom of the last line's cursor, a point over no
        // text.
        return QPoint(4, form_->Memo1->cursorRect(QTextCursor(Line(last))).bottom() + 3);
    }

    QPoint MiddleOf(int line) const
    {
        QTextCursor cursor(Line(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect end = form_->Memo1->cursorRect(cursor);
        // Halfway between the left edge and the end of the line, at the line's vertical centre.
        return QPoint(end.left() / 2, end.center().y());
    }

private slots:
    void initTestCase()
    {
        // The expected tool tips below are the Russian messages.
        QVERIFY(InstallTranslation(QLocale(QLocale::Russian)));
    }

    void marksShowHowTheConversionReadsEachLine()
    {
        // pic.png holds bytes that pass as a picture, notes.png plain text; Dir points image lines
        // at this folder.
        folder_->Write(QStringLiteral("pic.png"), "\x89PNG\r\n\x1A\n");
        folder_->Write(QStringLiteral("notes.png"), "notes");
        form_->Dir = folder_->Folder();
        const QString tasks = kTaskLines.join(u'\n');
        const QString notPicture = QStringLiteral("Q\n[notes.png]\n+ a");
        const QString firstLine = QStringLiteral("\n \n   = 5 \n\n[pic.png]\n+ a");
        // Each line ending in a double backslash runs on into the next: "+ a" becomes question
        // text, and the sign of "2" gets no ")" because that comes on the next line.
        const QString joined = QStringLiteral("Q\\\\\n+ a\n1) b\n2\\\\\n) c");
        // Doubts that no underline of the conversion's own shows are in sight too.
        const QString doubtful = QStringLiteral("Без верного\n- a\n- b\n\nПорядок\n1 a\n1 b");
        // Each case is a text, a task line and all its expected formats in order; in kTaskLines, "
        // [pic.png] " gives FoundImage(1, 9) without its blanks, "1 . первый" gives a
        // three-character sign, and "Нет ответов" gives Problem(0, 11) over the whole line.
        const struct {
            QString text;
            int line;
            QStringList formats;
        } cases[] = {
            {tasks, 1, {}},
            {tasks, 2, {FoundImage(1, 9)}},
            {tasks, 3, {Sign(0, 1, AnswerKind::Choice)}},
            {tasks, 4, {Sign(0, 1, AnswerKind::Choice)}},
            {tasks, 6, {}},
            {tasks, 7, {Sign(0, 2, AnswerKind::Order), Warning(0, 10)}},
            {tasks, 8, {Sign(0, 2, AnswerKind::Order)}},
            {tasks, 9, {Sign(0, 3, AnswerKind::Order)}},
            {tasks, 12, {Problem(0, 13)}},
            {tasks, 13, {Sign(0, 1, AnswerKind::Input)}},
            {tasks, 15, {Problem(0, 11)}},
            {tasks, 16, {}},
            {tasks, 18, {Sign(0, 1, AnswerKind::Choice), Problem(0, 19)}},
            {tasks, 21, {Sign(0, 1, AnswerKind::Choice)}},
            {tasks, 22, {Warning(1, 3)}},
            {tasks, 23, {Sign(0, 1, AnswerKind::Order), Warning(0, 3)}},
            // Trimming the text makes its first line an answer line, blanks and all.
            {firstLine, 3, {Sign(3, 1, AnswerKind::Input), Problem(3, 3)}},
            {firstLine, 5, {Problem(0, 9)}},
            {firstLine, 6, {Sign(0, 1, AnswerKind::Choice)}},
            // A file that is no picture is passed over: the line stays in the question.
            {notPicture, 2, {Problem(0, 11)}},
            // A forced line break joins the lines: the sign is no answer sign then.
            {joined, 2, {}},
            {joined, 3, {Sign(0, 2, AnswerKind::Order)}},
            {joined, 4, {Sign(0, 1, AnswerKind::Order)}},
            {doubtful, 1, {}},
            {doubtful, 2, {Sign(0, 1, AnswerKind::Choice), Warning(0, 3)}},
            {doubtful, 3, {Sign(0, 1, AnswerKind::Choice)}},
            {doubtful, 6, {Sign(0, 1, AnswerKind::Order), Warning(0, 3)}},
            {doubtful, 7, {Sign(0, 1, AnswerKind::Order), Warning(0, 3)}},
        };
        for (const auto& c : cases) {
            // The editor's source text holds CRLF, so the case text is compared with its LFs made
            // CRLF; cases on the same text reuse the marks already made.
            if (EditorSourceText(*form_->Memo1) != QString(c.text).replace(u'\n', QStringLiteral("\r\n")))
                SetText(c.text);
            // Scrolls before reading, since lines out of view carry no formats.
            Reveal(c.line);
            const QStringList formats = FormatsOf(Line(c.line));
            QVERIFY2(formats == c.formats, qPrintable(QStringLiteral("line %1 of \"%2\": [%3], expected [%4]")
                                                          .arg(c.line)
                                                          .arg(c.text.left(20), formats.join(", "),
                                                               c.formats.join(", "))));
        }
        QStringList colours = {Colour(AnswerKind::Choice), Colour(AnswerKind::Order), Colour(AnswerKind::Input),
                               ProblemColour().name(), WarningColour().name()};
        colours.removeDuplicates();
        // The five colours must differ, or a mark's kind could not be told from its colour.
        QCOMPARE(colours.size(), 5);
    }

    void signsAreDrawnInTheirColours()
    {
        SetText(QStringLiteral("Q\n+ a\n\nQ\n1 a\n\nQ\n= a"));
        const QImage picture = form_->Memo1->viewport()->grab().toImage();
        const std::pair<int, AnswerKind> signs[] = {{2, AnswerKind::Choice}, {5, AnswerKind::Order}, {8, AnswerKind::Input}};
        for (const auto& [line, kind] : signs) {
            QTextCursor afterSign(Line(line));
            afterSign.movePosition(QTextCursor::NextCharacter);
            // The box of the line's first character, the sign.
            const QRect sign = form_->Memo1->cursorRect(QTextCursor(Line(line)))
                                   .united(form_->Memo1->cursorRect(afterSign));
            // Glyphs are smoothed: the strongest pixel of the sign carries its colour.
            QColor strongest = Qt::white;
            for (int y = sign.top(); y <= sign.bottom(); ++y) {
                for (int x = sign.left(); x <= sign.right(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    // Keeps the darkest pixel, where the glyph is least blended with the white
                    // background.
                    if (pixel.lightness() < strongest.lightness())
                        strongest = pixel;
                }
            }
            // Hue within 20 degrees of the sign colour and saturation above 80 of 255; plain dark
            // text fails on saturation.
            QVERIFY2(std::abs(strongest.hue() - SignColour(kind).hue()) < 20 && strongest.saturation() > 80,
                     qPrintable(QStringLiteral("line %1: %2").arg(line).arg(strongest.name())));
        }
    }

    void toolTipShowsTheFindingsOfTheLineUnderThePointer()
    {
        // Here pic.png is a text file, which an image line passes over.
        const QString notPicture = folder_->Write(QStringLiteral("pic.png"), "notes");
        form_->Dir = folder_->Folder();
        SetText(kTaskLines.join(u'\n'));
        const struct {
            int line;  // 0: below the last line
            QString tip;
        } cases[] = {
            {15, "нет строк ответов: задание пропущено"},
            {12, "файл рисунка «missing.png» не найден: строка остаётся в вопросе"},
            {2, QStringLiteral("файл «%1» не является рисунком: строка остаётся в вопросе").arg(notPicture)},
            {7, "место 10 больше числа ответов (3): ответ остаётся без места\nместа без ответа: 3"},
            {18, "нет вопроса перед первой строкой ответа: задание пропущено"},
            {22, "отступ перед знаком ответа: строка продолжает ответ выше"},
            {23, "«3» — не знак выбора: в задании с выбором строка считается неверным ответом"},
            {26, "файл рисунка «<i>x</i>.png» не найден: строка остаётся в вопросе"},
            {1, ""},
            {3, ""},
            {0, ""},
        };
        for (const auto& c : cases) {
            // The point below the last line scrolls the text itself.
            if (c.line > 0)
                Reveal(c.line);
            const QPoint point = c.line > 0 ? MiddleOf(c.line) : BelowTheLastLine();
            // A point outside the viewport would reach no line, so the test would prove nothing.
            QVERIFY(form_->Memo1->viewport()->rect().contains(point));
            const QString tip = ToolTipAt(point);
            QVERIFY2(tip == c.tip, qPrintable(QStringLiteral("line %1: \"%2\"").arg(c.line).arg(tip)));
        }
    }

    void marksFollowTheTypingWithoutTouchingTextOrUndo()
    {
        SetText(QStringLiteral("Вопрос"));
        // A lone question has no answers and is marked as a problem; text set this way leaves the
        // document unmodified.
        QCOMPARE(FormatsOf(Line(1)), QStringList{Problem(0, 6)});
        QVERIFY(!form_->Memo1->document()->isModified());

        form_->Memo1->setFocus();
        form_->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(form_->Memo1, Qt::Key_Return);
        QTest::keyClicks(form_->Memo1, QStringLiteral("+ yes"));
        // Counted before marks are made, so any undo step that marking adds would break the
        // comparison below.
        const int undoSteps = form_->Memo1->document()->availableUndoSteps();
        Settle();
        QCOMPARE(FormatsOf(Line(1)), QStringList());
        QCOMPARE(FormatsOf(Line(2)), QStringList{Sign(0, 1, AnswerKind::Choice)});
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Вопрос\r\n+ yes"));
        QCOMPARE(form_->Memo1->document()->availableUndoSteps(), undoSteps);
        QVERIFY(form_->Memo1->document()->isModified());

        // Undoing every step returns the document to unmodified, and the marks follow it back.
        while (form_->Memo1->document()->isUndoAvailable())
            form_->Memo1->undo();
        Settle();
        QCOMPARE(EditorSourceText(*form_->Memo1), QStringLiteral("Вопрос"));
        QVERIFY(!form_->Memo1->document()->isModified());
        QCOMPARE(FormatsOf(Line(1)), QStringList{Problem(0, 6)});
    }

    void linesScrolledIntoViewGetTheirMarks()
    {
        QStringList lines;
        // 2000 three-line tasks and a last question without answers make 6001 lines; the last, 16
        // characters long, is expected as Problem(0, 16).
        for (int i = 0; i < 2000; ++i)
            lines << QStringLiteral("Вопрос %1").arg(i) << QStringLiteral("= %1").arg(i) << QString();
        lines << QStringLiteral("Последний вопрос");
        SetText(lines.join(u'\n'));
        const int last = int(lines.size());
        QCOMPARE(FormatsOf(Line(2)), QStringList{Sign(0, 1, AnswerKind::Input)});
        // Far from the view, the line's marks are made but not yet shown.
        QVERIFY(form_->Memo1Marks->Marks().Find(last));
        QCOMPARE(FormatsOf(Line(last)), QStringList());

        QScrollBar* scrollBar = form_->Memo1->verticalScrollBar();
        scrollBar->setValue(scrollBar->maximum());
        // Retries until the scrolled-in line has been formatted.
        QTRY_COMPARE(FormatsOf(Line(last)), QStringList{Problem(0, 16)});
        QCOMPARE(FormatsOf(Line(last - 2)), QStringList{Sign(0, 1, AnswerKind::Input)});
    }

    void onlyTheEditorIsMarked()
    {
        SetText(QStringLiteral("Q\n+ a"));
        QCOMPARE(FormatsOf(Line(2)), QStringList{Sign(0, 1, AnswerKind::Choice)});
        // Switches to each other editor's page and waits briefly, so any marking would have had
        // its chance to show.
        for (QPlainTextEdit* memo : {form_->Memo2, form_->Memo3}) {
            form_->PageControl1->setCurrentWidget(memo->parentWidget());
            QTest::qWait(50);
            for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
                QVERIFY2(block.layout()->formats().isEmpty(), qPrintable(block.text()));
            QCOMPARE(memo->findChild<EditorMarks*>(), nullptr);
        }
    }

    void textAndTestDocumentStayAsWithoutMarks_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"sample", "images", "parser", "order", "blocks", "breaks", "linebreaks"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void textAndTestDocumentStayAsWithoutMarks()
    {
        QFETCH(QString, name);
        const QString source = DataPath(QStringLiteral("golden/") + name + QStringLiteral(".txt"));
        // Pinned time and GUIDs let the saved file match the stored one byte for byte; the
        // temporary folder keeps relative writes out of the source tree.
        const PinnedSeams seams;
        const InTemporaryFolder current;
        // The text as the program reads the file, for an editor without marks to hold.
        const QString text = OpenFile(source, Format::Tasks, TextDecoding::Utf8).Text;
        Run(form_->BitBtn1, AcceptFileDialog(source, 3));
        QCOMPARE(form_->Dir, DataPath(QStringLiteral("golden")));
        Settle();

        QPlainTextEdit unmarked;
        SetEditorText(unmarked, text);
        // The marked editor must hold exactly the text an unmarked one holds.
        QCOMPARE(EditorSourceText(*form_->Memo1), EditorSourceText(unmarked));
        QVERIFY(!form_->Memo1->document()->isModified());
        QCOMPARE(form_->Memo1->document()->availableUndoSteps(), 0);
        // The marks tell what the converter's check tells, line by line.
        QList<Finding> findings;
        for (const LineMarks& line : form_->Memo1Marks->Marks().Lines)
            findings += line.Findings;
        // The findings of all marked lines, in line order, must equal what the converter's own
        // check finds.
        QCOMPARE(FindingsText(findings), FindingsText(CheckTaskText(text, form_->Dir)));

        // Save reports the tasks it skipped and the pictures it did not find.
        ModalSteps steps;
        steps.Then(AcceptFileDialog(folder_->Path(QStringLiteral("out"))));
        SeenMessageBox report;
        // A report box is expected only if some finding is one that Save leaves out.
        if (std::any_of(findings.cbegin(), findings.cend(), IsLeftOutBySave))
            steps.Then(AnswerMessageBox(&report));
        form_->BitBtn2->click();
        QCOMPARE(steps.Left(), 0);
        QCOMPARE(steps.Unexpected(), QStringList());
        const QByteArray expected =
            ReadFile(DataPath(QStringLiteral("golden/") + name + QStringLiteral(".xml")));
        // Saved as "out" but read as "out.xml", so Save adds the extension; the bytes must equal
        // the stored output.
        QVERIFY(ReadBytes(folder_->Path(QStringLiteral("out.xml"))) == expected);
    }
};

QTEST_MAIN(EditorMarksTest)
#include "EditorMarksTest.moc"
