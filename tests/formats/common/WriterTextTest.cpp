// What the writers of Moodle's formats share: texts as HTML, whether HTML
// shows a text as it is, and a question's name from its first words.

#include "TestSupport.h"

#include "HtmlText.h"
#include "TextPrimitives.h"
#include "WriterText.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::Q;

// A text, the HTML the writers make of it, and whether that HTML shows the text as it is written.
struct HtmlCase {
    QString text;
    QString html;
    bool shownAsWritten;
};

// Only <, & and > are escaped, and quotes stay. Each LF becomes <br>, and U+00A0 becomes &nbsp;. A
// text counts as shown as written unless it has a blank at either end, two blanks in a row, a
// blank beside a line break, a TAB or a leading break. One control character alone becomes a space
// and passes, while two in a row become two spaces and fail.
TEST(WriterText, TextsBecomeHtmlThatShowsThem)
{
    const HtmlCase cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain"), true},
        {QStringLiteral("a<b & c>d \"q\" 'a'"), QStringLiteral("a&lt;b &amp; c&gt;d \"q\" 'a'"), true},
        {QStringLiteral("one\ntwo\n\nthree"), QStringLiteral("one<br>two<br><br>three"), true},
        {QStringLiteral("a\u00A0b"), QStringLiteral("a&nbsp;b"), true},
        {QStringLiteral("😀"), QStringLiteral("😀"), true},
        {QStringLiteral("a  b"), QStringLiteral("a  b"), false},
        {QStringLiteral(" a"), QStringLiteral(" a"), false},
        {QStringLiteral("a "), QStringLiteral("a "), false},
        {QStringLiteral("a \nb"), QStringLiteral("a <br>b"), false},
        {QStringLiteral("a\n b"), QStringLiteral("a<br> b"), false},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb"), false},
        {QStringLiteral("\na"), QStringLiteral("<br>a"), false},
        // Control characters become spaces and non-characters U+FFFD, as in a test document.
        {Q(u"a\x01" u"b\x0C" u"c"), QStringLiteral("a b c"), true},
        {Q(u"a\x01\x02" u"b"), QStringLiteral("a  b"), false},
        {Q(u"a\xFFFF" u"b\xD800" u"c\xDC00"), QStringLiteral("a\uFFFDb\uFFFDc\uFFFD"), true},
    };
    for (const HtmlCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HtmlOfText(c.text), c.html);
        EXPECT_EQ(HtmlShowsAsWritten(c.text), c.shownAsWritten);
    }
}

// A text as the writers write its characters.
QString AsWritten(const QString& text)
{
    // Each position of the text goes through WrittenCharacter, and the results are joined in
    // order.
    QString written;
    for (qsizetype i = 0; i < text.size(); ++i)
        written += WrittenCharacter(text, i);
    return written;
}

// A property test. Random texts built from pieces that stress escaping, blanks and breaks go
// through HtmlOfText and back through HtmlToPlainText. HtmlShowsAsWritten must be true exactly
// when the trimmed result equals the text as the writers write it. The fixed seed makes every run
// draw the same 3000 texts.
TEST(WriterText, HtmlShowsATextAsWrittenJustWhenAReaderGetsItBack)
{
    const QStringList pieces = {"a", "Ж", " ", "  ", "\n", "\t", "\x01", "&", "<br>", "\u00A0", "&nbsp;", "<", ">"};
    QRandomGenerator random(20270122);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Each text has one to six pieces, since bounded(6) yields 0 to 5.
        for (int n = 1 + random.bounded(6); n > 0; --n)
            text += pieces[random.bounded(int(pieces.size()))];
        SCOPED_TRACE(text.toStdString());
        const QString read = TrimBlanks(HtmlToPlainText(HtmlOfText(text)).Text);
        EXPECT_EQ(HtmlShowsAsWritten(text), read == AsWritten(text)) << read.toStdString();
    }
}

struct NameCase {
    const char* text;
    const char* name;
};

// A name is the text with its blanks and breaks collapsed to single spaces and trimmed, then cut
// to 40 code units. An ellipsis is added only when something was cut, so a text of exactly 40
// characters stays whole. A blank left at the cut is dropped: the Cyrillic name ends after 39
// characters, before its ellipsis.
TEST(WriterText, AQuestionIsNamedAfterItsFirstWords)
{
    const NameCase cases[] = {
        {"Какой месяц идет после марта?", "Какой месяц идет после марта?"},
        {"  two\n\tlines  ", "two lines"},
        {"Длина сторон прямоугольника равна 3 и 4 см.", "Длина сторон прямоугольника равна 3 и 4…"},
        {"Exactly forty characters long, no more!!", "Exactly forty characters long, no more!!"},
        {"Exactly forty characters long, no more!! Then", "Exactly forty characters long, no more!!…"},
        {"Supercalifragilisticexpialidocious-and-then-some more", "Supercalifragilisticexpialidocious-and-t…"},
        {"", ""},
        {" \n ", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuestionName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name));
    }
    // A pair of surrogates is never cut in two.
    const QString emoji = QString(39, u'x') + QStringLiteral("😀");
    // The 39 x's and the two-unit emoji make 41 units. A cut at 40 would split the pair, so the
    // whole emoji goes.
    EXPECT_EQ(QuestionName(emoji), QString(39, u'x') + QStringLiteral("…"));
}

}  // namespace
}  // namespace quizmelt
