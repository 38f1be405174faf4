// Decoding a task file's bytes by the open dialog's filter and the file's
// byte-order mark; without a mark, well-formed UTF-8 or else Windows-1251.

#include "TestSupport.h"

#include "Failure.h"
#include "SourceDecoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

// Failure messages carry this path. NotUtf8 spells the same path out, so a change to one must be
// made to the other.
const QString kPath = QStringLiteral("/tasks/geo.txt");

using test::Q;

// The size is passed explicitly so that NUL bytes, and everything after them, stay in the array. A
// plain char-pointer constructor would stop at the first NUL and drop the "after a NUL" cases.
QByteArray B(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The decoded text, or "failure: MESSAGE".
QString Decode(const QByteArray& bytes, SourceFilter filter)
{
    // A thrown Failure becomes a string, so a case can expect either a text or a failure and
    // compare both with a single EXPECT_EQ. Any other exception escapes and fails the test.
    try {
        return DecodeSourceBytes(bytes, filter, kPath);
    } catch (const Failure& failure) {
        return QStringLiteral("failure: ") + failure.Message();
    }
}

QString NotUtf8(int column, int line = 1)
{
    return QStringLiteral("failure: File \"/tasks/geo.txt\" is not valid UTF-8 (line %1, column %2)")
        .arg(line)
        .arg(column);
}

// The Qst and Text filters must agree on every input, because both follow the mark or fall back.
// The Utf8Text filter accepts only UTF-8 and fails on anything else, including UTF-16 marks.
TEST(SourceDecoding, TheMarkAndTheFilterChooseTheDecoding)
{
    struct Case {
        const char* name;
        std::string_view bytes;
        QString byMark;    // filters 1 and 2
        QString asUtf8;    // filter 3
    };
    // Example: in D0 96 D1 91 FF, the FF is the first bad byte, and the two letters before it put
    // it at column 3. The whole file is then read as Windows-1251, one character per byte, giving
    // five characters. In the NUL cases, the byte after the NUL still decides the decoding, but
    // the text stops at the NUL.
    const Case cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" "a\xD0\x96"sv, Q(u"a\u0416"sv), Q(u"a\u0416"sv)},
        {"UTF-8 mark alone", "\xEF\xBB\xBF"sv, "", ""},
        {"UTF-16 LE mark", "\xFF\xFE" "A\0\x16\x04"sv, Q(u"A\u0416"sv), NotUtf8(1)},
        {"UTF-16 BE mark", "\xFE\xFF" "\0A\x04\x16"sv, Q(u"A\u0416"sv), NotUtf8(1)},
        {"UTF-16 LE mark alone", "\xFF\xFE"sv, "", NotUtf8(1)},
        {"UTF-16 BE mark alone", "\xFE\xFF"sv, "", NotUtf8(1)},
        {"UTF-16 LE odd last byte", "\xFF\xFE" "A\0B"sv, "A", NotUtf8(1)},
        {"UTF-16 BE odd last byte", "\xFE\xFF" "\0A\0"sv, "A", NotUtf8(1)},
        {"UTF-16 LE mark and one byte", "\xFF\xFE" "A"sv, "", NotUtf8(1)},
        {"UTF-16 LE surrogate pair", "\xFF\xFE" "\x3D\xD8\x00\xDE"sv, Q(u"\U0001F600"sv), NotUtf8(1)},
        {"UTF-16 LE lone surrogate kept", "\xFF\xFE" "\x00\xD8" "A\0"sv, Q(u"\xD800" "A"sv),
         NotUtf8(1)},
        {"second mark in UTF-16", "\xFF\xFE\xFF\xFE" "A\0"sv, Q(u"\uFEFFA"sv), NotUtf8(1)},
        {"second mark in UTF-8", "\xEF\xBB\xBF\xEF\xBB\xBF" "A"sv, Q(u"\uFEFFA"sv), Q(u"\uFEFFA"sv)},
        {"mark inside UTF-8", "A\xEF\xBB\xBF" "B"sv, Q(u"A\uFEFFB"sv), Q(u"A\uFEFFB"sv)},
        {"empty file", ""sv, "", ""},
        {"ASCII", "abc"sv, "abc", "abc"},
        {"UTF-8 without mark", "\xD0\x96\xD1\x91"sv, Q(u"\u0416\u0451"sv), Q(u"\u0416\u0451"sv)},
        {"UTF-8 without mark, four-byte", "a\xF0\x9F\x98\x80"sv, Q(u"a\U0001F600"sv),
         Q(u"a\U0001F600"sv)},
        // The rare Windows-1251 text that is well-formed UTF-8 as a whole: "\u0412\u0451".
        {"Windows-1251 pair that is UTF-8", "\xC2\xB8"sv, Q(u"\u00B8"sv), Q(u"\u00B8"sv)},
        {"one ill-formed byte makes all Windows-1251", "\xD0\x96\xD1\x91\xFF"sv,
         Q(u"\u0420\u2013\u0421\u2018\u044F"sv), NotUtf8(3)},
        // Judged over all bytes: what follows a NUL still counts.
        {"ill-formed after a NUL", "\xD0\x96\0\xFF"sv, Q(u"\u0420\u2013"sv), NotUtf8(3)},
        {"well-formed after a NUL", "\xD0\x96\0\xD0\x96"sv, Q(u"\u0416"sv), Q(u"\u0416"sv)},
        {"shorter than the UTF-8 mark", "\xEF\xBB"sv, Q(u"\u043F\u00BB"sv), NotUtf8(1)},
        {"one byte FF", "\xFF"sv, Q(u"\u044F"sv), NotUtf8(1)},
        {"one byte FE", "\xFE"sv, Q(u"\u044E"sv), NotUtf8(1)},
        {"Windows-1251 letters", "\xC0\xFF\xA8\xB8\x88"sv, Q(u"\u0410\u044F\u0401\u0451\u20AC"sv),
         NotUtf8(1)},
        {"Windows-1251 hole 0x98", "a\x98"sv, Q(u"a\u0098"sv), NotUtf8(2)},
    };
    // Each case is run through all three filters so that any difference between them shows up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Qst), c.byMark);
        EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Text), c.byMark);
        EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Utf8Text), c.asUtf8);
    }
}

