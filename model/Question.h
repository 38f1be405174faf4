#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quizmelt {

// What a question asks of the examinee, as every format means it.
enum class QuestionKind {
    SingleChoice,    // pick the one right choice
    MultipleChoice,  // pick every right choice
    Order,           // put the items in their right order
    NumericInput,    // type in numbers
    TextInput,       // type in texts
};

// The kind of answers a question holds: choices, order items or input fields.
enum class AnswerKind { Choice, Order, Input };

AnswerKind AnswerKindOf(QuestionKind kind);

// A choice, right or wrong.
struct Choice {
    QString Text;
    bool Right = false;
    // The share of the grade, in percent, that the source gives the choice
    // where it gives one (GIFT's weights, Moodle's fractions).
    std::optional<double> Credit;
};

// An item to be put in order, with its right place when it has one.
struct OrderItem {
    QString Text;
    std::optional<int> Place;  // 1-based
};

// A field the examinee types into: its caption, where it has one (which may
// be empty), and the answers it accepts. The first accepted answer is the one
// every format can hold; the others are other spellings the source accepts too.
struct InputField {
    std::optional<QString> Caption;
    QStringList Accepted;  // never empty; an accepted answer may be
};

// The picture of a question: its bytes, or the path of the file that holds them.
struct Picture {
    QString Name;      // the file name the source gives it, extension included
    QByteArray Bytes;  // the picture itself, when the source carries it
    QString Path;      // where to read it from, when the source names a file

    bool IsNone() const { return Bytes.isEmpty() && Path.isEmpty(); }
};

// One question of a bank. Texts hold their line breaks as LF and no CR.
struct Question {
    qsizetype Line = 0;    // 1-based line of the source on which the question begins
    qsizetype Number = 0;  // 1-based place among the source's questions, those skipped included
    QuestionKind Kind = QuestionKind::SingleChoice;
    QString Text;
    Picture Image;
    QList<Choice> Choices;     // single and multiple choice
    QList<OrderItem> Items;    // order
    QList<InputField> Fields;  // numeric and text input

    AnswerKind Answers() const { return AnswerKindOf(Kind); }
    // The number of choices, items or fields, by the question's kind.
    qsizetype AnswerCount() const;
};

// A bank of questions as one reader gives them.
struct Bank {
    QString Title;  // the category a source names, or its file's name
    QList<Question> Questions;
};

}  // namespace quizmelt

// Questions are gathered by the hundred thousand: a list of them grows by moving its bytes.
Q_DECLARE_TYPEINFO(quizmelt::Choice, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(quizmelt::OrderItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(quizmelt::InputField, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(quizmelt::Question, Q_RELOCATABLE_TYPE);
