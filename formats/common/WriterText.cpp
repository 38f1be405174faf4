#include "WriterText.h"

#include "Failure.h"
#include "Files.h"
#include "TextPrimitives.h"

#include <algorithm>

namespace quizmelt {

namespace {

constexpr qsizetype kNameLength = 40;
constexpr QStringView kEllipsis = u"…";

// Whether the character at i, a surrogate, has its pair beside it.
bool IsPairedSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return i > 0 && text[i - 1].isHighSurrogate();
}

// Where a word begins at or after from, text.size() when none does.
qsizetype WordStart(QStringView text, qsizetype from)
{
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    return from;
}

qsizetype WordEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && !IsBlank(text[from]))
        ++from;
    return from;
}

// At most size characters of word, a surrogate pair never cut in two.
QStringView CutWord(QStringView word, qsizetype size)
{
    if (word.size() <= size)
        return word;
    if (word[size - 1].isHighSurrogate())
        --size;
    return word.first(size);
}

}  // namespace

QChar WrittenCharacterOtherwise(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == u'\t' || u == u'\n' ? c : QChar(u' ');
    if (u == 0xFFFE || u == 0xFFFF || (c.isSurrogate() && !IsPairedSurrogate(text, i)))
        return QChar(0xFFFD);
    return c;
}

void AppendHtmlOfText(QString& html, QStringView text)
{
    qsizetype run = 0;  // the first character not yet appended; those from it on are written as they are
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = WrittenCharacter(text, i);
        QStringView written;
        switch (c.unicode()) {
        case u'&': written = u"&amp;"; break;
        case u'<': written = u"&lt;"; break;
        case u'>': written = u"&gt;"; break;
        case u'\n': written = u"<br>"; break;
        // Written as a reference: readers that trim all Unicode spaces (JavaScript's) keep it so.
        case 0x00A0: written = u"&nbsp;"; break;
        default:
            if (c == text[i])
                continue;
            written = QStringView(&c, 1);
        }
        html.append(text.sliced(run, i - run));
        html.append(written);
        run = i + 1;
    }
    html.append(text.sliced(run));
}

QString HtmlOfText(QStringView text)
{
    QString html;
    html.reserve(text.size() + text.size() / 8);
    AppendHtmlOfText(html, text);
    return html;
}

bool HtmlShowsAsWritten(QStringView text)
{
    // A space needs a visible character on either side; a line break one
    // before it and one after it somewhere, but no space next to it: the
    // text's ends are trimmed. Control characters are written as spaces, so
    // a character is blank as written when it is blank here.
    const qsizetype size = text.size();
    const auto visible = [&](qsizetype i) { return i >= 0 && i < size && !IsBlank(text[i]); };
    const auto space = [&](qsizetype i) { return IsBlank(text[i]) && text[i] != u'\t' && text[i] != u'\n'; };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (!IsBlank(c))
            continue;
        if (c == u'\n') {
            if (i == 0 || i + 1 == size || space(i - 1) || space(i + 1))
                return false;
        } else if (c == u'\t' || !visible(i - 1) || !visible(i + 1)) {
            return false;
        }
    }
    return true;
}

QString QuestionName(QStringView text)
{
    // Gathered in place and made a string once: a name is short, its words many.
    QChar name[kNameLength + 1];
    qsizetype size = 0;
    const auto put = [&](QStringView part) {
        std::copy(part.begin(), part.end(), name + size);
        size += part.size();
    };
    qsizetype at = WordStart(text, 0);
    while (at < text.size()) {
        const qsizetype end = WordEnd(text, at);
        const QStringView word = text.sliced(at, end - at);
        const qsizetype room = kNameLength - size - (size == 0 ? 0 : 1);
        if (word.size() > room) {
            if (size == 0)
                put(CutWord(word, kNameLength));
            put(kEllipsis);
            break;
        }
        if (size > 0)
            put(u" ");
        put(word);
        at = WordStart(text, end);
    }
    return QString(name, size);
}

bool PictureFileIsEmpty(const QString& path)
{
    try {
        InputFile file(path);
        char byte = 0;
        return file.Read(&byte, 1) == 0;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace quizmelt
