#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// The text primitives on which every rule of the task text rests: blanks,
// lines, searching, replacing, splitting, integers and the parts of a path.
namespace quizmelt {

// Blank means a code unit from U+0000 to U+0020; other Unicode spaces are not blank.
constexpr bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// s without its leading and trailing blanks.
QString TrimBlanks(QStringView s);
// The same, as a view into s.
QStringView TrimBlanksView(QStringView s);

inline bool IsBlankText(QStringView s)
{
    for (QChar c : s) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

// Cuts a text into its lines, the one rule for what ends a line everywhere:
// CR LF, a lone CR and a lone LF each end a line, so LF CR and CR CR are two
// line breaks; a line break at the very end adds no empty line; a NUL ends
// the text.
class LineCutter {
public:
    explicit LineCutter(QStringView text) : text_(text) {}

    // The next line, without its line break; false after the last one.
    bool Next(QStringView& line)
    {
        const qsizetype size = text_.size();
        if (pos_ >= size || text_[pos_].unicode() == 0)
            return false;
        const qsizetype start = pos_;
        while (pos_ < size && !EndsLine(text_[pos_]))
            ++pos_;
        line = text_.sliced(start, pos_ - start);
        const qsizetype lineEnd = pos_;
        if (pos_ < size && text_[pos_] == u'\r')
            ++pos_;
        if (pos_ < size && text_[pos_] == u'\n')
            ++pos_;
        breakLength_ = pos_ - lineEnd;
        return true;
    }

    // Whether the line that Next gave last ended with a line break, and with
    // how many characters: 2 for CR LF, 1 for a lone CR or LF.
    bool HadBreak() const { return breakLength_ > 0; }
    qsizetype BreakLength() const { return breakLength_; }

private:
    static bool EndsLine(QChar c)
    {
        const char16_t u = c.unicode();
        return u <= u'\r' && (u == u'\r' || u == u'\n' || u == 0);
    }

    QStringView text_;
    qsizetype pos_ = 0;
    qsizetype breakLength_ = 0;
};

// The text without blanks at either end, but for line breaks there: a text
// of a question can begin or end with a line break.
QString TrimmedText(const QString& text);

// One line of a file of questions, without its line break.
struct NumberedLine {
    QStringView Text;
    qsizetype Number = 0;  // 1-based
};

// Reads the lines of a file of questions one by one, as LineCutter cuts
// them, and numbers them. The lines are views into the text, which must
// outlive the reader.
class NumberedLines {
public:
    explicit NumberedLines(QStringView text) : lines_(text) {}

    // The next line; false after the last one.
    bool Next(NumberedLine& line)
    {
        QStringView text;
        if (!lines_.Next(text))
            return false;
        line = {text, ++number_};
        return true;
    }

private:
    LineCutter lines_;
    qsizetype number_ = 0;
};

// 1-based position of the first exact occurrence of sub in s; 0 when there is
// none or either text is empty.
qsizetype TextPos(QStringView sub, QStringView s);

// At most count characters of s from the 1-based index; an index below 1 counts as 1.
QString SubText(QStringView s, qsizetype index, qsizetype count);

// Every non-overlapping occurrence of old, found from the left, replaced by
// replacement; inserted text is never scanned again. An empty old changes nothing.
QString ReplaceAllExact(const QString& s, QStringView old, QStringView replacement);

// As ReplaceAllExact, but occurrences are found in upper-cased copies (one code
// unit to one code unit); the text outside the occurrences keeps its case.
QString ReplaceAllNoCase(const QString& s, QStringView old, QStringView replacement);

// The pieces between the exact occurrences of separator, empty pieces included,
// as views into text. Throws Failure "Index out of bounds (1)" for an empty text.
QList<QStringView> SplitText(QStringView text, QStringView separator);

// An ordered list of lines whose text is read and written with CR LF breaks.
// Setting the text accepts CR LF, a lone CR and a lone LF, and stops at a NUL.
class TStringList {
public:
    static constexpr QStringView LineBreak = u"\r\n";

    QString Text() const;
    void SetText(QStringView text);

    qsizetype Count() const { return lines_.size(); }
    // Throws Failure "List index out of bounds (i)" for an index outside the list.
    const QString& Get(qsizetype index) const;
    void Put(qsizetype index, QString line);
    void Delete(qsizetype index);
    void Add(QString line) { lines_.append(std::move(line)); }

    // The lines themselves, for passes that rewrite the whole list at once.
    QList<QString>& Lines() { return lines_; }
    const QList<QString>& Lines() const { return lines_; }

private:
    void CheckIndex(qsizetype index) const;

    QList<QString> lines_;
};

// Reads s as a signed 32-bit integer: leading spaces, one optional sign, then
// decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X",
// and nothing after the digits. False when s is no such integer.
bool ParseInt(QStringView s, std::int32_t& value);

// The value of s, or fallback when s is no integer by ParseInt.
std::int32_t ParseIntOr(QStringView s, std::int32_t fallback);

// Decimal digits with a leading "-" for a negative n.
QString IntText(std::int32_t n);

// Which characters separate the parts of a path: "/" alone on Linux; the
// backslash and the drive colon on Windows.
enum class PathStyle { Posix, Windows };

#ifdef Q_OS_WIN
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The separator that WithTrailingBackslash appends.
QChar PathSeparator(PathStyle style = kNativePathStyle);

// s ending in one separator: s itself when it already ends in one.
QString WithTrailingBackslash(QStringView s, PathStyle style = kNativePathStyle);

// The text after the last separator; the whole path when it has none.
QString PathFileName(QStringView path, PathStyle style = kNativePathStyle);

// The folder part of the path without its trailing separator, except that a
// root keeps it ("/" on Linux, "C:\" on Windows).
QString PathFolder(QStringView path, PathStyle style = kNativePathStyle);

// The extension with its dot, counted only after the last separator; empty when none.
QString PathExtension(QStringView path, PathStyle style = kNativePathStyle);

}  // namespace quizmelt
