#include "ImportLines.h"

namespace quizmelt {

QList<ImportLine> SplitImportLines(QStringView text)
{
    QList<ImportLine> lines;
    qsizetype start = 0;
    qsizetype number = 1;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append({text.sliced(start, i - start), number++});
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append({text.sliced(start), number});
    return lines;
}

}  // namespace quizmelt
