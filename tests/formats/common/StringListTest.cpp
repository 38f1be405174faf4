// The line list: how a text is cut into lines and read back.

#include "TestSupport.h"

#include "Failure.h"
#include "TextPrimitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace quizmelt {
namespace {

using namespace std::string_view_literals;

using test::Q;

// The table fixes the break rules: CR LF is one break, and a lone CR or LF is one each, so LF CR
// and CR CR give an empty line between. A break at the very end adds no line. The first NUL ends
// the text, so "a\0b" gives only "a", and a break just before the NUL also adds no line.
TEST(StringList, SettingTextCutsLinesAtCrLfLoneCrLoneLfAndNul)
{
    struct Case {
        const char* name;
        std::u16string_view text;
        QList<QString> lines;
    };
    const Case cases[] = {
        {"CR LF", u"a\r\nb"sv, {"a", "b"}},
        {"lone LF", u"a\nb"sv, {"a", "b"}},
        {"lone CR", u"a\rb"sv, {"a", "b"}},
        {"LF CR is two breaks", u"a\n\rb"sv, {"a", "", "b"}},
        {"CR CR is two breaks", u"a\r\rb"sv, {"a", "", "b"}},
        {"LF LF is two breaks", u"a\n\nb"sv, {"a", "", "b"}},
        {"break at the end adds no line", u"a\r\n"sv, {"a"}},
        {"two breaks at the end", u"a\r\n\r\n"sv, {"a", ""}},
        {"lone CR at the end", u"a\r"sv, {"a"}},
        {"CR LF alone", u"\r\n"sv, {""}},
        {"LF alone", u"\n"sv, {""}},
        {"empty text", u""sv, {}},
        {"NUL ends the text", u"a\0b"sv, {"a"}},
        {"NUL after a break", u"a\r\n\0b\r\nc"sv, {"a"}},
        {"NUL first", u"\0a"sv, {}},
        {"blanks kept", u" a \t\r\n\tb "sv, {" a \t", "\tb "}},
        {"other breaks are characters", u"a\u2028b\u0085c\vd\fe"sv, {Q(u"a\u2028b\u0085c\vd\fe"sv)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList list;
        // A line is added first so that every case also shows SetText drops what the list held
        // before; "empty text" must leave no lines at all, not the leftover one.
        list.Add(QStringLiteral("left over"));
        list.SetText(Q(c.text));
        EXPECT_EQ(list.Lines(), c.lines);
        // Count is checked beside Lines so the two agree on every case.
        EXPECT_EQ(list.Count(), c.lines.size());
    }
}

// Text ends every line, the last included, with CR LF, and an empty list gives an empty string, so
// "a", "" and "b" give 9 characters.
TEST(StringList, ReadingTextEndsEveryLineWithCrLf)
{
    TStringList list;
    EXPECT_EQ(list.Text(), QString());
    list.Add(QStringLiteral("a"));
    list.Add(QString());
    list.Add(QStringLiteral("b"));
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\n\r\nb\r\n"));

    // Reading back what was set unifies the breaks and nothing else.
    list.SetText(u"x\ry\n\nz");
    // The lone CR and the lone LF each become CR LF, and the second LF becomes an empty line, so
    // four lines come back.
    EXPECT_EQ(list.Text(), QStringLiteral("x\r\ny\r\n\r\nz\r\n"));
}

// Delete(0) moves the later lines down one place, so index 2 then names the last "b".
TEST(StringList, LinesAreReadReplacedAndDeletedByIndex)
{
    TStringList list;
    list.SetText(u"a\r\nb\r\nc\r\nb");
    EXPECT_EQ(list.Get(1), QStringLiteral("b"));
    list.Put(1, QStringLiteral("B"));
    list.Delete(0);
    EXPECT_EQ(list.Lines(), (QList<QString>{"B", "c", "b"}));
    list.Delete(2);
    list.Add(QString());
    EXPECT_EQ(list.Lines(), (QList<QString>{"B", "c", ""}));
}

// Each out-of-range Get, Put or Delete must throw a Failure that quotes the bad index. The last
// check shows that none of the failed calls changed the list.
TEST(StringList, AnIndexOutsideTheListFailsWithItsNumber)
{
    TStringList list;
    list.SetText(u"a\r\nb");
    struct Case {
        const char* name;
        std::function<void()> use;
        QString message;
    };
    const Case cases[] = {
        {"read past the end", [&] { list.Get(2); }, "List index out of bounds (2)"},
        {"read below zero", [&] { list.Get(-1); }, "List index out of bounds (-1)"},
        {"replace past the end", [&] { list.Put(5, QString()); }, "List index out of bounds (5)"},
        {"delete past the end", [&] { list.Delete(2); }, "List index out of bounds (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.use();
            // Reached only if the call returned normally, which counts as a test failure.
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), c.message);
        }
    }
    EXPECT_EQ(list.Lines(), (QList<QString>{"a", "b"}));
}

}  // namespace
}  // namespace quizmelt
