#pragma once

#include "ImportedTask.h"

namespace quizmelt {

// A choice variant, right or wrong.
inline ImportedAnswer ChoiceAnswer(QString text, bool correct)
{
    ImportedAnswer answer;
    answer.Text = std::move(text);
    answer.Correct = correct;
    return answer;
}

// An expected value of an input task, without a caption.
inline ImportedAnswer InputAnswer(QString text)
{
    ImportedAnswer answer;
    answer.Text = std::move(text);
    return answer;
}

}  // namespace quizmelt
