/*
 * A QuestionImage element's text is turned into picture bytes in three steps. AppendBase64Text
 * drops the blanks, and IsXmlBase64 checks the alphabet, the length and the padding bits.
 * DecodeQuestionPicture then decodes the text, bounds its size, sniffs the kind of picture and
 * picks the extension.
 */
#include "QuestionPicture.h"

#include <algorithm>
#include <string_view>

namespace quizmelt {

namespace {

bool IsXmlBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Only the 64 alphabet letters are marked; "=", "?" and all other bytes stay false and fail the
// check.
struct Base64Alphabet {
    bool Holds[256] = {};

    constexpr Base64Alphabet()
    {
        constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (const char c : kLetters)
            Holds[static_cast<unsigned char>(c)] = true;
    }
};

constexpr Base64Alphabet kBase64;

// The last letter before "==" keeps 2 of its 6 bits, before "=" 4: the rest must be zero.
constexpr std::string_view kBeforeTwoPads = "AQgw";
// With one pad, three letters give 18 bits and only 16 are used, so the index of the last letter
// must be a multiple of 4. With two pads it must be a multiple of 16. For example, "QQ==" decodes
// to 0x41, because Q is 010000.
constexpr std::string_view kBeforeOnePad = "AEIMQUYcgkosw048";

}  // namespace

void AppendBase64Text(QByteArray& base64, QStringView text)
{
    const qsizetype start = base64.size();
    // Each character gives at most one byte, so this is enough room; the last resize cuts it to
    // what was kept.
    base64.resize(start + text.size());
    char* out = base64.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!IsXmlBlank(u))
            *out++ = u < 0x100 ? char(u) : '?';
    }
    base64.resize(out - base64.constData());
}

bool IsXmlBase64(QByteArrayView base64)
{
    if (base64.size() % 4 != 0)
        return false;
    // A "=" anywhere else is not in the alphabet, so "A=BC" fails.
    const qsizetype pads = base64.endsWith("==") ? 2 : base64.endsWith('=') ? 1 : 0;
    const QByteArrayView letters = base64.first(base64.size() - pads);
    if (!std::all_of(letters.begin(), letters.end(),
                     [](char c) { return kBase64.Holds[static_cast<unsigned char>(c)]; }))
        return false;
    if (pads == 0)
        return true;
    // Here the size is at least 4, so at least two letters remain before the pads.
    return (pads == 2 ? kBeforeTwoPads : kBeforeOnePad).find(letters.back()) != std::string_view::npos;
}

QuestionPicture DecodeQuestionPicture(const QByteArray& base64, QStringView fileName)
{
    // An empty text gives the outcome None: the task has no picture.
    if (base64.isEmpty())
        return {};
    if (!IsXmlBase64(base64))
        return {PictureOutcome::NotBase64, {}, {}};
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {PictureOutcome::NotBase64, {}, {}};
    if (decoded.decoded.size() > kPictureSizeLimit)
        return {PictureOutcome::TooLarge, {}, {}};
    const QString kind = PictureExtensionOfBytes(decoded.decoded);
    if (kind.isEmpty())
        return {PictureOutcome::NotPicture, {}, {}};
    // A name without any extension keeps none, as the task text's picture had none.
    if (!fileName.isEmpty() && !fileName.contains(u'.'))
        return {PictureOutcome::Read, std::move(decoded.decoded), QString()};
    const QString named = PictureExtensionOfName(fileName);
    return {PictureOutcome::Read, std::move(decoded.decoded), named.isEmpty() ? kind : named};
}

}  // namespace quizmelt
