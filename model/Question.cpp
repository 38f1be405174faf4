/*
 * Maps a question's kind to the kind of answers it holds, and counts a question's answers by
 * reading only the list that kind selects: choices, order items or input fields.
 */
#include "Question.h"

namespace quizmelt {

AnswerKind AnswerKindOf(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::SingleChoice:
    case QuestionKind::MultipleChoice: return AnswerKind::Choice;
    case QuestionKind::Order: return AnswerKind::Order;
    case QuestionKind::NumericInput:
    case QuestionKind::TextInput: return AnswerKind::Input;
    }
    return AnswerKind::Choice;
}

qsizetype Question::AnswerCount() const
{
    // A Question whose Kind is SingleChoice counts only Choices, even if Items or Fields hold
    // entries.
    switch (Answers()) {
    case AnswerKind::Choice: return Choices.size();
    case AnswerKind::Order: return Items.size();
    case AnswerKind::Input: return Fields.size();
    }
    return 0;
}

}  // namespace quizmelt