TEST(SourceDecoding, EveryAnsiByteBecomesOneCharacter)
{
    // Byte 0 is left out because a NUL would end the text. Bytes 0x80 and above make the input
    // ill-formed UTF-8, so this exercises the Windows-1251 path.
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    const QString text = Decode(bytes, SourceFilter::Qst);
    // Line breaks aside (CR and LF become CR LF), one character per byte.
    ASSERT_EQ(text.size(), 255 + 2);
    // No byte may turn into U+FFFD, not even the 0x98 hole, which the table above maps to U+0098.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
}

TEST(SourceDecoding, InvalidUtf8FailsAtTheLineAndColumnOfTheFirstBadSequence)
{
    // When line is 0 the bytes are well-formed, and text holds the expected decoding.
    struct Case {
        const char* name;
        std::string_view bytes;
        int line;    // 0: valid
        int column;  // characters (UTF-16 code units) before the bad byte in its line, plus one
        std::u16string_view text = u""sv;
    };
    const Case cases[] = {
        {"lone continuation byte", "ab\x80"sv, 1, 3},
        {"overlong two-byte NUL", "\xC0\x80"sv, 1, 1},
        {"overlong two-byte", "x\xC1\xBF"sv, 1, 2},
        {"overlong three-byte", "a\xE0\x80\x80"sv, 1, 2},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF"sv, 1, 1},
        {"surrogate", "ab\xED\xA0\x80"sv, 1, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80"sv, 1, 1},
        {"lead byte F5", "\xF5\x80\x80\x80"sv, 1, 1},
        {"byte FF", "\xD0\x96\xFF"sv, 1, 2},
        {"truncated at the end", "ab\xE2\x82"sv, 1, 3},
        {"truncated four-byte at the end", "\xF0\x9F\x98"sv, 1, 1},
        {"lead byte alone at the end", "abc\xD0"sv, 1, 4},
        {"truncated inside", "\xE2\x82" "a"sv, 1, 1},
        {"bad after a good four-byte, which is two characters", "ok\xF0\x9F\x98\x80\xC3"sv, 1, 5},
        {"second byte no continuation", "\xD0\x96\xC3("sv, 1, 2},
        {"the mark is no character", "\xEF\xBB\xBF" "a\x80"sv, 1, 2},
        {"bad after sixteen ASCII bytes", "0123456789abcdef\x80"sv, 1, 17},
        {"bad in the middle of an ASCII run", "abcdefghi\x80jklmnopqrstuvwxyz"sv, 1, 10},
        {"bad as the eighth byte", "abcdefg\xFF"sv, 1, 8},
        {"bad after Cyrillic and ASCII", "\xD0\x96" "abcdefgh" "\xD0\x96\xC0"sv, 1, 11},
        {"bad right after the mark", "\xEF\xBB\xBF\xC0"sv, 1, 1},
        {"every kind of line break ends a line", "a\r\nb\rc\nd\n\re\xFF"sv, 6, 2},
        {"columns start again on a new line", "\xD0\x96\xD0\x96\r\n\xD0\x96\x80"sv, 2, 2},
        {"bad first on a line", "ab\n\x80"sv, 2, 1},
        {"a line break after the mark", "\xEF\xBB\xBF\r\n\xC0"sv, 2, 1},
        {"highest code point", "\xF4\x8F\xBF\xBF"sv, 0, 0, u"\U0010FFFF"sv},
        {"noncharacter is well-formed", "\xEF\xBF\xBF"sv, 0, 0, u"\uFFFF"sv},
        {"last before the surrogates", "\xED\x9F\xBF"sv, 0, 0, u"\uD7FF"sv},
        {"first after the surrogates", "\xEE\x80\x80"sv, 0, 0, u"\uE000"sv},
        {"four-byte", "\xF0\x9F\x98\x80"sv, 0, 0, u"\U0001F600"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A positive line means failure at that line and column; otherwise the case expects the
        // decoded text.
        const QString expected = c.line > 0 ? NotUtf8(c.column, c.line) : Q(c.text);
        EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Utf8Text), expected);
        // Only with a UTF-8 mark must Qst fail the same way. Without the mark, Qst would fall back
        // to Windows-1251 instead of failing.
        if (B(c.bytes).startsWith("\xEF\xBB\xBF")) {
            EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Qst), expected);
        }
    }
}

