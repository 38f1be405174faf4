#pragma once

#include <QString>
#include <QStringView>

namespace quizmelt {

// What a reader sees of an HTML text, as plain text.
struct PlainHtmlText {
    QString Text;
    bool HasPicture = false;  // the HTML shows a picture (<img>), which plain text cannot
};

// Tags and comments removed; "<br>" and "</p>" give a CR LF line break, with
// the white space around it dropped; every other run of HTML white space (space,
// tab, CR, LF, form feed, also when written as a reference) gives one space;
// character references decoded, so "&nbsp;" gives U+00A0. A "<" that starts no
// tag stands for itself.
PlainHtmlText HtmlToPlainText(QStringView html);

}  // namespace quizmelt
