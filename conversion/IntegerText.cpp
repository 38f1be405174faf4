/*
 * Parses 32-bit integers from text. ParseInt skips leading spaces and takes one sign. A $, x, X,
 * 0x or 0X prefix selects hexadecimal, and anything else is read as decimal. ParseIntOr gives a
 * fallback on failure, and IntText writes the number back.
 */
#include "IntegerText.h"

namespace quizmelt {

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool ParseHex(QStringView digits, bool negative, std::int32_t& value)
{
    if (digits.isEmpty())
        return false;
    std::uint32_t bits = 0;
    for (QChar c : digits) {
        const int digit = HexDigit(c);
        // The check comes before the multiplication: above 0x0FFFFFFF, one more digit would pass
        // 32 bits. Leading zeros keep bits at 0, so they are allowed. "$FFFFFFFF" is accepted and
        // gives -1.
        if (digit < 0 || bits > 0x0FFFFFFFu)
            return false;
        bits = bits * 16 + static_cast<std::uint32_t>(digit);
    }
    // The 32 bits are a two's-complement value; the sign negates it in 32 bits.
    if (negative)
        bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool ParseDecimal(QStringView digits, bool negative, std::int32_t& value)
{
    if (digits.isEmpty())
        return false;
    // The limit is one higher for a negative number, so "-2147483648" is accepted and "2147483648"
    // is not.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (QChar c : digits) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Checking after each digit keeps the 64-bit magnitude far from overflowing.
        if (magnitude > limit)
            return false;
    }
    value = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

}  // namespace

bool ParseInt(QStringView s, std::int32_t& value)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // Every character after the prefix must be a digit, so trailing spaces, text, or a space after
    // the sign make the parse fail.
    const QStringView rest = s.sliced(i);
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return ParseHex(rest.sliced(1), negative, value);
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        return ParseHex(rest.sliced(2), negative, value);
    return ParseDecimal(rest, negative, value);
}

std::int32_t ParseIntOr(QStringView s, std::int32_t fallback)
{
    std::int32_t value = 0;
    return ParseInt(s, value) ? value : fallback;
}

QString IntText(std::int32_t n)
{
    return QString::number(n);
}

}  // namespace quizmelt
