// The texts of a Moodle XML file go straight into its bytes: UTF-8 and the
// XML escapes made in one pass must give what escaping the UTF-16 text and
// encoding it afterwards gives.

#include "TestSupport.h"

#include "MoodleXmlText.h"
#include "WriterText.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::Q;

// The slow and plain way: each character as written, escaped in UTF-16, then encoded.
QByteArray EscapedThenEncoded(QStringView text, bool attribute)
{
    QString xml;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = WrittenCharacter(text, i);
        if (c == u'&')
            xml += QStringLiteral("&amp;");
        else if (c == u'<')
            xml += QStringLiteral("&lt;");
        else if (c == u'>')
            xml += QStringLiteral("&gt;");
        else if (c == u'"' && attribute)
            xml += QStringLiteral("&quot;");
        else
            xml += c;
    }
    return xml.toUtf8();
}

TEST(MoodleXmlText, EscapesAndEncodesCharactersAsTheyAreWritten)
{
    struct Case {
        QString text;
        QByteArray xml;
        QByteArray xmlOfHtml;
    };
    const Case cases[] = {
        {QStringLiteral("a<b & c>d \"q\""), "a&lt;b &amp; c&gt;d \"q\"", "a&amp;lt;b &amp;amp; c&amp;gt;d \"q\""},
        {QStringLiteral("one\ntwo\tthree"), "one\ntwo\tthree", "one&lt;br&gt;two\tthree"},
        {QStringLiteral("a\u00A0b \u07FF\u0800\uFFFD"), "a\xC2\xA0" "b \xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD",
         "a&amp;nbsp;b \xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD"},
        {QStringLiteral("Ж😀"), "\xD0\x96\xF0\x9F\x98\x80", "\xD0\x96\xF0\x9F\x98\x80"},
        // Control characters as spaces; a surrogate without its pair, U+FFFE and U+FFFF as U+FFFD.
        {Q(u"a\x01" u"b\x1F"), "a b ", "a b "},
        {Q(u"\xD800" u"a\xDC00\xDBFF"), "\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {Q(u"\xDC00\xD800\xFFFE\xFFFF"), QByteArray("\xEF\xBF\xBD").repeated(4), QByteArray("\xEF\xBF\xBD").repeated(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray xml = "kept:";
        AppendXmlUtf8(xml, c.text);
        EXPECT_EQ(xml, "kept:" + c.xml);
        QByteArray xmlOfHtml = "kept:";
        AppendXmlOfHtmlUtf8(xmlOfHtml, c.text);
        EXPECT_EQ(xmlOfHtml, "kept:" + c.xmlOfHtml);
    }
    QByteArray attribute;
    AppendXmlUtf8(attribute, u"\"a\" & b", true);
    EXPECT_EQ(attribute, "&quot;a&quot; &amp; b");
}

TEST(MoodleXmlText, OnePassGivesWhatEscapingThenEncodingGives)
{
    // Units that escape, grow to two, three or four bytes, or stand alone;
    // runs of escapes longer than the room made for plain characters.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("Ж"), QStringLiteral("€"), QStringLiteral("😀"),
                              QStringLiteral("&"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("\""),
                              QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("\u00A0"),
                              Q(u"\x01"), Q(u"\xD83D"), Q(u"\xDE00"), Q(u"\xFFFF"), QStringLiteral("\n").repeated(50)};
    QRandomGenerator random(20261218);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int n = random.bounded(40); n > 0; --n)
            text += pieces[random.bounded(int(std::size(pieces)))];
        SCOPED_TRACE(text.toStdString());
        const bool attribute = random.bounded(2) == 1;
        QByteArray xml;
        AppendXmlUtf8(xml, text, attribute);
        ASSERT_EQ(xml, EscapedThenEncoded(text, attribute));
        QByteArray xmlOfHtml;
        AppendXmlOfHtmlUtf8(xmlOfHtml, text);
        ASSERT_EQ(xmlOfHtml, EscapedThenEncoded(HtmlOfText(text), false));
    }
}

}  // namespace
}  // namespace quizmelt
