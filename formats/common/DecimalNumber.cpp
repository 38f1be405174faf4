/*
 * Reads a plain decimal number (sign, digits, optional fraction and exponent) into its digits and
 * the place of its point, then writes it back in the shortest positional form: no exponent, no
 * leading or trailing zeros. Text that is not wholly such a number, or whose point lies beyond the
 * places a double reaches, gives nullopt.
 */
#include "DecimalNumber.h"

namespace quizmelt {

namespace {

// A double reaches up to about 1.8e308 and down to about 4.9e-324.
constexpr qsizetype kHighestPlace = 309;
constexpr qsizetype kLowestPlace = -323;
// Exponents this large are beyond those places whatever the digits are.
constexpr qsizetype kExponentCap = 100'000'000;

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A number as its significant digits and the place of the decimal point:
// the value is 0.Digits times ten to the power Point.
struct Decimal {
    bool Negative = false;
    QString Digits;
    qsizetype Point = 0;
};

class NumberReader {
public:
    explicit NumberReader(QStringView text) : text_(text) {}

    std::optional<Decimal> Read()
    {
        Decimal number;
        number.Digits.reserve(text_.size());
        number.Negative = TakeSign();
        // Digits before and after the point go into one string, and only the count before it fixes
        // Point; one digit on either side suffices, so "5." and ".5" pass, but "." does not.
        const qsizetype integerDigits = TakeDigits(number.Digits);
        qsizetype fractionDigits = 0;
        if (Take(u'.'))
            fractionDigits = TakeDigits(number.Digits);
        if (integerDigits + fractionDigits == 0)
            return std::nullopt;
        qsizetype exponent = 0;
        if (Take(u'e') || Take(u'E')) {
            const bool negative = TakeSign();
            const std::optional<qsizetype> value = TakeExponent();
            if (!value)
                return std::nullopt;
            exponent = negative ? -*value : *value;
        }
        // Any character left over, a blank included, rejects the whole text.
        if (at_ != text_.size())
            return std::nullopt;
        // Example: "-0012.500e1" gives the digits "0012500", 4 integer digits and exponent 1, so
        // Point is 5.
        number.Point = integerDigits + exponent;
        return number;
    }

private:
    bool Take(QChar c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool TakeSign()
    {
        if (Take(u'-'))
            return true;
        Take(u'+');
        return false;
    }

    qsizetype TakeDigits(QString& digits)
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && IsDigit(text_[at_]))
            digits.append(text_[at_++]);
        return at_ - start;
    }

    std::optional<qsizetype> TakeExponent()
    {
        const qsizetype start = at_;
        qsizetype value = 0;
        for (; at_ < text_.size() && IsDigit(text_[at_]); ++at_)
            value = std::min(value * 10 + (text_[at_].unicode() - u'0'), kExponentCap);
        if (at_ == start)
            return std::nullopt;
        return value;
    }

    QStringView text_;
    qsizetype at_ = 0;
};

// Leading zeros move the point; trailing ones only lengthen the digits.
void DropZeros(Decimal& number)
{
    qsizetype leading = 0;
    while (leading < number.Digits.size() && number.Digits[leading] == u'0')
        ++leading;
    number.Digits.remove(0, leading);
    // Continuing the example: two leading zeros go, leaving "12500" with Point 3, and the trailing
    // zeros then leave "125".
    number.Point -= leading;
    qsizetype kept = number.Digits.size();
    while (kept > 0 && number.Digits[kept - 1] == u'0')
        --kept;
    number.Digits.truncate(kept);
}

QString Spelled(const Decimal& number)
{
    const qsizetype count = number.Digits.size();
    QString text;
    if (number.Negative)
        text.append(u'-');
    // "0.05" ends as digits "5" with Point -1 and is spelled "0." then one zero then "5"; the
    // example's Point 3 with 3 digits takes the second branch, giving "-125".
    if (number.Point <= 0) {
        text.append(u"0.");
        text.append(QString(-number.Point, u'0'));
        text.append(number.Digits);
    } else if (number.Point >= count) {
        text.append(number.Digits);
        text.append(QString(number.Point - count, u'0'));
    } else {
        text.append(QStringView(number.Digits).first(number.Point));
        text.append(u'.');
        text.append(QStringView(number.Digits).sliced(number.Point));
    }
    return text;
}

}  // namespace

std::optional<QString> ShortestDecimal(QStringView text)
{
    std::optional<Decimal> number = NumberReader(text).Read();
    if (!number)
        return std::nullopt;
    DropZeros(*number);
    // All zeros leave no digits, and the result is plain "0", any minus sign dropped.
    if (number->Digits.isEmpty())
        return QStringLiteral("0");
    if (number->Point > kHighestPlace || number->Point < kLowestPlace)
        return std::nullopt;
    return Spelled(*number);
}

}  // namespace quizmelt
