/*
 * Helpers shared by importers. They trim texts while keeping line breaks at the ends, build
 * translated findings, quote the start of a text in messages, and number the lines read from a
 * file.
 */
#include "ImportedTask.h"

#include "TextPrimitives.h"

#include <algorithm>

namespace quizmelt {

namespace {

constexpr qsizetype kExcerptLength = 40;

}  // namespace

QString TrimmedText(const QString& text)
{
    // Blanks are trimmed but CR and LF never are, so a text that ends in a forced line break keeps
    // it.
    const auto trimmable = [](QChar c) { return IsBlank(c) && c != u'\r' && c != u'\n'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && trimmable(text[first]))
        ++first;
    while (last > first && trimmable(text[last - 1]))
        --last;
    // Most texts have nothing to trim: they are kept, not copied.
    return first == 0 && last == text.size() ? text : text.sliced(first, last - first);
}

Finding ImportFinding(qsizetype line, Severity level, const char* context, const char* source,
                       const QStringList& arguments)
{
    return {line, level, FindingKind::Imported, TranslatedMessage(context, source, arguments)};
}

QString Excerpt(QStringView text)
{
    // A shown character takes at most two of text (CR LF), so twice the length shows enough.
    const bool longer = text.size() > kExcerptLength * 2;
    // For a text of 100 characters, longer is true. The first 80 are taken, line breaks become
    // spaces, the result is cut to 40, trimmed, and ended with "…".
    QString excerpt = text.left(kExcerptLength * 2).toString();
    excerpt.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    excerpt.replace(u'\r', u' ');
    excerpt.replace(u'\n', u' ');
    if (!longer && excerpt.size() <= kExcerptLength)
        return excerpt;
    qsizetype length = std::min(excerpt.size(), kExcerptLength);
    // A high surrogate at the cut would lose its pair, so the cut moves back by one.
    if (excerpt[length - 1].isHighSurrogate())
        --length;
    excerpt = TrimBlanks(QStringView(excerpt).first(length));
    excerpt.append(u'…');
    return excerpt;
}

bool ImportLineReader::Next(ImportLine& line)
{
    QStringView text;
    if (!lines_.Next(text))
        return false;
    // number_ is raised before it is used, so the first line gets number 1.
    line = {text, ++number_};
    return true;
}

}  // namespace quizmelt
