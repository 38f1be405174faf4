/*
 * Picks the form's font: Tahoma when the system's font list has it, else the system's general
 * font.
 */
#include "FormFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace quizmelt {

namespace {

const QString kDesignFamily = QStringLiteral("Tahoma");
constexpr int kDesignPointSize = 8;

}  // namespace

QFont FormFont()
{
    QFont font = QFontDatabase::families().contains(kDesignFamily)
        ? QFont(kDesignFamily)
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Set after the choice, so the system font's own size is overridden too.
    font.setPointSize(kDesignPointSize);
    return font;
}

}  // namespace quizmelt
