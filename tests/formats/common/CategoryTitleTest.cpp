// The bank's title that a Moodle category path gives, in Moodle XML and in
// GIFT's "$CATEGORY:" alike.

#include "TestSupport.h"

#include "CategoryTitle.h"

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

TEST(CategoryTitle, IsTheLastCategoryOfTheBanksOwn)
{
    const struct {
        const char16_t* Path;
        const char16_t* Title;
    } cases[] = {
        {u"$course$/top/Физика/Механика", u"Механика"},
        {u"$course$/Физика", u"Физика"},
        {u"$system$/top/Default for System", u"Default for System"},
        {u"$module$/top/ Тест 1 ", u"Тест 1"},
        {u"Физика/top", u"top"},
        {u"top/Физика", u"Физика"},
        {u"$course$/top/Дроби 1//2", u"Дроби 1/2"},
        {u"$course$/top/A/", u"A"},
        {u"$course$/top", u""},
        {u"$course$", u""},
        {u"top", u""},
        {u"", u""},
        {u"  ", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Path).toStdString());
        EXPECT_EQ(TitleOfCategoryPath(QString::fromUtf16(c.Path)), QString::fromUtf16(c.Title));
    }
}

}  // namespace
}  // namespace quizmelt
