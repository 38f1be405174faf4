#include "GiftTask.h"

#include "GiftText.h"
#include "Finding.h"

#include "AnswerCredit.h"
#include "DecimalNumber.h"
#include "TextPrimitives.h"
#include "TrueFalseChoices.h"

#include <QSet>

#include <algorithm>

namespace quizmelt {

namespace {

constexpr QStringView kBlank = u"_____";
constexpr QStringView kRange = u"..";

// One numerical answer read: the number, and what keeps it from being exact.
struct GiftNumberAnswer {
    QString Number;
    QString Tolerance;  // its shortest spelling; "0" or empty for an exact answer
    QString Range;      // "low..high" as written; empty when none
};

// Builds one task and the findings that go with it.
class GiftTaskMaker {
public:
    GiftTaskMaker(const GiftQuestionLayout& layout, const GiftBlock& block, qsizetype line,
                  QList<Finding>& findings)
        : layout_(layout), block_(block), line_(line), findings_(findings)
    {
    }

    std::optional<Question> Make()
    {
        task_.Line = line_;
        task_.Text = QuestionText();
        if (task_.Text.isEmpty())
            return Fail(GiftProblem::NoQuestionText);
        bool made = false;
        switch (block_.Kind) {
        case GiftBlockKind::TrueFalse: made = MakeTrueFalse(); break;
        case GiftBlockKind::MultipleChoice: made = MakeChoice(); break;
        case GiftBlockKind::ShortAnswer: made = MakeShortAnswer(); break;
        case GiftBlockKind::Numerical: made = MakeNumerical(); break;
        case GiftBlockKind::Essay:
        case GiftBlockKind::Matching: break;
        }
        if (!made)
            return std::nullopt;
        if (hasPicture_)
            Add(GiftProblem::PictureLeftOut);
        if (block_.HasFeedback)
            Add(GiftProblem::FeedbackDropped);
        return std::move(task_);
    }

private:
    void Add(GiftProblem problem, const QStringList& arguments = {})
    {
        findings_.append(GiftFinding(line_, problem, arguments));
    }

    std::nullopt_t Fail(GiftProblem problem, const QStringList& arguments = {})
    {
        Add(problem, arguments);
        return std::nullopt;
    }

    QString Plain(QStringView raw, GiftTextFormat format)
    {
        GiftPlainText plain = PlainGiftText(raw, format);
        hasPicture_ = hasPicture_ || plain.HasPicture;
        return plain.Text;
    }

    // The text around an answer block inside the sentence stays, the block a blank line.
    QString QuestionText()
    {
        if (IsBlankText(layout_.After))
            return Plain(layout_.Before, layout_.Format);
        QString raw;
        raw.reserve(layout_.Before.size() + kBlank.size() + layout_.After.size());
        raw.append(layout_.Before);
        raw.append(kBlank);
        raw.append(layout_.After);
        return Plain(raw, layout_.Format);
    }

    // An answer may name a text format of its own; the question's holds otherwise.
    QString AnswerText(const GiftAnswer& answer)
    {
        GiftTextFormat format = layout_.Format;
        const QStringView raw = TakeTextFormat(answer.Text, format);
        return Plain(raw, format);
    }

    // The plain texts of all answers, or nullopt when one of them is left empty.
    std::optional<QStringList> AnswerTexts()
    {
        QStringList texts;
        texts.reserve(block_.Answers.size());
        for (const GiftAnswer& answer : block_.Answers) {
            texts.append(AnswerText(answer));
            if (texts.back().isEmpty())
                return Fail(GiftProblem::AnswerWithoutText);
        }
        return texts;
    }

    bool MakeTrueFalse()
    {
        task_.Kind = QuestionKind::SingleChoice;
        task_.Choices = {{kTrueChoiceText.toString(), block_.True, std::nullopt},
                         {kFalseChoiceText.toString(), !block_.True, std::nullopt}};
        return true;
    }

    // A question with an answer written with "=" asks for one answer, as
    // Moodle reads it: its first full-credit answer is right and every other
    // wrong, the credit of those lost named. Weights alone make every answer
    // with positive credit right, several of them a multiple choice.
    bool MakeChoice()
    {
        const std::optional<QStringList> texts = AnswerTexts();
        if (!texts)
            return false;
        const QList<GiftAnswer>& answers = block_.Answers;
        const bool oneRight =
            std::any_of(answers.begin(), answers.end(), [](const GiftAnswer& a) { return a.Sign == u'='; });
        QList<double> credits;
        for (const GiftAnswer& answer : answers)
            credits.append(CreditPercent(answer));
        const ChoiceRights rights = RightChoices(credits, oneRight);
        for (qsizetype i : rights.CreditLost)
            Add(GiftProblem::CreditLost, {Excerpt((*texts)[i]), CreditText(answers[i])});
        for (qsizetype i = 0; i < texts->size(); ++i)
            task_.Choices.append({(*texts)[i], rights.Right[i], answers[i].Weight});
        const auto right = std::count(rights.Right.begin(), rights.Right.end(), true);
        task_.Kind = right > 1 ? QuestionKind::MultipleChoice : QuestionKind::SingleChoice;
        if (right == 0)
            Add(GiftProblem::NoRightAnswer);
        return true;
    }

