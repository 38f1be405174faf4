// The source text normalized (trimmed, forced line breaks, "?" lines, runs of
// blank lines) and cut into task blocks.

#include "TestSupport.h"

#include "TaskBlockReader.h"
#include "Failure.h"
#include "SourceNormalizer.h"
#include "TextPrimitives.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <variant>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

using test::Q;

// The blocks of the normalized text, or the failure's message.
std::variant<QList<QString>, QString> BlocksOf(const QString& normalized)
{
    // The normalized text is trimmed and then split. Splitting a text that is empty after trimming
    // throws, and the expected result is then the failure's message, such as "Index out of bounds
    // (1)".
    try {
        return test::Strings(SplitTaskBlocks(TrimBlanks(normalized)));
    } catch (const Failure& failure) {
        return failure.Message();
    }
}

TEST(SourceNormalizer, NormalizesLinesAndCutsTaskBlocks)
{
    // The marker is held as a QString so it can be joined with string literals in the cases.
    const QString m = kLineBreakMarker.toString();
    // lines is the normalized text as the line list splits it. blocks holds either the task blocks
    // or the failure's message.
    struct Case {
        const char* name;
        std::u16string_view source;
        QList<QString> lines;
        std::variant<QList<QString>, QString> blocks;
    };
    // Example: in "forced break before a blank line joins two tasks", replacing "\\\\\r\n" with
    // the marker removes the break before the blank line. The blank line then vanishes into "+ a"
    // + m, and both tasks fall into one block. A "?" line at either end stays as " " because the
    // blank-run pass never touches the first or last line.
    const Case cases[] = {
        {"two tasks", u"q1\r\n+ a\r\n\r\nq2\r\n- b"sv, {"q1", "+ a", "", "q2", "- b"},
         QList<QString>{"q1\r\n+ a", "q2\r\n- b"}},
        {"forced line break", u"first\\\\\r\nsecond"sv, {"first" + m + "second"},
         QList<QString>{"first" + m + "second"}},
        {"three backslashes keep one", u"a\\\\\\\r\nb"sv, {"a\\" + m + "b"},
         QList<QString>{"a\\" + m + "b"}},
        {"spaces after the backslashes", u"a\\\\  \r\nb"sv, {"a\\\\  ", "b"},
         QList<QString>{"a\\\\  \r\nb"}},
        {"backslashes and spaces at the very end", u"a\\\\  \r\n"sv, {"a" + m},
         QList<QString>{"a" + m}},
        {"forced break before a blank line joins two tasks",
         u"q\r\n+ a\\\\\r\n\r\nq2\r\n+ b"sv, {"q", "+ a" + m, "q2", "+ b"},
         QList<QString>{"q\r\n+ a" + m + "\r\nq2\r\n+ b"}},
        {"question mark line separates", u"a\r\n?\r\nb"sv, {"a", "", "b"},
         QList<QString>{"a", "b"}},
        {"blank-ish question mark lines", u"a\r\n \t? \r\nb\r\n??\r\nc"sv,
         {"a", "", "b", "??", "c"}, QList<QString>{"a", "b\r\n??\r\nc"}},
        {"question mark first", u"?\r\nq\r\n+ a"sv, {" ", "q", "+ a"},
         QList<QString>{"q\r\n+ a"}},
        {"question mark last", u"q\r\n+ a\r\n?"sv, {"q", "+ a", " "},
         QList<QString>{"q\r\n+ a"}},
        {"blank run after a question mark first",
         u"?\r\n\r\n \r\nq\r\n+ a"sv, {" ", "q", "+ a"}, QList<QString>{"q\r\n+ a"}},
        {"blank before a question mark last keeps both", u"q\r\n+ a\r\n\r\n?"sv,
         {"q", "+ a", "", " "}, QList<QString>{"q\r\n+ a"}},
        {"runs of blank lines shrink to one", u"a\r\n\r\n  \r\n\t\r\n?\r\n\r\nb"sv, {"a", "", "b"},
         QList<QString>{"a", "b"}},
        {"control characters are a blank line", u"a\r\n\u0001\u001F\r\nb"sv, {"a", "", "b"},
         QList<QString>{"a", "b"}},
        {"no-break spaces are no blank line", u"a\r\n\u00A0\r\nb"sv, {"a", Q(u"\u00A0"), "b"},
         QList<QString>{Q(u"a\r\n\u00A0\r\nb")}},
        {"lone CR and lone LF", u"a\rb\nc\n\rd"sv, {"a", "b", "c", "", "d"},
         QList<QString>{"a\r\nb\r\nc", "d"}},
        {"outer blanks go, inner ones stay", u" \t a  \r\n  b \r\n\r\n  c  \r\n"sv,
         {"a  ", "  b ", "", "  c"}, QList<QString>{"a  \r\n  b ", "  c"}},
        {"NUL ends the text", u"q\r\n+ a\0\r\n\r\nq2\r\n+ b"sv, {"q", "+ a"},
         QList<QString>{"q\r\n+ a"}},
        {"only a question mark", u"?"sv, {" "}, QString("Index out of bounds (1)")},
        {"only question marks", u"?\r\n\r\n\r\n ?"sv, {" ", " "},
         QString("Index out of bounds (1)")},
        {"blank only", u" \r\n\t"sv, {}, QString("Index out of bounds (1)")},
        {"empty", u""sv, {}, QString("Index out of bounds (1)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList normalized;
        // The normalized text is split into lines through TStringList, and its Text() is what
        // BlocksOf then cuts.
        normalized.SetText(NormalizeSourceText(Q(c.source)));
        EXPECT_EQ(normalized.Lines(), c.lines);
        EXPECT_EQ(BlocksOf(normalized.Text()), c.blocks);
    }
}

// The normalization exactly as the user's rules state it, one line-list
// operation at a time, with the deleting loop of the blank-line pass.
QString ReferenceNormalizedText(const QString& source)
{
    TStringList list;
    list.SetText(TrimBlanks(source));
    // The replacement matches only CR LF. It therefore runs on the text as the list rejoins it,
    // after lone CR and LF have become lines.
    list.SetText(ReplaceAllExact(list.Text(), u"\\\\\r\n", kLineBreakMarker));
    // Any line that is "?" once trimmed becomes a single space: blank, but not empty.
    for (qsizetype i = 0; i < list.Count(); ++i) {
        if (TrimBlanks(list.Get(i)) == u"?")
            list.Put(i, QStringLiteral(" "));
    }
    // The pass runs from the second line to the one before last. The first and last lines are
    // never deleted or emptied, which is why a leading or trailing "?" survives as " ".
    qsizetype i = 1;
    while (i < list.Count() - 1) {
        const bool blank = TrimBlanks(list.Get(i)).isEmpty();
        // After a deletion, i is not advanced. The next line moves into place i and is checked
        // against the same earlier line, so a run of any length shrinks to one blank line.
        if (blank && TrimBlanks(list.Get(i - 1)).isEmpty()) {
            list.Delete(i);
            continue;
        }
        // A kept blank line of spaces, tabs or control characters becomes truly empty.
        if (blank && !list.Get(i).isEmpty())
            list.Put(i, QString());
        ++i;
    }
    return list.Text();
}

TEST(SourceNormalizer, MatchesTheLineByLineRulesOnGeneratedTexts)
{
    const std::u16string_view pieces[] = {
        u""sv, u" "sv, u"\t"sv, u"?"sv, u" ? "sv, u"x"sv, u" y "sv, u"+ a"sv, u"\u00A0"sv,
        u"\u0001"sv, u"\\\\"sv, u"z\\\\"sv, u"\\"sv, u"??"sv,
    };
    const std::u16string_view breaks[] = {u"\r\n"sv, u"\r"sv, u"\n"sv};
    // A fixed seed makes the 20000 texts the same on every run, so a failure can be reproduced.
    std::mt19937 random(20130611);
    for (int round = 0; round < 20000; ++round) {
        QString source;
        // Each text has 0 to 11 lines. Only the last line's break is optional, so texts both with
        // and without a final break are generated.
        const int lineCount = int(random() % 12);
        for (int k = 0; k < lineCount; ++k) {
            source += Q(pieces[random() % std::size(pieces)]);
            if (k + 1 < lineCount || random() % 2)
                source += Q(breaks[random() % std::size(breaks)]);
        }
        SCOPED_TRACE(source.toStdString());
        const QString normalized = NormalizeSourceText(source);
        ASSERT_EQ(normalized, ReferenceNormalizedText(source));

        // Blocks are never empty and hold no empty line.
        const QString trimmed = TrimBlanks(normalized);
        // A text that is empty once trimmed is skipped, since SplitTaskBlocks throws on it.
        if (trimmed.isEmpty())
            continue;
        const QList<QString> blocks = test::Strings(SplitTaskBlocks(trimmed));
        for (const QString& block : blocks) {
            ASSERT_FALSE(block.isEmpty());
            ASSERT_FALSE(block.startsWith(u"\r\n"));
            ASSERT_FALSE(block.endsWith(u"\r\n"));
            // A double CR LF inside a block would mean an empty line that should have separated
            // two blocks.
            ASSERT_FALSE(block.contains(u"\r\n\r\n"));
        }
        // Converting the normalized text again gives the same blocks.
        ASSERT_EQ(test::Strings(SplitTaskBlocks(TrimBlanks(NormalizeSourceText(normalized)))),
                  blocks);
    }
}

}  // namespace
}  // namespace quizmelt
