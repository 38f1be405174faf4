/*
 * Holds the lines in a QList and converts them to and from one text; Get, Put and Delete check the
 * index first, so a bad index throws instead of reaching the list.
 */
#include "StringList.h"

#include "Failure.h"
#include "TextPrimitives.h"

namespace quizmelt {

QString TStringList::Text() const
{
    // Sums the sizes first so the text is allocated once; every line, the last included, gets CR
    // LF, and an empty list gives an empty text.
    qsizetype size = 0;
    for (const QString& line : lines_)
        size += line.size() + LineBreak.size();
    QString text;
    text.reserve(size);
    for (const QString& line : lines_) {
        text += line;
        text += LineBreak;
    }
    return text;
}

void TStringList::SetText(QStringView text)
{
    lines_.clear();
    LineCutter lines(text);
    for (QStringView line; lines.Next(line);)
        lines_.append(line.toString());
}

const QString& TStringList::Get(qsizetype index) const
{
    CheckIndex(index);
    return lines_[index];
}

void TStringList::Put(qsizetype index, QString line)
{
    CheckIndex(index);
    lines_[index] = std::move(line);
}

void TStringList::Delete(qsizetype index)
{
    CheckIndex(index);
    lines_.removeAt(index);
}

void TStringList::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= lines_.size())
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace quizmelt
