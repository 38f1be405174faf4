/*
 * Supplies the string helpers the question formats build on: trimming, 1-based search and
 * substring, exact and case-blind replacement, splitting, a CR LF line list, 32-bit integer
 * parsing and path parts for either separator style. The replacements and SplitText share the
 * private IndexOf scan. ReplaceAllNoCase searches an upper-cased copy but copies from the
 * original, which works because each code unit upper-cases to exactly one. TStringList alone holds
 * state, its own lines.
 */
#include "TextPrimitives.h"

#include "Failure.h"
#include "Translation.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace quizmelt {

QString TrimBlanks(QStringView s)
{
    return TrimBlanksView(s).toString();
}

QStringView TrimBlanksView(QStringView s)
{
    // Indices rather than copies keep the result a view into s; an all-blank s gives an empty
    // view.
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && IsBlank(s[first]))
        ++first;
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.sliced(first, last - first);
}

QString TrimmedText(const QString& text)
{
    // CR and LF count as blank for IsBlank but are kept here, so " \r\nA " gives "\r\nA".
    const auto trimmable = [](QChar c) { return IsBlank(c) && c != u'\r' && c != u'\n'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && trimmable(text[first]))
        ++first;
    while (last > first && trimmable(text[last - 1]))
        --last;
    // Most texts have nothing to trim: they are kept, not copied.
    return first == 0 && last == text.size() ? text : text.sliced(first, last - first);
}

qsizetype TextPos(QStringView sub, QStringView s)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    // indexOf gives -1 when absent, so adding 1 both yields the 0 for "not found" and makes a
    // found index 1-based.
    return s.indexOf(sub, 0, Qt::CaseSensitive) + 1;
}

QString SubText(QStringView s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    // Example: s "abcdef", index 5 and count 10 give start 4 and length min(10, 2), so "ef"; index
    // 7 gives an empty text.
    const qsizetype start = index - 1;
    return s.sliced(start, std::min(count, s.size() - start)).toString();
}

namespace {

// The texts and needles here are short: Qt's search costs a set-up per call
// that they never repay. needle is not empty.
qsizetype IndexOf(QStringView haystack, QStringView needle, qsizetype from)
{
    // This also keeps from in range: a needle longer than what is left cannot match.
    if (haystack.size() - from < needle.size())
        return -1;
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    // end is one past the last position where the needle can start. Example: haystack "abcab",
    // needle "ab": end is index 4, and from 2 the candidate at 3 matches.
    const QChar* const end = haystack.end() - rest.size();
    for (const QChar* at = std::find(haystack.begin() + from, end, first); at != end;
         at = std::find(at + 1, end, first)) {
        if (QStringView(at + 1, rest.size()) == rest)
            return at - haystack.begin();
    }
    return -1;
}

// The scan shared by both replacements: occurrences are looked for in `haystack`
// and the result is copied from `s`, which has the same length.
QString ReplaceScan(const QString& s, QStringView haystack, QStringView needle,
                    QStringView replacement)
{
    if (needle.isEmpty() || s.isEmpty())
        return s;
    qsizetype found = IndexOf(haystack, needle, 0);
    if (found < 0)
        return s;
    QString result;
    result.reserve(s.size());
    qsizetype from = 0;
    while (found >= 0) {
        result.append(QStringView(s).sliced(from, found - from));
        result.append(replacement);
        // The search resumes after the occurrence, so matches never overlap: "aaa" with needle
        // "aa" replaces once and keeps the last "a".
        from = found + needle.size();
        found = IndexOf(haystack, needle, from);
    }
    result.append(QStringView(s).sliced(from));
    return result;
}

QString UpperCaseEachUnit(QStringView s)
{
    // One code unit out for each one in, so positions in the copy are positions in s.
    QString upper(s.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (QChar c : s)
        *out++ = c.toUpper();
    return upper;
}

}  // namespace

QString ReplaceAllExact(const QString& s, QStringView old, QStringView replacement)
{
    return ReplaceScan(s, s, old, replacement);
}

// True when some other code unit upper-cases to c, so that an upper-cased text
// can show c where the text itself has something else.
bool IsUpperCaseOfAnother(QChar c)
{
    // Built once, on first call, by upper-casing every BMP code unit; an upper case beyond U+FFFF
    // cannot be a QChar and is skipped.
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        for (char32_t u = 0; u < 0x10000; ++u) {
            const char32_t upper = QChar::toUpper(u);
            if (upper != u && upper < 0x10000)
                t[upper] = true;
        }
        return t;
    }();
    return table[c.unicode()];
}

QString ReplaceAllNoCase(const QString& s, QStringView old, QStringView replacement)
{
    if (old.isEmpty() || s.isEmpty())
        return s;
    const QString upperOld = UpperCaseEachUnit(old);
    // When no other code unit upper-cases to a character of old, an occurrence in
    // the upper-cased text is one in the text itself: no copy needs to be made.
    const bool caseless = std::none_of(upperOld.begin(), upperOld.end(), IsUpperCaseOfAnother)
                          && upperOld == old;
    // Example: old "A-1" is not caseless because "a" upper-cases to "A", so it takes the copying
    // path; "1-2" takes the direct scan.
    if (caseless)
        return ReplaceScan(s, s, old, replacement);
    // The copy has the length of s, so offsets found in it cut s directly and text between
    // occurrences keeps its case.
    return ReplaceScan(s, UpperCaseEachUnit(s), upperOld, replacement);
}

