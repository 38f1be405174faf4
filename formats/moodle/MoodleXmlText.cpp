#include "MoodleXmlText.h"

#include "WriterText.h"

namespace quizmelt {

namespace {

// The longest a UTF-16 unit can grow to: "&amp;nbsp;" and "&lt;br&gt;".
constexpr qsizetype kLongestWritten = 10;

// What an XML text (or attribute value) writes for an ASCII character other
// than itself; empty for one written as itself.
struct XmlEscapes {
    bool Attribute = false;

    QByteArrayView operator()(char16_t u) const
    {
        switch (u) {
        case u'&': return "&amp;";
        case u'<': return "&lt;";
        case u'>': return "&gt;";
        case u'"': return Attribute ? QByteArrayView("&quot;") : QByteArrayView();
        default: return {};
        }
    }
    static constexpr QByteArrayView kNoBreakSpace{};  // written as itself
};

// The same for the HTML of a text escaped for XML: a reference escaped once
// more, a line break as "<br>".
struct XmlOfHtmlEscapes {
    QByteArrayView operator()(char16_t u) const
    {
        switch (u) {
        case u'&': return "&amp;amp;";
        case u'<': return "&amp;lt;";
        case u'>': return "&amp;gt;";
        case u'\n': return "&lt;br&gt;";
        default: return {};
        }
    }
    // Written as a reference: readers that trim all Unicode spaces (JavaScript's) keep it so.
    static constexpr QByteArrayView kNoBreakSpace{"&amp;nbsp;"};
};

// Converts and escapes text into out in one pass, each character as
// WrittenCharacter gives it.
template <typename Escapes>
void AppendEscapedUtf8(QByteArray& out, QStringView text, Escapes escapes)
{
    const qsizetype start = out.size();
    // Room for three bytes a unit, the most a character takes unescaped; an
    // escape makes more room when it needs it.
    out.resize(start + text.size() * 3 + kLongestWritten);
    char* p = out.data() + start;
    char* end = out.data() + out.size();
    const auto put = [&](QByteArrayView bytes, qsizetype i) {
        const qsizetype need = (text.size() - i) * 3 + kLongestWritten;
        if (end - p < need) {
            const qsizetype at = p - out.data();
            out.resize(at + need + (text.size() - i));
            p = out.data() + at;
            end = out.data() + out.size();
        }
        std::memcpy(p, bytes.data(), size_t(bytes.size()));
        p += bytes.size();
    };
    const qsizetype size = text.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = WrittenCharacter(text, i).unicode();
        if (u < 0x80) {
            const QByteArrayView escaped = escapes(u);
            if (escaped.isEmpty())
                *p++ = char(u);
            else
                put(escaped, i);
        } else if (u < 0x800) {
            if (u == 0x00A0 && !Escapes::kNoBreakSpace.isEmpty()) {
                put(Escapes::kNoBreakSpace, i);
                continue;
            }
            *p++ = char(0xC0 | u >> 6);
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u)) {
            // Written as itself only with its pair after it, which goes with it.
            const char32_t cp = QChar::surrogateToUcs4(u, units[++i]);
            *p++ = char(0xF0 | cp >> 18);
            *p++ = char(0x80 | (cp >> 12 & 0x3F));
            *p++ = char(0x80 | (cp >> 6 & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else {
            *p++ = char(0xE0 | u >> 12);
            *p++ = char(0x80 | (u >> 6 & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    out.resize(p - out.data());
}

}  // namespace

void AppendXmlUtf8(QByteArray& out, QStringView text, bool attribute)
{
    AppendEscapedUtf8(out, text, XmlEscapes{attribute});
}

void AppendXmlOfHtmlUtf8(QByteArray& out, QStringView text)
{
    AppendEscapedUtf8(out, text, XmlOfHtmlEscapes{});
}

}  // namespace quizmelt
