// Trimming, searching, cutting, replacing and splitting of task text.

#include "TestSupport.h"

#include "Failure.h"
#include "TextPrimitives.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

using test::Q;

// Together the cases fix the blank set. Every code unit from U+0000 to U+0020 is trimmed from both
// ends. U+007F, U+00A0, U+0085, U+2028, U+2003, U+3000 and the byte-order mark all stay, and
// blanks between other characters are kept.
TEST(TextPrimitives, TrimBlanksRemovesU0000ToU0020AndNothingElse)
{
    struct Case {
        const char* name;
        std::u16string_view text;
        std::u16string_view trimmed;
    };
    const Case cases[] = {
        {"tab, space, CR, LF", u"\t x \r\n"sv, u"x"sv},
        {"no-break spaces are no blanks", u"\u00A0x\u00A0"sv, u"\u00A0x\u00A0"sv},
        {"spaces only", u"   "sv, u""sv},
        {"empty", u""sv, u""sv},
        {"control characters are blanks", u"\u0001\u0008\u000E\u001F\u0000x\u0000\u001B"sv, u"x"sv},
        {"blanks inside stay", u" a \t b "sv, u"a \t b"sv},
        {"other Unicode breaks and spaces stay", u"\u0085\u2028x\u2003\u3000"sv,
         u"\u0085\u2028x\u2003\u3000"sv},
        {"byte-order mark stays", u"\uFEFFx "sv, u"\uFEFFx"sv},
        {"DEL is no blank", u"\u007Fx\u007F"sv, u"\u007Fx\u007F"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimBlanks(Q(c.text)), Q(c.trimmed));
        // The view form must give the same result as the copying form in every case, empty results
        // included.
        EXPECT_EQ(TrimBlanksView(Q(c.text)).toString(), Q(c.trimmed));
    }
}

// TextPos gives a one-based position, and 0 when there is no match: "}" at index 1 of "a}b}" gives
// 2, and an empty sub or an empty s gives 0. The search is exact, so "B" is not found in "abc" and
// U+0416 matches only the second character.
TEST(TextPrimitives, TextPosGivesTheFirstExactOccurrence)
{
    struct Case {
        std::u16string_view sub;
        std::u16string_view s;
        qsizetype position;
    };
    const Case cases[] = {
        {u"}"sv, u"a}b}"sv, 2},
        {u"B"sv, u"abc"sv, 0},
        {u""sv, u"abc"sv, 0},
        {u"a"sv, u""sv, 0},
        {u""sv, u""sv, 0},
        {u"bc"sv, u"abcbc"sv, 2},
        {u"abcd"sv, u"abc"sv, 0},
        {u"\u0416"sv, u"\u0436\u0416"sv, 2},
        // A character beyond the BMP counts as two.
        {u"x"sv, u"\U0001F600x"sv, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Q(c.sub).toStdString() + " in " + Q(c.s).toStdString());
        EXPECT_EQ(TextPos(Q(c.sub), Q(c.s)), c.position);
    }
}

// SubText counts from 1, as ("abc", 3, 1) giving "c" shows. An index below 1 is taken as 1. An
// index past the end, or a count of zero or less, gives an empty text. A count that runs past the
// end is cut at the end. The last case shows the cut is made in UTF-16 code units and can keep one
// half of a surrogate pair.
TEST(TextPrimitives, SubTextClampsIndexAndCount)
{
    struct Case {
        std::u16string_view s;
        qsizetype index;
        qsizetype count;
        std::u16string_view result;
    };
    const Case cases[] = {
        {u"abc"sv, 0, 2, u"ab"sv},
        {u"abc"sv, -7, 2, u"ab"sv},
        {u"abc"sv, 2, 100, u"bc"sv},
        {u"abc"sv, 4, 1, u""sv},
        {u"abc"sv, 2, -1, u""sv},
        {u"abc"sv, 2, 0, u""sv},
        {u"abc"sv, 3, 1, u"c"sv},
        {u"abc"sv, 1, 3, u"abc"sv},
        {u""sv, 1, 1, u""sv},
        {u"a\U0001F600"sv, 2, 1, u"\xD83D"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Q(c.s).toStdString() << " " << c.index << " " << c.count);
        EXPECT_EQ(SubText(Q(c.s), c.index, c.count), Q(c.result));
    }
}

// A replacement: in s, every occurrence of old gives way to replacement.
struct ReplaceCase {
    const char* name;
    std::u16string_view s;
    std::u16string_view old;
    std::u16string_view replacement;
    std::u16string_view result;
};

