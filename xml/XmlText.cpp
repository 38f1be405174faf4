/*
 * Converts UTF-16 text to UTF-8 bytes for an XML document, optionally folding line breaks to LF
 * and escaping markup characters, and formats a date-time stamp. Both UTF-16 converters walk the
 * code units with a pointer, copy ASCII directly and hand every other unit to AppendNonAscii,
 * which may also consume a following low surrogate. They write into a buffer sized up front and
 * truncate it to the bytes written. FoldLineBreaks and EscapeXmlText do the same two jobs on bytes
 * that are already UTF-8, sharing EntityFor and IsForbiddenControl with the single-pass converter.
 */
#include "XmlText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace quizmelt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point as one to four UTF-8 bytes, chosen by its range; U+20AC, for example,
// takes the three-byte branch and gives 0xE2 0x82 0xAC.
void AppendUtf8(char*& out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | cp >> 6);
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | cp >> 12);
        *out++ = char(0x80 | (cp >> 6 & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | cp >> 18);
        *out++ = char(0x80 | (cp >> 12 & 0x3F));
        *out++ = char(0x80 | (cp >> 6 & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
}

// The UTF-8 of a character from U+0080 on, read from in, which moves past a
// surrogate pair's second half; a character XML cannot hold becomes U+FFFD.
inline void AppendNonAscii(char*& out, char32_t cp, const char16_t*& in, const char16_t* end)
{
    // Cyrillic letters, most of a Russian text, take two bytes.
    if (cp < 0x800) {
        *out++ = char(0xC0 | cp >> 6);
        *out++ = char(0x80 | (cp & 0x3F));
        return;
    }
    // A high surrogate followed by a low one becomes one code point written as four bytes. A high
    // surrogate at the end or before any other unit, and any lone low surrogate, gets the
    // replacement instead.
    if (QChar::isHighSurrogate(cp) && in < end && QChar::isLowSurrogate(*in))
        cp = QChar::surrogateToUcs4(char16_t(cp), *in++);
    else if (QChar::isSurrogate(cp) || cp == 0xFFFE || cp == 0xFFFF)
        cp = kReplacement;
    AppendUtf8(out, cp);
}

bool IsForbiddenControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

const char* EntityFor(char c)
{
    // Bytes from 0x80 up never match, so UTF-8 lead and continuation bytes pass through the
    // callers unescaped.
    switch (c) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

}  // namespace

QByteArray Utf16ToDocumentUtf8(QStringView text, bool foldLineBreaks)
{
    // Three bytes per code unit at most: a surrogate pair (two units) takes four.
    QByteArray result(text.size() * 3, Qt::Uninitialized);
    char* out = result.data();
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    while (in < end) {
        char32_t cp = *in++;
        if (cp < 0x80) {
            // Without folding, CR is copied like any other ASCII character; with it, a CR swallows
            // an LF right after it, so CR LF gives one LF.
            if (foldLineBreaks && cp == u'\r') {
                if (in < end && *in == u'\n')
                    ++in;
                cp = u'\n';
            }
            *out++ = char(cp);
            continue;
        }
        AppendNonAscii(out, cp, in, end);
    }
    result.truncate(out - result.data());
    return result;
}

QByteArray Utf16ToEscapedDocumentUtf8(QStringView text, bool foldLineBreaks)
{
    // Three bytes per code unit but for the few markup characters, whose
    // entities take up to six: the room is made when one comes.
    QByteArray result(text.size() * 3, Qt::Uninitialized);
    char* out = result.data();
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    // The ASCII characters that are escaped, folded or replaced: the others are copied.
    static const auto kSpecial = [] {
        std::array<bool, 128> table{};
        for (int c = 0; c < 128; ++c)
            table[size_t(c)] = EntityFor(char(c)) || IsForbiddenControl(static_cast<unsigned char>(c)) || c == '\r';
        return table;
    }();
    while (in < end) {
        char32_t cp = *in++;
        if (cp < 0x80) {
            if (!kSpecial[cp]) {
                *out++ = char(cp);
                continue;
            }
            if (cp == u'\r' && foldLineBreaks) {
                if (in < end && *in == u'\n')
                    ++in;
                cp = u'\n';
            }
            if (const char* entity = EntityFor(char(cp))) {
                const qsizetype written = out - result.data();
                // Room for this entity plus three bytes for each unread unit keeps the unchecked
                // writes that follow in bounds. For the text "<" alone, written is 0 and no unit
                // remains, so the 6 needed exceeds the 3 allocated and the buffer grows to 9.
                const qsizetype needed = written + 6 + 3 * (end - in);
                if (needed > result.size()) {
                    result.resize(needed + needed / 2);
                    out = result.data() + written;
                }
                const size_t length = std::strlen(entity);
                std::memcpy(out, entity, length);
                out += length;
            } else {
                *out++ = IsForbiddenControl(static_cast<unsigned char>(cp)) ? ' ' : char(cp);
            }
            continue;
        }
        AppendNonAscii(out, cp, in, end);
    }
    result.truncate(out - result.data());
    return result;
}

QByteArray FoldLineBreaks(const QByteArray& text)
{
    // A text without CR is returned as it stands; otherwise every byte goes to a new array, so
    // "a\r\r\nb" becomes "a\n\nb".
    if (!text.contains('\r'))
        return text;
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        result += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return result;
}

QByteArray EscapeXmlText(const QByteArray& text)
{
    // Most texts hold nothing to escape: one look-up per byte tells.
    static const auto kNeedsEscape = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[size_t(c)] = EntityFor(char(c)) || IsForbiddenControl(static_cast<unsigned char>(c));
        return table;
    }();
    const auto first = std::find_if(text.begin(), text.end(), [](char c) {
        return kNeedsEscape[static_cast<unsigned char>(c)];
    });
    if (first == text.end())
        return text;
    QByteArray result;
    // The prefix before the first byte to escape is copied in one append, and the reserve leaves
    // about an eighth extra for entities.
    result.reserve(text.size() + text.size() / 8 + 8);
    result.append(text.constData(), first - text.begin());
    for (auto it = first; it != text.end(); ++it) {
        const char c = *it;
        if (const char* entity = EntityFor(c))
            result += entity;
        else if (IsForbiddenControl(static_cast<unsigned char>(c)))
            result += ' ';
        else
            result += c;
    }
    return result;
}

QByteArray DateTimeText(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    char text[64];
    // %.4d and %.2d pad with leading zeros, so month 3 prints as 03; the fields are printed as
    // dateTime holds them.
    const int size = std::snprintf(text, sizeof text, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2dZ",
                                   date.year(), date.month(), date.day(), time.hour(),
                                   time.minute(), time.second());
    return QByteArray(text, size);
}

}  // namespace quizmelt
