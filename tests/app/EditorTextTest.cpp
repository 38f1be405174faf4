/*
 * Checks the editor text helpers together: SetEditorText loads any mix of line breaks into a
 * QPlainTextEdit, EditorSourceText reads the blocks back joined with CRLF, and NormalizeTaskText
 * followed by ShowNormalizedText puts the normalized text back into the same editor. Table cases
 * and thousands of seeded random sources require that the editor then holds exactly the normalized
 * text. Further tests require that the caret stays in its line, that the whole change undoes in
 * one step, and that an already normalized text is not edited at all.
 */
#include "EditorText.h"
#include "Engine.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace quizmelt;

namespace {

// Normalizes the editor's text and shows the result in it, as Save does.
NormalizedTaskText ShowNormalized(QPlainTextEdit& editor)
{
    // The text is read and normalized before anything is shown, and the result is returned so the
    // caller can compare the editor against it.
    const NormalizedTaskText normalized = NormalizeTaskText(EditorSourceText(editor));
    ShowNormalizedText(editor, normalized);
    return normalized;
}

// A source text made of lines that normalizing changes, removes or joins,
// and of lines that it leaves alone, with every kind of line break.
QString RandomSource(QRandomGenerator& random)
{
    static const QStringList lines = {
        "", " ", "\t", "?", " ? ", "Q", "+ a", "- b b", "c\\\\", "\\\\", "d  ", "\u00A0", "  e",
    };
    static const QStringList breaks = {"\n", "\r\n", "\r"};
    QString text;
    // bounded(14) gives 0 to 13 lines, so an empty source is among the cases.
    const int count = random.bounded(14);
    for (int line = 0; line < count; ++line) {
        text += lines[random.bounded(int(lines.size()))];
        // Every line but the last is followed by a break. The last gets one only half the time, so
        // sources both with and without a final break come up.
        if (line + 1 < count || random.bounded(2) == 0)
            text += breaks[random.bounded(int(breaks.size()))];
    }
    return text;
}

}  // namespace

class EditorTextTest : public QObject {
    Q_OBJECT

private slots:
    void takesEveryKindOfLineBreak()
    {
        QPlainTextEdit editor;
        SetEditorText(editor, QStringLiteral("a\r\nb\rc\nd\r\r\n\n\re\n\r"));
        // The nine breaks are read one each, with \r\r\n taken as \r and then \r\n. That gives ten
        // blocks: a, b, c, d, three empty ones, e, and two empty ones at the end.
        QCOMPARE(editor.document()->blockCount(), 10);
        QCOMPARE(EditorSourceText(editor),
                 QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\ne\r\n\r\n"));
    }

    void showsTheNormalizedText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("already normalized") << QStringLiteral("Q\r\n+ a\r\n");
        QTest::newRow("blanks at the top and the bottom")
            << QStringLiteral("\n\n  \n  Q\n+ a  \n\n \n");
        QTest::newRow("no line break at the end") << QStringLiteral("Q\n+ a");
        QTest::newRow("a run of blank lines between blocks")
            << QStringLiteral("Q1\n+ a\n\n \n\t\n\nQ2\n= 5\n");
        QTest::newRow("question mark lines") << QStringLiteral("?\nQ\n ? \n+ a\n?");
        QTest::newRow("forced line breaks, the first and the last line too")
            << QStringLiteral("Q\\\\\nmore\\\\\n\\\\\n+ a\n- b\\\\");
        QTest::newRow("every line changes") << QStringLiteral(" a \n\n\n b \n");
        QTest::newRow("a NUL ends the text") << QStringLiteral("Q\n+ a\n\u0000\nQ2\n= 5\n");
        QTest::newRow("only blanks and question marks") << QStringLiteral("\n?\n\n ?\n");
    }

    void showsTheNormalizedText()
    {
        QFETCH(QString, source);
        QPlainTextEdit editor;
        SetEditorText(editor, source);
        const NormalizedTaskText normalized = ShowNormalized(editor);
        QCOMPARE(EditorSourceText(editor), normalized.Text);
    }

    // Whatever lines a text holds, the editor ends with exactly the normalized text.
    void showsTheNormalizedTextOfAnyLines()
    {
        // A fixed seed makes every run draw the same 3000 sources, so a failure can be repeated.
        QRandomGenerator random(20261215);
        QPlainTextEdit editor;
        for (int round = 0; round < 3000; ++round) {
            const QString source = RandomSource(random);
            SetEditorText(editor, source);
            const NormalizedTaskText normalized = ShowNormalized(editor);
            // The source is percent-encoded in the message so that its breaks and blanks can be
            // seen.
            if (EditorSourceText(editor) != normalized.Text)
                QFAIL(qPrintable(QStringLiteral("source: ") + source.toUtf8().toPercentEncoding()));
        }
    }

    // Origins that do not fit the editor's lines cost edits, never the result.
    void showsTheTextWhereverItsLinesCameFrom()
    {
        QPlainTextEdit editor;
        SetEditorText(editor, QStringLiteral("y\nx\nz\n"));
        // The text comes with a second member that does not match the editor's three lines, yet
        // the editor must still end with exactly that text.
        ShowNormalizedText(editor, {QStringLiteral("x\r\ny\r\n"), {7, 1}});
        QCOMPARE(EditorSourceText(editor), QStringLiteral("x\r\ny\r\n"));
    }

    void keepsTheCaretAndMakesOneUndoStep()
    {
        const QString source = QStringLiteral("Q1\n+ a\n\n\n\nQ2\\\\\nmore\n?\n= 5");
        QPlainTextEdit editor;
        SetEditorText(editor, source);
        QTextCursor caret = editor.textCursor();
        // Block 8 is the last source line. The caret sits two characters into it, after the blank.
        caret.setPosition(editor.document()->findBlockByNumber(8).position() + 2);  // "= 5"
        editor.setTextCursor(caret);

        ShowNormalized(editor);
        QCOMPARE(EditorSourceText(editor),
                 QStringLiteral("Q1\r\n+ a\r\n\r\nQ2^*^*^*^*^more\r\n\r\n= 5\r\n"));
        // The lines above the caret changed, yet it is still in the same line at the same offset.
        QCOMPARE(editor.textCursor().block().text(), QStringLiteral("= 5"));
        QCOMPARE(editor.textCursor().positionInBlock(), 2);

        // A single undo brings back the whole source, so normalizing was one undo step.
        editor.undo();
        QCOMPARE(editor.toPlainText(), source);
    }

    void leavesANormalizedTextAlone()
    {
        QPlainTextEdit editor;
        SetEditorText(editor, QStringLiteral("Q1\r\n+ a\r\n\r\nQ2\r\n= 5\r\n"));
        // An unchanged revision means no edit was made. No undo being available means no undo step
        // was added either.
        const int revision = editor.document()->revision();
        ShowNormalized(editor);
        QCOMPARE(editor.document()->revision(), revision);
        QVERIFY(!editor.document()->isUndoAvailable());
    }
};

QTEST_MAIN(EditorTextTest)
#include "EditorTextTest.moc"