// Matches are found from the left, and the scan resumes after each replaced match, so "aaa" with
// "aa" gives "ba". Inserted text is never searched again: "a" to "aa" in "aa" gives "aaaa". An
// empty old text leaves the input as it is. In the backslash case the only match starts at the
// second of the three backslashes, so the first one stays in front of the marker.
TEST(TextPrimitives, ReplaceAllExactScansFromTheLeftWithoutRescanning)
{
    const ReplaceCase cases[] = {
        {"no overlap", u"aaa"sv, u"aa"sv, u"b"sv, u"ba"sv},
        {"empty old", u"abc"sv, u""sv, u"x"sv, u"abc"sv},
        {"inserted text is not scanned", u"aa"sv, u"a"sv, u"aa"sv, u"aaaa"sv},
        {"empty text", u""sv, u"a"sv, u"b"sv, u""sv},
        {"no occurrence", u"abc"sv, u"x"sv, u"y"sv, u"abc"sv},
        {"everything goes", u"abcabc"sv, u"abc"sv, u""sv, u""sv},
        {"case counts", u"Aba"sv, u"a"sv, u"x"sv, u"Abx"sv},
        {"marker back to a line break", u"a^*^*^*^*^b^*^*^*^*^"sv, u"^*^*^*^*^"sv, u"\r\n"sv,
         u"a\r\nb\r\n"sv},
        {"three backslashes keep one", u"x\\\\\\\r\ny"sv, u"\\\\\r\n"sv, u"^*^*^*^*^"sv,
         u"x\\^*^*^*^*^y"sv},
        {"no case folding of Cyrillic", u"\u041F\u043F"sv, u"\u043F"sv, u"-"sv, u"\u041F-"sv},
        {"old longer than the text", u"ab"sv, u"abc"sv, u"x"sv, u"ab"sv},
        {"occurrence at the very end", u"xab"sv, u"ab"sv, u"-"sv, u"x-"sv},
        {"part of an occurrence at the end", u"a^*^*"sv, u"^*^*^*^*^"sv, u"\r\n"sv, u"a^*^*"sv},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceAllExact(Q(c.s), Q(c.old), Q(c.replacement)), Q(c.result));
    }
}

// Each code unit is folded on its own. Case mixes match in Latin and Cyrillic, U+0401 matches
// U+0451, and both sigma forms match the capital sigma. Text outside a match keeps its case, as
// "aXbXc" becoming "aybyc" shows. Sharp s never matches "SS", because folding maps one unit only
// to one unit.
TEST(TextPrimitives, ReplaceAllNoCaseFoldsEachCodeUnitAndKeepsTheRestOfTheText)
{
    const ReplaceCase cases[] = {
        {"Latin", u"xAbx"sv, u"ab"sv, u"-"sv, u"x-x"sv},
        {"Cyrillic", u"\u041F\u0420\u0418\u0412\u0415\u0422 \u043C\u0438\u0440"sv,
         u"\u043F\u0440\u0438\u0432\u0435\u0442"sv, u"Hi"sv, u"Hi \u043C\u0438\u0440"sv},
        {"every case mix", u"\u041F\u0440\u0438 \u043F\u0420\u0418 \u043F\u0440\u0438"sv,
         u"\u041F\u0440\u0418"sv, u"*"sv, u"* * *"sv},
        {"yo", u"\u0401\u043B\u043A\u0430"sv, u"\u0451\u041B"sv, u"*"sv, u"*\u043A\u0430"sv},
        {"letters outside keep their case", u"aXbXc"sv, u"x"sv, u"y"sv, u"aybyc"sv},
        {"empty old", u"ab"sv, u""sv, u"z"sv, u"ab"sv},
        {"empty text", u""sv, u"a"sv, u"z"sv, u""sv},
        {"no overlap", u"AaA"sv, u"aa"sv, u"b"sv, u"bA"sv},
        // Sharp s has no one-unit upper case, so it never matches "SS".
        {"one unit to one unit", u"stra\u00DFe"sv, u"SS"sv, u"-"sv, u"stra\u00DFe"sv},
        {"final sigma", u"\u03C2\u03C3"sv, u"\u03A3"sv, u"x"sv, u"xx"sv},
        {"dash after a line break", u"a\r\n\u2013 b\r\n\u2013c"sv, u"\r\n\u2013"sv, u"\r\n-"sv,
         u"a\r\n- b\r\n-c"sv},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceAllNoCase(Q(c.s), Q(c.old), Q(c.replacement)), Q(c.result));
    }
}

// SplitText cuts at each separator found from the left and keeps the empty pieces, so in every
// case here n separators give n+1 pieces. With three CR LFs between A and B, the first two form
// the separator and the third stays at the start of the next piece.
TEST(TextPrimitives, SplitTextKeepsEveryPieceEmptyOnesIncluded)
{
    const QString separator = QStringLiteral("\r\n\r\n");
    struct Case {
        const char* name;
        std::u16string_view text;
        QList<QString> pieces;
    };
    const Case cases[] = {
        {"two pieces", u"A\r\n\r\nB"sv, {"A", "B"}},
        {"odd break stays with the next piece", u"A\r\n\r\n\r\nB"sv, {"A", "\r\nB"}},
        {"two separators in a row", u"A\r\n\r\n\r\n\r\nB"sv, {"A", "", "B"}},
        {"separator at the end", u"A\r\n\r\n"sv, {"A", ""}},
        {"separator at the start", u"\r\n\r\nA"sv, {"", "A"}},
        {"separator alone", u"\r\n\r\n"sv, {"", ""}},
        {"single break", u"A\r\nB"sv, {"A\r\nB"}},
        {"no separator", u"x"sv, {"x"}},
        {"LF LF is no separator", u"A\n\nB"sv, {"A\n\nB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::Strings(SplitText(Q(c.text), separator)), c.pieces);
    }
}

// An empty text is not split into a single empty piece: SplitText throws a Failure whose message
// names index 1.
TEST(TextPrimitives, SplitTextFailsOnAnEmptyText)
{
    try {
        SplitText(u"", u"\r\n\r\n");
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("Index out of bounds (1)"));
    }
}

}  // namespace
}  // namespace quizmelt
