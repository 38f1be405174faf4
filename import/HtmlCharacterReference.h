#pragma once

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

}  // namespace quizmelt