QList<QStringView> SplitText(QStringView text, QStringView separator)
{
    // The empty-text check comes first, so an empty text throws even with an empty separator.
    if (text.isEmpty())
        throw Failure(TranslatedText("Failures", QT_TRANSLATE_NOOP("Failures", "Index out of bounds (%1)"),
                                     {QStringLiteral("1")}));
    QList<QStringView> pieces;
    // An empty separator would match everywhere, so the whole text is one piece.
    if (separator.isEmpty()) {
        pieces.append(text);
        return pieces;
    }
    qsizetype from = 0;
    qsizetype found = IndexOf(text, separator, 0);
    while (found >= 0) {
        pieces.append(text.sliced(from, found - from));
        from = found + separator.size();
        found = IndexOf(text, separator, from);
    }
    // The piece after the last separator is always added: "a,,b," split by "," gives "a", "", "b"
    // and "".
    pieces.append(text.sliced(from));
    return pieces;
}

// TStringList

QString TStringList::Text() const
{
    // Every line, the last included, is followed by LineBreak; summing the length first lets the
    // text be allocated once.
    qsizetype size = 0;
    for (const QString& line : lines_)
        size += line.size() + LineBreak.size();
    QString text;
    text.reserve(size);
    for (const QString& line : lines_) {
        text += line;
        text += LineBreak;
    }
    return text;
}

void TStringList::SetText(QStringView text)
{
    lines_.clear();
    // Cut once and counted, the lines take one block rather than growing it
    // step by step; a task block's lines fit on the stack.
    QVarLengthArray<QStringView, 64> cut;
    LineCutter lines(text);
    for (QStringView line; lines.Next(line);)
        cut.append(line);
    lines_.reserve(cut.size());
    for (QStringView line : cut)
        lines_.append(line.toString());
}

const QString& TStringList::Get(qsizetype index) const
{
    CheckIndex(index);
    return lines_[index];
}

void TStringList::Put(qsizetype index, QString line)
{
    CheckIndex(index);
    lines_[index] = std::move(line);
}

void TStringList::Delete(qsizetype index)
{
    CheckIndex(index);
    lines_.removeAt(index);
}

void TStringList::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= lines_.size())
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Integers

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
        // Checked before multiplying: above 0x0FFFFFFF the shift by four bits would lose the top,
        // so at most eight significant digits fit, while leading zeros are free. "FFFFFFFF" gives
        // -1.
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
    // A negative value may reach 2^31 in magnitude, one more than a positive one.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (QChar c : digits) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
        // The 64-bit sum cannot overflow, since it is checked against the limit after every digit.
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    // Negating in unsigned 32 bits lets -2147483648 come out without a signed overflow.
    value = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

}  // namespace

bool ParseInt(QStringView s, std::int32_t& value)
{
    qsizetype i = 0;
    // Only spaces are skipped, not TABs, and anything after the digits fails, trailing spaces
    // included.
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    const QStringView rest = s.sliced(i);
    // Single-character prefixes are tested first. Example: "-$10" gives -16, while "- 5" fails
    // because spaces after the sign are not skipped.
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

// Paths

namespace {

bool IsSeparator(QChar c, PathStyle style)
{
    // On Windows the drive colon also separates, so "C:a.txt" has the file name "a.txt".
    if (style == PathStyle::Windows)
        return c == u'\\' || c == u':';
    return c == u'/';
}

// 1-based position of the last separator, 0 when there is none.
qsizetype LastSeparator(QStringView path, PathStyle style)
{
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1], style))
            return i;
    }
    return 0;
}

}  // namespace

QChar PathSeparator(PathStyle style)
{
    return style == PathStyle::Windows ? u'\\' : u'/';
}

QString WithTrailingBackslash(QStringView s, PathStyle style)
{
    const QChar separator = PathSeparator(style);
    if (!s.isEmpty() && s.back() == separator)
        return s.toString();
    return s.toString() + separator;
}

QString PathFileName(QStringView path, PathStyle style)
{
    // The 1-based position of the separator is the 0-based index just after it: "C:\a\b.txt" gives
    // 5 and "b.txt".
    return path.sliced(LastSeparator(path, style)).toString();
}

QString PathFolder(QStringView path, PathStyle style)
{
    qsizetype p = LastSeparator(path, style);
    if (style == PathStyle::Windows) {
        // A backslash after a drive colon stays: "C:\b.txt" gives "C:\", while "C:\a\b.txt" drops
        // its last one for "C:\a".
        if (p > 1 && path[p - 1] == u'\\' && !IsSeparator(path[p - 2], style))
            --p;
    } else if (p > 1) {
        // Only the root keeps its slash, as a drive root keeps its backslash.
        --p;
    }
    return path.first(p).toString();
}

QString PathExtension(QStringView path, PathStyle style)
{
    for (qsizetype i = path.size(); i > 0; --i) {
        const QChar c = path[i - 1];
        // The backward scan stops at a separator, so in Windows style "a.b\c" has no extension,
        // and ".txt" alone counts as one.
        if (c == u'.')
            return path.sliced(i - 1).toString();
        if (IsSeparator(c, style))
            break;
    }
    return QString();
}

}  // namespace quizmelt
