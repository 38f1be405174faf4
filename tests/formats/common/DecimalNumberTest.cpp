// The shortest decimal spelling of the numbers in numerical answers (GIFT, Moodle XML).

#include "TestSupport.h"

#include "DecimalNumber.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

// One table row: a numeral as written in a numerical answer, and the spelling ShortestDecimal must
// give for it.
struct NumberCase {
    const char16_t* written;
    const char* spelled;  // nullptr: no number
};

// The exponent is folded into plain digits: "12.5e-1" moves the point one place left to 1.25, and
// "1e3" gives 1000. A sign of zero and any leading or trailing zeros drop, so "-0.0e5" gives "0".
// Blanks, commas, hex, inf, nan and non-ASCII digits give no number. Magnitudes beyond the range
// ("1e309", "1e-325") give none, yet zero with a huge exponent still gives "0".
const NumberCase kNumbers[] = {
    {u"5", "5"},
    {u"05", "5"},
    {u"1e3", "1000"},
    {u"1E3", "1000"},
    {u"1e+3", "1000"},
    {u"2.50", "2.5"},
    {u"-0", "0"},
    {u"-0.0e5", "0"},
    {u"00.000", "0"},
    {u".5", "0.5"},
    {u"-.5", "-0.5"},
    {u"5.", "5"},
    {u"+7", "7"},
    {u"1.5e1", "15"},
    {u"12.5e-1", "1.25"},
    {u"12e-4", "0.0012"},
    {u"-1822", "-1822"},
    {u"100", "100"},
    {u"0.000100", "0.0001"},
    {u"123.456e2", "12345.6"},
    {u"0e999999999999999999999", "0"},
    {u"9.99e308", "999" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                  "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                  "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                  "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                  "0000000000" "0000000000" "0000000000" "0000000000" "0000000000" "0000000000"
                  "000000"},
    {u"1e309", nullptr},
    {u"1e999999999999999999999", nullptr},
    {u"1e-325", nullptr},
    {u"", nullptr},
    {u"-", nullptr},
    {u".", nullptr},
    {u"e5", nullptr},
    {u"1e", nullptr},
    {u"1e-", nullptr},
    {u"1.2.3", nullptr},
    {u"1,5", nullptr},
    {u" 1", nullptr},
    {u"1 ", nullptr},
    {u"0x10", nullptr},
    {u"inf", nullptr},
    {u"nan", nullptr},
    {u"--1", nullptr},
    {u"\u0661", nullptr},  // an Arabic-Indic digit one
};

TEST(DecimalNumber, SpellsEveryNumberShortest)
{
    for (const NumberCase& c : kNumbers) {
        const QString written = QString::fromUtf16(c.written);
        SCOPED_TRACE(written.toStdString());
        const std::optional<QString> spelled = ShortestDecimal(written);
        if (c.spelled) {
            // An ASSERT ends the test at the first missing value, so the dereference below never
            // meets an empty optional.
            ASSERT_TRUE(spelled.has_value());
            EXPECT_EQ(*spelled, QString::fromUtf8(c.spelled));
        } else {
            // Only the first 80 characters of an unexpected spelling are shown, because a spelling
            // can run to hundreds of digits.
            EXPECT_FALSE(spelled.has_value()) << spelled.value_or(QString()).left(80).toStdString();
        }
    }
}

// These are the two ends of the accepted range. 1e-324 still gives a value, written as 323 zeros
// after the point and then a 1; the table's 1e-325 gives none. 1e308 is written as a 1 followed by
// 308 zeros.
TEST(DecimalNumber, ReachesTheSmallestDoubleAndNoFurther)
{
    const std::optional<QString> smallest = ShortestDecimal(u"1e-324");
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(*smallest, QStringLiteral("0.") + QString(323, u'0') + u'1');
    const std::optional<QString> largest = ShortestDecimal(u"1e308");
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(*largest, QStringLiteral("1") + QString(308, u'0'));
}

}  // namespace
}  // namespace quizmelt
