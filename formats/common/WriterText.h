#pragma once

#include <QString>
#include <QStringView>

// What the writers of Moodle's formats share: questions' texts as HTML and
// a question's name.
namespace quizmelt {

// At most this many answers of a question are written, the first ones:
// Moodle's grade values share a whole grade among ten answers at the most.
inline constexpr qsizetype kAnswersWrittenLimit = 10;

// The character written for the one at i of text: itself, or what a test
// document writes for it, since an XML document cannot hold it: a space for
// a control character other than TAB and LF (the texts of questions hold
// their line breaks as LF), U+FFFD for a surrogate without its pair, U+FFFE
// or U+FFFF.
inline QChar WrittenCharacter(QStringView text, qsizetype i);

// WrittenCharacter for the characters below U+0020 or from U+D800 on.
QChar WrittenCharacterOtherwise(QStringView text, qsizetype i);

inline QChar WrittenCharacter(QStringView text, qsizetype i)
{
    // Nearly every character is written as it is: only the rare ones take the call.
    const char16_t u = text[i].unicode();
    return u >= 0x20 && u < 0xD800 ? text[i] : WrittenCharacterOtherwise(text, i);
}

// Appends text to html as an HTML text that a browser shows as text: "&",
// "<" and ">" as character references, a no-break space as "&nbsp;", each
// line break (LF) as "<br>", every character as WrittenCharacter gives it.
// Quotes stay: the text goes between tags, never into an attribute.
void AppendHtmlOfText(QString& html, QStringView text);

// The same, as a text of its own.
QString HtmlOfText(QStringView text);

// Whether a reader of the HTML that AppendHtmlOfText makes gets text back as
// a test document shows it: HTML shows a run of white space as one space,
// none at the start or end of a line or of the text, and a TAB as a space.
// False then.
bool HtmlShowsAsWritten(QStringView text);

// A question's name, as a bank lists it: the first words of its text, one
// space between them, as many as fit in 40 characters (at least the first,
// cut there), and "…" after them when the text goes on. Empty for a text
// without words.
QString QuestionName(QStringView text);

// Whether the picture file at path can be read and holds no bytes: a test
// document shows no picture then, so a format that cannot carry one loses
// nothing.
bool PictureFileIsEmpty(const QString& path);

}  // namespace quizmelt