    // The percentage an answer gives, "100" for one written with "=" alone.
    static QString CreditText(const GiftAnswer& answer)
    {
        return answer.Weight ? Excerpt(answer.WeightText) : QStringLiteral("100");
    }

    // Full credit keeps an answer, none drops it quietly, partial credit is reported.
    bool Kept(const GiftAnswer& answer, const QString& shown)
    {
        const AnswerCredit credit = CreditOfPercent(CreditPercent(answer));
        if (credit == AnswerCredit::Partial)
            Add(GiftProblem::PartialCredit, {Excerpt(shown), Excerpt(answer.WeightText)});
        return credit == AnswerCredit::Full;
    }

    // The one field of a short answer or numerical question, accepting its
    // full-credit answers, the first of them first; each spelling once.
    void Accept(const QString& answer)
    {
        if (accepted_.contains(answer))
            return;
        accepted_.insert(answer);
        if (task_.Fields.isEmpty())
            task_.Fields.append({std::nullopt, {}});
        task_.Fields.front().Accepted.append(answer);
    }

    bool Finish(QuestionKind kind)
    {
        if (task_.Fields.isEmpty()) {
            Add(GiftProblem::NoAnswerLeft);
            return false;
        }
        task_.Kind = kind;
        return true;
    }

    bool MakeShortAnswer()
    {
        const std::optional<QStringList> texts = AnswerTexts();
        if (!texts)
            return false;
        for (qsizetype i = 0; i < texts->size(); ++i) {
            if (Kept(block_.Answers[i], (*texts)[i]))
                Accept((*texts)[i]);
        }
        return Finish(QuestionKind::TextInput);
    }

    std::optional<GiftNumberAnswer> ReadNumber(const GiftAnswer& answer)
    {
        const QString text = TrimBlanks(UnescapedGiftText(answer.Text));
        const qsizetype range = text.indexOf(kRange);
        const qsizetype colon = text.indexOf(u':');
        GiftNumberAnswer read;
        std::optional<QString> number;
        std::optional<QString> second;
        if (range >= 0) {
            number = ShortestDecimal(TrimBlanksView(QStringView(text).first(range)));
            second = ShortestDecimal(TrimBlanksView(QStringView(text).sliced(range + kRange.size())));
            read.Range = text;
        } else if (colon >= 0) {
            number = ShortestDecimal(TrimBlanksView(QStringView(text).first(colon)));
            second = ShortestDecimal(TrimBlanksView(QStringView(text).sliced(colon + 1)));
            read.Tolerance = second.value_or(QString());
        } else {
            number = ShortestDecimal(text);
            second = number;
        }
        if (!number || !second)
            return Fail(GiftProblem::NoNumber, {Excerpt(text)});
        read.Number = *number;
        return read;
    }

    bool MakeNumerical()
    {
        QList<GiftNumberAnswer> numbers;
        for (const GiftAnswer& answer : block_.Answers) {
            const std::optional<GiftNumberAnswer> number = ReadNumber(answer);
            if (!number)
                return false;
            numbers.append(*number);
        }
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const GiftNumberAnswer& number = numbers[i];
            if (!Kept(block_.Answers[i], number.Range.isEmpty() ? number.Number : number.Range))
                continue;
            if (!number.Range.isEmpty())
                Add(GiftProblem::RangeLeftOut, {Excerpt(number.Range)});
            else if (!number.Tolerance.isEmpty() && number.Tolerance != u"0")
                Add(GiftProblem::ToleranceLeftOut, {Excerpt(number.Number), Excerpt(number.Tolerance)});
            else
                Accept(number.Number);
        }
        return Finish(QuestionKind::NumericInput);
    }

    const GiftQuestionLayout& layout_;
    const GiftBlock& block_;
    const qsizetype line_;
    QList<Finding>& findings_;
    Question task_;
    QSet<QString> accepted_;
    bool hasPicture_ = false;
};

}  // namespace

std::optional<Question> MakeGiftTask(const GiftQuestionLayout& layout, const GiftBlock& block,
                                     qsizetype line, QList<Finding>& findings)
{
    return GiftTaskMaker(layout, block, line, findings).Make();
}

}  // namespace quizmelt
