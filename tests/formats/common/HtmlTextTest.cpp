// The plain text of the HTML in GIFT questions: tags, line breaks, white space
// and every character reference of HTML.

#include "QuestionsText.h"
#include "TestSupport.h"

#include "HtmlEntityTable.h"
#include "HtmlText.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quizmelt {
namespace {

// One table row: the HTML, its plain text after test::Shown with each line break marked ⏎, and
// whether an image should be reported.
struct HtmlCase {
    const char16_t* html;
    const char* plain;  // test::Shown of the plain text
    bool picture;
};

// A p or br ends a line, but a div does not. Runs of white space collapse to one blank and are
// trimmed. Comments, script and style are dropped up to their proper end, and when that end is
// missing the rest is dropped. A "<" that opens no tag stays as text. A numeric reference to 0, to
// a surrogate, above 0x10FFFF or overflowing becomes U+FFFD. &#128; and &#x9F; become € and Ÿ,
// while &#x81; stays as it is.
const HtmlCase kHtml[] = {
    {u"<b>bold</b> and <i>italic</i>", "bold and italic", false},
    {u"<p>one</p><p>two</p>", "one⏎two⏎", false},
    {u"a<br>b<br/>c<br />d<BR>e</br>f<Br\t/>g", "a⏎b⏎c⏎d⏎e⏎f⏎g", false},
    {u"a <br> b", "a⏎b", false},
    {u"  a \r\n\t b  ", "a b", false},
    {u"a<p>b</P >c", "ab⏎c", false},
    {u"<div>a</div><div>b</div>", "ab", false},
    {u"a<!-- <br> -->b<!---->c", "abc", false},
    {u"a<!-- never closed <br>", "a", false},
    {u"1 < 2 and 3 <= 4", "1 < 2 and 3 <= 4", false},
    {u"a <b never closed", "a <b never closed", false},
    {u"<img src=\"x.png\">", "", true},
    {u"<IMG SRC=x.png/>text", "text", true},
    {u"<imgx>text", "text", false},
    {u"<!DOCTYPE html><?xml?>text", "text", false},
    {u"<span\nstyle=\"color:red;\r\nfont-family:Calibri\"\n>x</span\n>", "x", false},
    {u"<style>p { color: red }</style>a<STYLE type=\"text/css\">b</Style >c", "ac", false},
    {u"<script>if (a < b && c > d) f();</script>a<script src=\"x.js\"/>", "a", false},
    {u"<script>a</scriptx>b</script\n>c<style>never closed", "c", false},
    {u"<scripts>a</scripts><styles>b", "ab", false},
    {u"a<!--[if gte mso 9]><xml><o:p>x</o:p></xml><![endif]-->b", "ab", false},
    {u"&lt;&gt;&amp;&quot;&apos;", "<>&\"'", false},
    {u"&nbsp;&nbsp;", "\u00A0\u00A0", false},
    {u"&#65;&#x42;&#X43;&#0068;&#69", "ABCDE", false},
    {u"&#x1F600;", "\U0001F600", false},
    {u"&#0;&#xD800;&#xDFFF;&#x110000;&#99999999999999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {u"&#128;&#x9F;&#x81;", "\u20AC\u0178\u0081", false},
    {u"a&#32;&#32;b&#9;&#10;c", "a b c", false},
    {u"&amp &AMP; &Amp; &#; &#x; &;", "&amp & &Amp; &#; &#x; &;", false},
    {u"&CounterClockwiseContourIntegral;&CounterClockwiseContourIntegralX;", "\u2233&CounterClockwiseContourIntegralX;", false},
    {u"&fjlig;&NotEqualTilde;", "fj\u2242\u0338", false},
};

TEST(GiftHtmlText, ReadsHtmlAsAReaderSeesIt)
{
    for (const HtmlCase& c : kHtml) {
        const QString html = QString::fromUtf16(c.html);
        SCOPED_TRACE(html.toStdString());
        // One call yields both the Text and the HasPicture that are checked below.
        const PlainHtmlText plain = HtmlToPlainText(html);
        EXPECT_EQ(test::Shown(plain.Text), QString::fromUtf8(c.plain));
        EXPECT_EQ(plain.HasPicture, c.picture);
    }
}

// A line break that the source forces ("\n" in GIFT) breaks the line where it
// stands in the text and goes with the markup inside it; any other is white space.
TEST(GiftHtmlText, BreaksLinesWhereTheSourceForcesThem)
{
    // lineBreaks holds indexes into html of the newlines the source forces. In
    // "a\nb<span\nstyle=\"x\">c</span>\nd" with {1, 8, 27}, indexes 1 and 27 become breaks. Index
    // 8 lies inside the span tag and vanishes with it, so the result is "a⏎bc⏎d".
    struct Case {
        const char16_t* html;
        QList<qsizetype> lineBreaks;
        const char* plain;
    };
    const Case cases[] = {
        {u"a\nb", {}, "a b"},
        {u"a\nb", {1}, "a⏎b"},
        {u"a \n b", {2}, "a⏎b"},
        {u"a\n\nb", {1, 2}, "a⏎⏎b"},
        {u"a\nb<span\nstyle=\"x\">c</span>\nd", {1, 8, 27}, "a⏎bc⏎d"},
        {u"a<!--\n-->b<style>\n</style>c\nd", {5, 17}, "abc d"},
    };
    for (const Case& c : cases) {
        const QString html = QString::fromUtf16(c.html);
        SCOPED_TRACE(html.toStdString());
        EXPECT_EQ(test::Shown(HtmlToPlainText(html, c.lineBreaks).Text), QString::fromUtf8(c.plain));
    }
}

// Every entry of the table is read back after "&" and before ";tail". It must yield its one or two
// code points and a Length covering exactly the reference, so "tail" is never consumed.
TEST(GiftHtmlText, KnowsEveryNamedReferenceOfHtml)
{
    // The named references of HTML that end in ";": the list is closed, none is added any more.
    ASSERT_EQ(kHtmlEntityCount, 2125u);
    for (std::size_t i = 0; i < kHtmlEntityCount; ++i) {
        const HtmlEntity& entity = kHtmlEntities[i];
        if (i > 0) {
            // Names must rise strictly from entry to entry, which also rules out any name
            // appearing twice.
            EXPECT_LT(std::string_view(kHtmlEntities[i - 1].Name), std::string_view(entity.Name));
        }
        const QString written = u'&' + QString::fromLatin1(entity.Name) + u';';
        SCOPED_TRACE(written.toStdString());
        QString expected = QString::fromUcs4(&entity.First, 1);
        // A Second of 0 marks a reference of a single code point.
        if (entity.Second != 0)
            expected += QString::fromUcs4(&entity.Second, 1);
        const std::optional<CharacterReference> reference = ReadCharacterReference(written + QStringLiteral("tail"));
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->Text, expected);
        EXPECT_EQ(reference->Length, written.size());
    }
}

TEST(GiftHtmlText, NamesNoReferenceWithoutItsSemicolon)
{
    // Without its ";" nothing is read, not even "&amp". An unknown name also reads as nothing, and
    // "&ampx;" shows that a known name does not match as the prefix of a longer one.
    for (const char16_t* text : {u"&amp", u"&", u"&;", u"&#", u"&#x", u"&nosuchname;", u"&am;", u"&ampx;"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_FALSE(ReadCharacterReference(QString::fromUtf16(text)).has_value());
    }
}

}  // namespace
}  // namespace quizmelt
