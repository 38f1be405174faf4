#pragma once

#include "Question.h"

#include <QString>

namespace quizmelt {

// Where a reader puts the questions it reads, one at a time, and what a
// writer takes them from: questions are never all held at once on their way
// from one file to another.
class QuestionSink {
public:
    virtual ~QuestionSink() = default;

    // The bank's title, before the first question.
    virtual void Begin(const QString& title) = 0;
    virtual void Add(Question question) = 0;
    // After the last question. A writer finishes its file here: nothing it
    // wrote replaces an earlier file before.
    virtual void End() = 0;
};

// A sink that keeps the questions it is given.
class BankSink : public QuestionSink {
public:
    void Begin(const QString& title) override { bank_.Title = title; }
    void Add(Question question) override { bank_.Questions.append(std::move(question)); }
    void End() override {}

    Bank& Result() { return bank_; }

private:
    Bank bank_;
};

}  // namespace quizmelt
