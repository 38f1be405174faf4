/*
 * Decodes one HTML character reference at the start of a text, the way browsers do.
 * ReadCharacterReference sends "&#" to the numeric reader and anything else to the named reader.
 * The numeric reader parses decimal or hex digits and maps the code through BrowserCodePoint. The
 * named reader collects ASCII letters and digits up to a required ";" and binary-searches the
 * entity table. Each returns the decoded text and how many characters of the HTML it used.
 */
#include "HtmlCharacterReference.h"

#include "HtmlEntityTable.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quizmelt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kBeyondUnicode = 0x110000;
// The name loop stops after this many characters, so "&" followed by 40 letters and ";" is no
// reference.
constexpr qsizetype kLongestEntityName = 32;

// Numeric references to 0x80..0x9F name the characters of Windows-1252 there,
// as browsers read them; 0 keeps the code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    // Starting at base makes any non-digit fail the final test. So does "a" in decimal: it gives
    // 10, which is not below 10.
    int value = base;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

char32_t BrowserCodePoint(char32_t code)
{
    // NUL, surrogate codes and values past Unicode all become U+FFFD.
    if (code == 0 || code >= kBeyondUnicode || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    // code - 0x80 runs from 0 to 31, which stays inside the table.
    if (code >= 0x80 && code <= 0x9F && kWindows1252High[code - 0x80] != 0)
        return kWindows1252High[code - 0x80];
    return code;
}

QString FromCodePoints(char32_t first, char32_t second)
{
    QString text = QString::fromUcs4(&first, 1);
    // A Second of 0 means the entity stands for a single code point.
    if (second != 0)
        text += QString::fromUcs4(&second, 1);
    return text;
}

// text begins with "&#".
std::optional<CharacterReference> ReadNumeric(QStringView text)
{
    qsizetype at = 2;
    int base = 10;
    // An "x" or "X" after "&#" switches to hex. "&#x;" then has no digits and is no reference.
    if (at < text.size() && (text[at] == u'x' || text[at] == u'X')) {
        base = 16;
        ++at;
    }
    const qsizetype digitsStart = at;
    char32_t code = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0)
            break;
        // Past Unicode the value no longer matters: it stays there and cannot overflow.
        code = std::min<char32_t>(code * base + digit, kBeyondUnicode);
    }
    if (at == digitsStart)
        return std::nullopt;
    // The ";" is optional and counted in Length only when present, so "&#233x" takes five
    // characters.
    if (at < text.size() && text[at] == u';')
        ++at;
    // Any run of digits reaching 0x110000, such as "&#1114112;", stays capped there and decodes to
    // U+FFFD.
    return CharacterReference{FromCodePoints(BrowserCodePoint(code), 0), at};
}

const HtmlEntity* FindEntity(std::string_view name)
{
    const HtmlEntity* const end = kHtmlEntities + kHtmlEntityCount;
    const HtmlEntity* found =
        std::lower_bound(kHtmlEntities, end, name, [](const HtmlEntity& entity, std::string_view key) {
            return std::string_view(entity.Name) < key;
        });
    return found != end && std::string_view(found->Name) == name ? found : nullptr;
}

// text begins with "&" and a character that is not "#".
std::optional<CharacterReference> ReadNamed(QStringView text)
{
    std::string name;
    qsizetype at = 1;
    for (; at < text.size() && at <= kLongestEntityName && IsAsciiAlphanumeric(text[at]); ++at)
        name.push_back(static_cast<char>(text[at].unicode()));
    // A named reference counts only with its ";", so "&amp" without ";" and "& " both give
    // nullopt.
    if (name.empty() || at >= text.size() || text[at] != u';')
        return std::nullopt;
    const HtmlEntity* entity = FindEntity(name);
    if (!entity)
        return std::nullopt;
    return CharacterReference{FromCodePoints(entity->First, entity->Second), at + 1};
}

}  // namespace

std::optional<CharacterReference> ReadCharacterReference(QStringView text)
{
    // Text shorter than two characters cannot begin a reference.
    if (text.size() < 2 || text[0] != u'&')
        return std::nullopt;
    return text[1] == u'#' ? ReadNumeric(text) : ReadNamed(text);
}

}  // namespace quizmelt
