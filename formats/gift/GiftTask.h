#pragma once

#include "GiftAnswerBlock.h"
#include "GiftQuestion.h"

#include "Finding.h"
#include "Question.h"

#include <QList>

#include <optional>

namespace quizmelt {

// The task that a well-formed GIFT question of a kind Examora has (choice,
// true/false, short answer, numerical) becomes, or nullopt when nothing is
// left of it. What is left out is added to findings at line, the first line
// of the question.
std::optional<Question> MakeGiftTask(const GiftQuestionLayout& layout, const GiftBlock& block,
                                     qsizetype line, QList<Finding>& findings);

}  // namespace quizmelt
