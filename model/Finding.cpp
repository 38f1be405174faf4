/*
 * Builds and orders findings. Messages are translated in a context and filled with up to three
 * arguments, and each finding kind has its own maker. SortByLine orders findings by line, and
 * Excerpt quotes the start of a text on one line.
 */
#include "Finding.h"

#include <QCoreApplication>

namespace quizmelt {

namespace {

constexpr qsizetype kExcerptLength = 40;

bool IsExcerptBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

}  // namespace

void SortByLine(QList<Finding>& findings)
{
    // stable_sort keeps findings on the same line in the order they were made.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
}

QString SeverityName(Severity level)
{
    // Any level other than Error is named "warning".
    return level == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString TranslatedMessage(const char* context, const char* source, const QStringList& arguments)
{
    const QString text = QCoreApplication::translate(context, source);
    switch (arguments.size()) {
    case 0: return text;
    case 1: return text.arg(arguments[0]);
    case 2: return text.arg(arguments[0], arguments[1]);
    // Arguments past the third are ignored.
    default: return text.arg(arguments[0], arguments[1], arguments[2]);
    }
}

Finding FormatFinding(qsizetype line, Severity level, const char* context, const char* source,
                      const QStringList& arguments)
{
    return {line, level, FindingKind::Format, TranslatedMessage(context, source, arguments)};
}

Finding AnswersLeftOutFinding(qsizetype line, qsizetype written)
{
    return {line, Severity::Warning, FindingKind::AnswersLeftOut,
            TranslatedMessage("Findings",
                              QT_TRANSLATE_NOOP("Findings", "only the first %1 answers are written: the others are left out"),
                              {QString::number(written)})};
}

QString Excerpt(QStringView text)
{
    // A shown character takes at most two of text (CR LF), so twice the length shows enough.
    const bool longer = text.size() > kExcerptLength * 2;
    QString excerpt = text.left(kExcerptLength * 2).toString();
    excerpt.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    excerpt.replace(u'\r', u' ');
    excerpt.replace(u'\n', u' ');
    if (!longer && excerpt.size() <= kExcerptLength)
        return excerpt;
    qsizetype length = std::min(excerpt.size(), kExcerptLength);
    if (excerpt[length - 1].isHighSurrogate())
        --length;
    qsizetype start = 0;
    // Every character up to U+0020 counts as blank here, so control characters are trimmed too, at
    // both ends of the cut text.
    while (start < length && IsExcerptBlank(excerpt[start]))
        ++start;
    while (length > start && IsExcerptBlank(excerpt[length - 1]))
        --length;
    excerpt = excerpt.sliced(start, length - start);
    excerpt.append(u'…');
    return excerpt;
}

}  // namespace quizmelt
