#pragma once

#include <QStringView>

namespace quizmelt {

// The types of task a test document knows, as a Task element's Type names them.
inline constexpr QStringView kChoiceSingle = u"TYPE_TASK_CHOICE_SINGLE";
inline constexpr QStringView kChoiceMultiple = u"TYPE_TASK_CHOICE_MULTIPLE";
inline constexpr QStringView kOrder = u"TYPE_TASK_CHOICE_ORDER";
inline constexpr QStringView kEnterNum = u"TYPE_TASK_ENTER_NUM";
inline constexpr QStringView kEnterText = u"TYPE_TASK_ENTER_TEXT";

}  // namespace quizmelt