TEST(SourceDecoding, TextEndsAtNulAndLineBreaksBecomeCrLf)
{
    struct Case {
        const char* name;
        std::string_view bytes;
        QString text;
    };
    // In "NUL between CR and LF", the NUL cuts the text before the LF, so the CR stands alone and
    // becomes CR LF. In "all break forms", \n\r and \r\r each count as two breaks.
    const Case cases[] = {
        {"NUL cuts", "a\r\nb\0c\r\nd"sv, "a\r\nb"},
        {"NUL first", "\0abc"sv, ""},
        {"NUL in UTF-16", "\xFF\xFE" "a\0\0\0b\0"sv, "a"},
        {"NUL after a mark", "\xEF\xBB\xBF\0a"sv, ""},
        {"NUL between CR and LF", "a\r\0\nb"sv, "a\r\n"},
        {"all break forms", "a\rb\nc\r\nd\n\re\r\rf"sv, "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf"},
        {"lone CR at the end", "a\r"sv, "a\r\n"},
        {"CR LF only", "a\r\nb\r\n"sv, "a\r\nb\r\n"},
        {"a lone LF among CR LF", "a\r\nb\nc\r\n"sv, "a\r\nb\r\nc\r\n"},
        {"LF first", "\na"sv, "\r\na"},
        {"lone LF at the end", "a\n"sv, "a\r\n"},
        {"UTF-16 breaks", "\xFE\xFF\0a\0\n\0\r\0b"sv, "a\r\n\r\nb"},
        {"other breaks stay", "a\x0B\x0C" "b"sv, "a\x0B\x0C" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Qst), c.text);
        // UTF-16 inputs are skipped for Utf8Text because that filter rejects them, as the first
        // test shows.
        if (!B(c.bytes).startsWith("\xFE\xFF") && !B(c.bytes).startsWith("\xFF\xFE")) {
            EXPECT_EQ(Decode(B(c.bytes), SourceFilter::Utf8Text), c.text);
        }
    }
}

}  // namespace
}  // namespace quizmelt
