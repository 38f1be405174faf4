// Reading and writing 32-bit integers: input values and place numbers.

#include "TestSupport.h"

#include "TextPrimitives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace quizmelt {
namespace {

TEST(IntegerText, ParseIntReadsDecimalAndHexadecimalOrFails)
{
    struct Case {
        const char16_t* text;
        std::optional<std::int32_t> value;
    };
    // Leading spaces are allowed, but a tab, a no-break space or a trailing blank is not. One sign
    // may come, then an optional "$", "x" or "0x" in either case. Hex holds at most 8 significant
    // digits and wraps to 32 bits: "$FFFFFFFF" is -1, and "-$FFFFFFFF" negates that to 1.
    // "$000000001" shows that leading zeros don't count. Decimal values must fit the int32 range
    // exactly.
    const Case cases[] = {
        {u"12", 12},
        {u"  12", 12},
        {u"12 ", std::nullopt},
        {u"\t12", std::nullopt},
        {u"\u00A012", std::nullopt},
        {u"+7", 7},
        {u"-7", -7},
        {u" -7", -7},
        {u"- 7", std::nullopt},
        {u"+-7", std::nullopt},
        {u"007", 7},
        {u"0", 0},
        {u"-0", 0},
        {u"$1F", 31},
        {u"x1f", 31},
        {u"X1F", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"  $a", 10},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"x", std::nullopt},
        {u"$G", std::nullopt},
        {u"$1 ", std::nullopt},
        {u"$ 1", std::nullopt},
        {u"$$1", std::nullopt},
        {u"$FFFFFFFF", -1},
        {u"$80000000", std::numeric_limits<std::int32_t>::min()},
        {u"-$80000000", std::numeric_limits<std::int32_t>::min()},
        {u"-$FFFFFFFF", 1},
        {u"$7FFFFFFF", 2147483647},
        {u"$000000001", 1},
        {u"$100000000", std::nullopt},
        {u"$FFFFFFFF0", std::nullopt},
        {u"2147483647", 2147483647},
        {u"2147483648", std::nullopt},
        {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {u"-2147483649", std::nullopt},
        {u"0000000000002147483647", 2147483647},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"\uFF11", std::nullopt},  // a full-width digit is no digit
        {u"five", std::nullopt},
        {u"{a}", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // The variable is preset to a marker, and its value is compared only when ParseInt reports
        // success.
        std::int32_t value = 12345;
        const bool read = ParseInt(text, value);
        EXPECT_EQ(read, c.value.has_value());
        if (read && c.value) {
            EXPECT_EQ(value, *c.value);
        }
        // ParseIntOr must agree with ParseInt: the value that was read, or else the default of
        // -99.
        EXPECT_EQ(ParseIntOr(text, -99), c.value.value_or(-99));
    }
}

// The default is returned only when no integer is read. A real -1 read with a default of 5 stays
// -1.
TEST(IntegerText, ParseIntOrGivesTheDefaultOnlyForNoInteger)
{
    EXPECT_EQ(ParseIntOr(u"7", -1), 7);
    EXPECT_EQ(ParseIntOr(u"+", -1), -1);
    EXPECT_EQ(ParseIntOr(u"-1", 5), -1);
    EXPECT_EQ(ParseIntOr(u"=", 0), 0);
}

TEST(IntegerText, IntTextWritesPlainDecimalDigits)
{
    struct Case {
        std::int32_t n;
        const char* text;
    };
    const Case cases[] = {
        {-5, "-5"},
        {0, "0"},
        {10, "10"},
        {-1, "-1"},
        {1234567, "1234567"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntText(c.n), QString::fromLatin1(c.text));
        // Each written value, both limits included, must read back unchanged.
        EXPECT_EQ(ParseIntOr(IntText(c.n), 0), c.n);
    }
}

}  // namespace
}  // namespace quizmelt
