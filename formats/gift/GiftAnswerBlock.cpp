/*
 * Parses the text between a GIFT answer block's braces into a GiftBlock: its kind, its answers and
 * their weights, whether it holds feedback, and the first problem found. ReadGiftBlock first cuts
 * off any "####" general feedback. It then sends a body that starts with "#" to ReadNumerical and
 * any other body to ReadSigned. Both split the body at unescaped "=", "~" and "#" with Segments
 * and pass the answer segments to ReadAnswers, which strips each answer's "%weight%". The answer
 * texts are views into the caller's text, which must outlive the block.
 */
#include "GiftAnswerBlock.h"

#include "GiftText.h"
#include "Finding.h"

#include "DecimalNumber.h"
#include "TextPrimitives.h"

#include <algorithm>

namespace quizmelt {

namespace {

// The credit given by an answer that has no weight and is not marked "~".
constexpr double kFullCredit = 100.0;
constexpr QStringView kSigns = u"=~#";
constexpr QStringView kGeneralFeedback = u"####";

// A piece of a block: the text from one unescaped "=", "~" or "#" to the next.
struct Segment {
    QChar Sign;  // U+0000 for the text before the first sign
    QStringView Text;
};

QList<Segment> Segments(QStringView body)
{
    QList<Segment> segments;
    QChar sign;
    qsizetype start = 0;
    // Escaped signs are skipped by FindUnescaped. For example, "=a~b#c" gives (U+0000, ""), ("=",
    // "a"), ("~", "b") and ("#", "c"), so there is always a leading segment, even when it is
    // empty.
    for (qsizetype at = FindUnescaped(body, kSigns); at >= 0; at = FindUnescaped(body, kSigns, at + 1)) {
        segments.append({sign, body.sliced(start, at - start)});
        sign = body[at];
        start = at + 1;
    }
    // The text after the last sign is kept too, so there is always one more segment than there are
    // signs.
    segments.append({sign, body.sliced(start)});
    return segments;
}

// Where general feedback ("####") begins, or -1.
qsizetype GeneralFeedbackStart(QStringView inner)
{
    for (qsizetype at = FindUnescaped(inner, u"#"); at >= 0; at = FindUnescaped(inner, u"#", at + 1)) {
        // A single "#" is an answer's feedback, so only a run that starts with four counts. In
        // "=a#ok####All", the "#" at 2 is passed over and 5 is returned.
        if (inner.sliced(at).startsWith(kGeneralFeedback))
            return at;
    }
    return -1;
}

// Whether the "#" pieces of text hold more than blanks.
bool HasFeedbackText(QStringView text)
{
    // "#" is not counted as text, so "T####" alone reports no feedback.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !IsBlank(c) && c != u'#'; });
}

bool IsTrueFalse(QStringView text, bool& value)
{
    // The whole trimmed text must match, in any case: "t" and "True" match, but "Truth" does not.
    for (QStringView word : {u"T", u"TRUE"}) {
        if (text.compare(word, Qt::CaseInsensitive) == 0) {
            value = true;
            return true;
        }
    }
    for (QStringView word : {u"F", u"FALSE"}) {
        if (text.compare(word, Qt::CaseInsensitive) == 0) {
            value = false;
            return true;
        }
    }
    return false;
}

void SetProblem(GiftBlock& block, GiftProblem problem, const QString& argument = QString())
{
    // Only the first problem is kept; later calls change neither the problem nor its argument.
    if (!block.Problem) {
        block.Problem = problem;
        block.ProblemArgument = argument;
    }
}

// "%50%text": the weight, when the percent signs hold a number, and the text after it.
void TakeWeight(GiftAnswer& answer)
{
    QStringView text = answer.Text;
    if (!text.startsWith(u'%'))
        return;
    // The search starts at 1 to skip the opening "%". For "%50%Paris", close is 3, the number is
    // "50" and the text is "Paris".
    const qsizetype close = text.indexOf(u'%', 1);
    if (close < 0)
        return;
    const QStringView number = TrimBlanksView(text.sliced(1, close - 1));
    const std::optional<QString> spelled = ShortestDecimal(number);
    // With no closing "%" or no number between the signs, the answer keeps its text, percent signs
    // included, and has no weight.
    if (!spelled)
        return;
    answer.Weight = spelled->toDouble();
    answer.WeightText = *spelled;
    answer.Text = TrimBlanksView(text.sliced(close + 1));
}

// An answer begins at its sign; "#" pieces after it are its feedback.
void ReadAnswers(const QList<Segment>& segments, qsizetype first, GiftBlock& block)
{
    // first is 1 when the leading unsigned segment is not an answer.
    block.Answers.reserve(segments.size() - first);
    for (qsizetype i = first; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (segment.Sign == u'#') {
            // Feedback segments add no answer; they set HasFeedback only when they hold text.
            block.HasFeedback = block.HasFeedback || !IsBlankText(segment.Text);
            continue;
        }
        GiftAnswer answer{segment.Sign, std::nullopt, QString(), TrimBlanksView(segment.Text)};
        TakeWeight(answer);
        // This is checked after the weight is removed, so "=%50%" counts as an answer without
        // text.
        if (answer.Text.isEmpty())
            SetProblem(block, GiftProblem::AnswerWithoutText);
        block.Answers.append(answer);
    }
}

void ReadNumerical(QStringView body, GiftBlock& block)
{
    block.Kind = GiftBlockKind::Numerical;
    QList<Segment> segments = Segments(body);
    // A "~" stands for the wrong numbers, which give no credit; the "#" after
    // it is their feedback: "{#3 ~#Completely wrong}".
    segments.removeIf([](const Segment& s) { return s.Sign == u'~'; });
    // Text before the first sign is an answer written without one: "{#5:1}".
    ReadAnswers(segments, IsBlankText(segments.front().Text) ? 1 : 0, block);
    if (block.Answers.isEmpty())
        SetProblem(block, GiftProblem::BlockWithoutAnswers);
}

bool HasMatchingArrow(const GiftAnswer& answer)
{
    constexpr QStringView kArrow = u"->";
    return std::search(answer.Text.begin(), answer.Text.end(), kArrow.begin(), kArrow.end())
           != answer.Text.end();
}

GiftBlockKind KindOfAnswers(const QList<GiftAnswer>& answers)
{
    const bool anyWrongSign =
        std::any_of(answers.begin(), answers.end(), [](const GiftAnswer& a) { return a.Sign == u'~'; });
    // Any "~" makes it multiple choice. With no "~", an "->" in any answer makes it matching;
    // otherwise all answers are "=" and it is a short answer.
    if (!anyWrongSign && std::any_of(answers.begin(), answers.end(), HasMatchingArrow))
        return GiftBlockKind::Matching;
    return anyWrongSign ? GiftBlockKind::MultipleChoice : GiftBlockKind::ShortAnswer;
}

bool HasAnswerSign(const QList<Segment>& segments)
{
    return std::any_of(segments.begin(), segments.end(),
                       [](const Segment& s) { return s.Sign == u'=' || s.Sign == u'~'; });
}

void ReadSigned(QStringView body, GiftBlock& block)
{
    QList<Segment> segments = Segments(body);
    const QStringView before = TrimBlanksView(segments.front().Text);
    bool value = false;
    // True/false: everything after the word is feedback, whatever signs it holds.
    if (IsTrueFalse(before, value) && (segments.size() == 1 || segments[1].Sign == u'#')) {
        block.Kind = GiftBlockKind::TrueFalse;
        block.True = value;
        // before is a view into body, so this pointer difference is the offset within body where
        // the word ends.
        const qsizetype wordEnd = before.data() + before.size() - body.data();
        block.HasFeedback = block.HasFeedback || HasFeedbackText(body.sliced(wordEnd));
    } else if (!before.isEmpty() && HasAnswerSign(segments)) {
        SetProblem(block, GiftProblem::TextBeforeAnswers, Excerpt(before));
    } else if (!before.isEmpty()) {
        // "{One}": a short answer written without "=", its one accepted answer.
        segments.front().Sign = u'=';
        ReadAnswers(segments, 0, block);
        block.Kind = GiftBlockKind::ShortAnswer;
    } else {
        // The leading segment is blank here and is skipped; "=a ~b" reads two answers and gives
        // multiple choice.
        ReadAnswers(segments, 1, block);
        block.Kind = KindOfAnswers(block.Answers);
    }
}

}  // namespace

double CreditPercent(const GiftAnswer& answer)
{
    // A weight takes precedence over the sign, so "~%50%b" gives 50.
    if (answer.Weight)
        return *answer.Weight;
    return answer.Sign == u'~' ? 0.0 : kFullCredit;
}

GiftBlock ReadGiftBlock(QStringView inner)
{
    GiftBlock block;
    const qsizetype general = GeneralFeedbackStart(inner);
    if (general >= 0) {
        // General feedback sets HasFeedback only when text follows "####"; the readers below can
        // only add to it.
        block.HasFeedback = !IsBlankText(inner.sliced(general + kGeneralFeedback.size()));
        inner = inner.first(general);
    }
    const QStringView body = TrimBlanksView(inner);
    // An empty body leaves the block an Essay, with no answers and no problem.
    if (body.isEmpty())
        return block;
    if (body.front() == u'#')
        ReadNumerical(body.sliced(1), block);
    else
        ReadSigned(body, block);
    return block;
}

}  // namespace quizmelt
