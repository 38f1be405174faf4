#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// A character reference of HTML: the text it stands for and how many
// characters of the HTML it takes, "&" and ";" included.
struct CharacterReference {
    QString Text;
    qsizetype Length = 0;
};

// The reference at the start of text, which begins with "&": a named one
// ("&amp;", "&nbsp;", with its ";") or a numeric one ("&#233;", "&#xE9;", the
// ";" optional), decoded as a browser decodes it. nullopt when no reference
// begins there, so the "&" stands for itself.
std::optional<CharacterReference> ReadCharacterReference(QStringView text);

// What a reader sees of an HTML text, as plain text.
struct PlainHtmlText {
    QString Text;
    bool HasPicture = false;  // the HTML shows a picture (<img>), which plain text cannot
};

// Tags and comments removed, whatever lines they span, and the contents of
// script and style elements with them; "<br>" and "</p>" give an LF line
// break, with the white space around it dropped; every other run of HTML white
// space (space, tab, CR, LF, form feed, also when written as a reference)
// gives one space; character references decoded, so "&nbsp;" gives U+00A0. A
// "<" that starts no tag stands for itself. An open comment, script or style
// element runs to the end of the text, as a browser reads it.
// lineBreaks holds, in ascending order, the positions of LF characters in html
// that stand for a line break the source's own format forces (GIFT's "\n"):
// outside markup each breaks the line as "<br>" does; inside it, it goes with
// the markup.
PlainHtmlText HtmlToPlainText(QStringView html, const QList<qsizetype>& lineBreaks = {});

}  // namespace quizmelt
