/*
 * Reads the blanks of a Moodle cloze question's HTML text. ReadClozeText finds each
 * "{weight:TYPE:answers}" group and replaces it with one kBlankMark. It splits the group's answers
 * on unescaped "~", and ReadAnswer reads each answer's credit, feedback and escapes. A backslash
 * escapes the next character in every one of these searches, because each goes through
 * FindUnescaped. A "{" that does not open a well-formed group is copied as text.
 */
#include "MoodleCloze.h"

#include "DecimalNumber.h"

#include <QStringList>

namespace quizmelt {

namespace {

// Type names hold only ASCII letters and "_", so "{1:SA2:x}" meets "2" where it needs ":" and is
// not read as a blank.
bool IsTypeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

// The position of the first c at or after from that no backslash escapes; -1 when none.
qsizetype FindUnescaped(QStringView text, QChar c, qsizetype from)
{
    // A backslash skips the character after it: in "a\}b}" the search for "}" passes over index 2
    // and returns 4.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == c)
            return i;
    }
    return -1;
}

QList<QStringView> SplitUnescaped(QStringView text, QChar separator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    // Each unescaped separator closes a part, so "=a~%50%b" gives "=a" and "%50%b"; backslashes
    // stay in the parts until Unescaped.
    for (qsizetype at = FindUnescaped(text, separator, 0); at >= 0; at = FindUnescaped(text, separator, at + 1)) {
        parts.append(text.sliced(start, at - start));
        start = at + 1;
    }
    // The text after the last separator is always a part: n separators give n+1 parts, and ""
    // gives one empty part.
    parts.append(text.sliced(start));
    return parts;
}

// A backslash before one of the cloze's special characters, "*" among them,
// stands for that character; any other stays.
QString Unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the listed characters lose their backslash: "a\*b" becomes "a*b", "\q" stays "\q",
        // and a trailing backslash stays.
        if (text[i] == u'\\' && i + 1 < text.size() && QStringView(u"}{#~/\"\\*=%:").contains(text[i + 1]))
            ++i;
        out += text[i];
    }
    return out;
}

ClozeAnswer ReadAnswer(QStringView written)
{
    ClozeAnswer answer;
    QStringView text = written;
    // Leading spaces and tabs are dropped so that " =Paris" still reads as full credit.
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    if (text.startsWith(u'=')) {
        answer.Credit = 100;
        text = text.sliced(1);
    } else if (text.startsWith(u'%')) {
        // "%50%Paris" gives credit 50 and text "Paris". If no second "%" follows, the text is kept
        // as it is with credit 0. If the number does not read as a decimal, the credit stays 0,
        // but the "%...%" is still cut off.
        const qsizetype close = text.indexOf(u'%', 1);
        if (close > 0) {
            if (const std::optional<QString> credit = ShortestDecimal(text.sliced(1, close - 1)))
                answer.Credit = credit->toDouble();
            text = text.sliced(close + 1);
        }
    }
    // Feedback begins at the first unescaped "#". Only whether it has text is kept: "Paris#Right"
    // gives HasFeedback true, while "Paris#" gives false.
    const qsizetype feedback = FindUnescaped(text, u'#', 0);
    if (feedback >= 0) {
        answer.HasFeedback = !text.sliced(feedback + 1).trimmed().isEmpty();
        text = text.first(feedback);
    }
    // Escapes are resolved after the "#" cut, so "\#" survives as a literal "#" in the answer
    // text.
    answer.Text = Unescaped(text);
    return answer;
}

}  // namespace

bool ClozeBlank::IsShortAnswer() const
{
    // Type names are matched without regard to case, so "sa" counts as "SA".
    const QString type = Type.toUpper();
    return type == u"SHORTANSWER" || type == u"SA" || type == u"MW" || type == u"SHORTANSWER_C"
           || type == u"SAC" || type == u"MWC";
}

bool ClozeBlank::IsNumerical() const
{
    const QString type = Type.toUpper();
    return type == u"NUMERICAL" || type == u"NM";
}

ClozeText ReadClozeText(QStringView html)
{
    ClozeText read;
    read.Html.reserve(html.size());
    qsizetype copied = 0;
    for (qsizetype open = html.indexOf(u'{'); open >= 0; open = html.indexOf(u'{', open + 1)) {
        // "{", a weight of digits, ":", the type, ":", the answers, "}".
        qsizetype at = open + 1;
        // The weight may be empty ("{:SA:x}" is a blank); its digits are skipped and not kept.
        while (at < html.size() && html[at].isDigit())
            ++at;
        // A "{" without a weight and ":" after it stays as text, and the search moves on to the
        // next "{".
        if (at >= html.size() || html[at] != u':')
            continue;
        const qsizetype typeStart = ++at;
        while (at < html.size() && IsTypeCharacter(html[at]))
            ++at;
        if (at == typeStart || at >= html.size() || html[at] != u':')
            continue;
        // The closing brace is searched from just after the type's ":", so an escaped "\}" inside
        // the answers does not end the blank.
        const qsizetype close = FindUnescaped(html, u'}', at + 1);
        // With no unescaped "}" left, scanning stops; the rest of the text, including any later
        // "{", is copied unchanged by the final append.
        if (close < 0)
            break;
        ClozeBlank blank;
        blank.Type = html.sliced(typeStart, at - typeStart).toString();
        for (QStringView answer : SplitUnescaped(html.sliced(at + 1, close - at - 1), u'~'))
            blank.Answers.append(ReadAnswer(answer));
        read.Blanks.append(std::move(blank));
        // Text since the previous blank is copied, then one mark stands for the whole group, so
        // the i-th mark in Html matches Blanks[i].
        read.Html.append(html.sliced(copied, open - copied));
        read.Html.append(QChar(kBlankMark));
        copied = close + 1;
        // The next search starts after the "}", so a "{" inside the answers is never taken for a
        // new blank.
        open = close;
    }
    read.Html.append(html.sliced(copied));
    return read;
}

}  // namespace quizmelt
