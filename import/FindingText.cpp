#include "FindingText.h"

#include <QCoreApplication>

namespace quizmelt {

namespace {

constexpr qsizetype kExcerptLength = 40;

}  // namespace

TFinding ImportFinding(qsizetype line, Severity level, const char* context, const char* source,
                       const QStringList& arguments)
{
    QString message = QCoreApplication::translate(context, source);
    // The two-argument form fills both at once, so "%2" inside the first argument stays as it is.
    if (arguments.size() == 1)
        message = message.arg(arguments[0]);
    else if (arguments.size() == 2)
        message = message.arg(arguments[0], arguments[1]);
    return {line, level, FindingKind::Imported, message};
}

QString Excerpt(QStringView text)
{
    qsizetype length = std::min(text.size(), kExcerptLength);
    if (length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    QString excerpt = text.first(length).toString();
    excerpt.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    excerpt.replace(u'\r', u' ');
    excerpt.replace(u'\n', u' ');
    if (length < text.size())
        excerpt.append(u'…');
    return excerpt;
}

}  // namespace quizmelt
