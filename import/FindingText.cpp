#include "FindingText.h"

#include "TextPrimitives.h"

#include <QCoreApplication>

#include <algorithm>

namespace quizmelt {

namespace {

constexpr qsizetype kExcerptLength = 40;

}  // namespace

Finding ImportFinding(qsizetype line, Severity level, const char* context, const char* source,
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
    excerpt = TrimBlanks(QStringView(excerpt).first(length));
    excerpt.append(u'…');
    return excerpt;
}

}  // namespace quizmelt
