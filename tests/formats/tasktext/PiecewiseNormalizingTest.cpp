// A task file's bytes decoded and normalized a piece at a time give what
// normalizing the whole decoded text gives, line origins included; a file read
// and decoded a piece at a time gives the text of its whole bytes; bytes that
// need the whole text decoded at once are left to that.

#include "TestSupport.h"

#include "SourceDecoding.h"
#include "SourceNormalizer.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quizmelt {
namespace {

NormalizedText WholeNormalized(const QByteArray& bytes, SourceFilter filter)
{
    return NormalizeSourceTextWithOrigins(DecodeSourceBytes(bytes, filter, QString()));
}

void ExpectSameAsWhole(const QByteArray& bytes, SourceFilter filter = SourceFilter::Qst)
{
    const std::optional<NormalizedText> pieces = NormalizeSourceBytes(bytes, filter, true);
    ASSERT_TRUE(pieces.has_value());
    const NormalizedText whole = WholeNormalized(bytes, filter);
    EXPECT_EQ(pieces->Text, whole.Text);
    EXPECT_EQ(pieces->LineOrigins, whole.LineOrigins);
    const std::optional<NormalizedText> withoutOrigins = NormalizeSourceBytes(bytes, filter, false);
    ASSERT_TRUE(withoutOrigins.has_value());
    EXPECT_EQ(withoutOrigins->Text, whole.Text);
    EXPECT_TRUE(withoutOrigins->LineOrigins.isEmpty());
}

TEST(PiecewiseNormalizing, GivesTheTextAndOriginsOfTheWholeText)
{
    using namespace std::string_view_literals;
    const std::string_view cases[] = {
        ""sv,
        " \r\n\t\n\r "sv,
        "\r\n\r\n  \nQuestion\r\n+yes\r\n-no\r\n\r\n\r\n?\r\n\r\nNext\\\\\r\nline\n+a\r-b\r\n  \r\n"sv,
        "\xEF\xBB\xBF\n\nВопрос\r\n+да\r\n\xEF\xBB\xBF-нет\r\n"sv,
        "Cut here\r\n+a\x00\r\n+b\xFF"sv,  // invalid after the NUL would make it Windows-1251
        "Cut\r\n+a\x00\r\n+b\r\n"sv,
        "first\\\\\r\nsecond\\\\\r\n"sv,
    };
    for (const std::string_view cased : cases) {
        const QByteArray bytes(cased.data(), qsizetype(cased.size()));
        SCOPED_TRACE(bytes.toStdString());
        if (bytes.contains('\xFF'))
            EXPECT_FALSE(NormalizeSourceBytes(bytes, SourceFilter::Qst, true).has_value());
        else
            ExpectSameAsWhole(bytes);
    }
    ExpectSameAsWhole("\xEF\xBB\xBFtext\r\n+a\r\n", SourceFilter::Utf8Text);
}

TEST(PiecewiseNormalizing, CarriesJoinedLinesAndBlankRunsAcrossPieces)
{
    // Several pieces of a megabyte, with forced line breaks and blank runs
    // wherever the pieces happen to end.
    QByteArray bytes;
    for (int i = 0; bytes.size() < (3 << 20); ++i) {
        bytes += "Задача " + QByteArray::number(i) + "\\\\\r\n";
        bytes += (i % 3 == 0 ? "\r\n\r\n \r\n" : "");
        bytes += "продолжение\r\n+верно\n-неверно\r\n\r\n\r\n";
    }
    ExpectSameAsWhole(bytes);
}

TEST(PiecewiseNormalizing, LeavesToTheWholeTextWhatNeedsIt)
{
    EXPECT_FALSE(NormalizeSourceBytes("\xFF\xFEt\0e\0", SourceFilter::Qst, true).has_value());
    EXPECT_FALSE(NormalizeSourceBytes("\xFE\xFF\0t\0e", SourceFilter::Qst, true).has_value());
    EXPECT_FALSE(NormalizeSourceBytes("\xC7\xE0\xE4\xE0\xF7\xE0\r\n+\xE4\xE0", SourceFilter::Qst, true).has_value());
    EXPECT_FALSE(NormalizeSourceBytes("bad \xC0\xAF\r\n", SourceFilter::Utf8Text, true).has_value());
}

TEST(PiecewiseNormalizing, DecodesEveryKindOfUtf8SequenceAsTheWholeText)
{
    using namespace std::string_view_literals;
    // Letters of one to four bytes, the edges of each length, marks inside the
    // text, noncharacters: well-formed, they read as the whole text reads them.
    const std::string_view wellFormed[] = {
        "\xC2\x80 \xDF\xBF \xD0\x96 \xE0\xA0\x80 \xE2\x80\x94 \xEE\x80\x80\r\n+a\r\n"sv,
        "\xED\x9F\xBF \xEF\xBF\xBD \xEF\xBF\xBE \xEF\xBF\xBF \xEF\xB7\x90\r\n+\xEF\xBB\xBF\r\n"sv,
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\r\n+\xD0\xB4\xD0\xB0\r\n"sv,
    };
    for (const std::string_view cased : wellFormed) {
        const QByteArray bytes(cased.data(), qsizetype(cased.size()));
        SCOPED_TRACE(bytes.toHex().toStdString());
        ExpectSameAsWhole(bytes);
        ExpectSameAsWhole("\xEF\xBB\xBF" + bytes, SourceFilter::Utf8Text);
    }
    // Overlong forms, surrogates, beyond U+10FFFF, cut sequences: not UTF-8.
    const std::string_view malformed[] = {
        "\xE0\x9F\xBF\r\n"sv, "\xED\xA0\x80\r\n"sv, "\xF4\x90\x80\x80\r\n"sv,
        "\xD0\r\n"sv, "a\xE2\x80"sv, "\xC1\xBF\r\n"sv, "\x80\r\n"sv,
    };
    for (const std::string_view cased : malformed) {
        const QByteArray bytes(cased.data(), qsizetype(cased.size()));
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_FALSE(NormalizeSourceBytes(bytes, SourceFilter::Utf8Text, true).has_value());
    }
}

// The text of the file read in pieces, or "whole" when it is left to the whole bytes.
QString FileInPieces(const QByteArray& bytes, SourceFilter filter = SourceFilter::Qst)
{
    const test::InTemporaryFolder folder;
    test::WriteFile(folder.Path(QStringLiteral("bank.gift")), bytes);
    return DecodeSourceFileInPieces(folder.Path(QStringLiteral("bank.gift")), filter)
        .value_or(QStringLiteral("whole"));
}

TEST(PiecewiseDecoding, GivesTheTextOfTheWholeBytes)
{
    // Pieces of a megabyte cut in Cyrillic text, in a stretch without any
    // ASCII byte, and a U+FEFF at the start of a piece.
    QByteArray cyrillic;
    for (int i = 0; cyrillic.size() < (2 << 20) + 7; ++i)
        cyrillic += "Вопрос " + QByteArray::number(i) + "\r{=да ~нет}\n\r\n";
    QByteArray noAscii;
    while (noAscii.size() < (3 << 20))
        noAscii += "жЖ\xEF\xBB\xBF";
    const QByteArray cases[] = {
        "",
        "\xEF\xBB\xBFQ1 {T}\r\n",
        "Q1 {T}\rQ2 {F}\n",
        QByteArray("Q1 {T}\r\n\0Q2 {F}\r\n", 17),
        cyrillic,
        noAscii,
        QByteArray(1 << 20, 'a') + "\xEF\xBB\xBF" + "b",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        EXPECT_EQ(FileInPieces(bytes), DecodeSourceBytes(bytes, SourceFilter::Qst, QString()));
    }
    EXPECT_EQ(FileInPieces("\xEF\xBB\xBF\xEF\xBB\xBF" "a", SourceFilter::Utf8Text),
              DecodeSourceBytes("\xEF\xBB\xBF\xEF\xBB\xBF" "a", SourceFilter::Utf8Text, QString()));
}

TEST(PiecewiseDecoding, LeavesToTheWholeBytesWhatNeedsThem)
{
    EXPECT_EQ(FileInPieces("\xFF\xFEt\0", SourceFilter::Qst), u"whole");
    EXPECT_EQ(FileInPieces("\xC7\xE0\xE4\xE0\xF7\xE0 {T}"), u"whole");
    // Ill-formed a megabyte and more into the file, and after a NUL.
    EXPECT_EQ(FileInPieces(QByteArray(1 << 20, 'a') + "\xD0"), u"whole");
    EXPECT_EQ(FileInPieces(QByteArray("a\0\xFF", 3)), u"whole");
}

}  // namespace
}  // namespace quizmelt
