#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace quizmelt {

// Reads s as a signed 32-bit integer: leading spaces, one optional sign, then
// decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X",
// and nothing after the digits. False when s is no such integer.
bool ParseInt(QStringView s, std::int32_t& value);

// The value of s, or fallback when s is no integer by ParseInt.
std::int32_t ParseIntOr(QStringView s, std::int32_t fallback);

// Decimal digits with a leading "-" for a negative n.
QString IntText(std::int32_t n);

}  // namespace quizmelt
