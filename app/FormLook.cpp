#include "FormLook.h"

#include <QFontDatabase>
#include <QStringList>

namespace quizmelt {

// Only the regular face: Wine's bold one draws strokes as thin as the regular
// and only spaces them wider, so bold text is left to Qt's emboldening.
const QString kWineTahomaFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

namespace {

const QString kDesignFamily = QStringLiteral("Tahoma");
constexpr int kDesignPointSize = 8;

bool HasDesignFamily()
{
    return QFontDatabase::families().contains(kDesignFamily);
}

}  // namespace

QFont FormFont(const QString& tahomaFile)
{
    if (!HasDesignFamily())
        QFontDatabase::addApplicationFont(tahomaFile);
    QFont font = HasDesignFamily() ? QFont(kDesignFamily)
                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(kDesignPointSize);
    return font;
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/quizmelt.svg"));
}

QIcon OpenPicture()
{
    return QIcon::fromTheme(QStringLiteral("document-open"),
                            QIcon(QStringLiteral(":/icons/open.svg")));
}

QIcon SavePicture()
{
    return QIcon::fromTheme(QStringLiteral("document-save"),
                            QIcon(QStringLiteral(":/icons/save.svg")));
}

}  // namespace quizmelt
