/*
 * Makes messages safe to print on one line each and prints them: OneLine escapes control
 * characters, and PrintLine writes the escaped text in the local 8-bit encoding with a newline.
 * PrintError and PrintFindings build their messages on top of PrintLine.
 */
#include "ConverterOutput.h"

namespace quizmelt {

namespace {

void PrintLine(const QString& line, std::FILE* stream)
{
    std::fputs(OneLine(line).toLocal8Bit().append('\n').constData(), stream);
}

}  // namespace

QString OneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Everything from U+0020 up passes except U+007F to U+009F, so U+00A0 stays as it is.
        // U+0007 becomes \x07 and U+009B becomes \x9B: the padding to two digits suffices because
        // no escaped code is above 0x9F.
        if (u >= 0x20 && (u < 0x7F || u > 0x9F)) {
            line += c;
            continue;
        }
        switch (u) {
        case u'\n': line += u"\\n"; break;
        case u'\r': line += u"\\r"; break;
        case u'\t': line += u"\\t"; break;
        case 0x1B: line += u"\\e"; break;
        default: line += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        }
    }
    return line;
}

void PrintError(const QString& text)
{
    PrintLine(QStringLiteral("quizmelt-convert: ") + text, stderr);
}

void PrintFindings(const QString& input, const QList<Finding>& findings, std::FILE* stream)
{
    for (const Finding& finding : findings) {
        // The finding's Line is printed exactly as the Finding holds it.
        PrintLine(QStringLiteral("%1:%2: %3: %4")
                      .arg(input, QString::number(finding.Line), SeverityName(finding.Level),
                           finding.Message),
                  stream);
    }
}

}  // namespace quizmelt
