/*
 * Gathers a question's lines into one text and splits it into its title, text format and the parts
 * before, inside and after its answer block. GiftQuestionText keeps a view into the source while
 * each line sits right after the previous one with one LF between them. It copies into its own
 * string only once a line does not follow that way. LayOutGiftQuestion removes "::title::" and the
 * text format, then checks the braces and reports the first broken layout.
 */
#include "GiftQuestion.h"

#include "TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kLineBreak = u"\n";

}  // namespace

void GiftQuestionText::Add(const NumberedLine& line)
{
    // line_ 0 marks an empty question; the first line only starts the view, with no copy.
    if (line_ == 0) {
        line_ = line.Number;
        view_ = line.Text;
    } else if (copied_) {
        text_.append(kLineBreak);
        text_.append(line.Text);
    } else if (FollowsWithLineBreak(line.Text)) {
        view_ = QStringView(view_.data(), line.Text.data() + line.Text.size());
    } else {
        // Lines that are not adjacent, such as "a\r\nb" or lines with a dropped comment line
        // between them, are copied and joined with LF.
        text_.reserve(view_.size() + kLineBreak.size() + line.Text.size());
        text_.append(view_);
        text_.append(kLineBreak);
        text_.append(line.Text);
        copied_ = true;
    }
}

void GiftQuestionText::Clear()
{
    line_ = 0;
    view_ = QStringView();
    text_.clear();
    copied_ = false;
}

bool GiftQuestionText::FollowsWithLineBreak(QStringView next) const
{
    const QChar* const end = view_.data() + view_.size();
    // The address test comes first, so the character at end is read only when next lies past it in
    // the same buffer.
    return next.data() == end + kLineBreak.size() && QStringView(end, kLineBreak.size()) == kLineBreak;
}

namespace {

constexpr QStringView kBraces = u"{}";
constexpr QStringView kTitleMark = u"::";

// The text after a "::title::" that opens the question, or nullopt when the
// title has no end.
std::optional<QStringView> WithoutTitle(QStringView text)
{
    const QStringView start = TrimBlanksView(text);
    // Without a leading "::", the text is returned untrimmed.
    if (!start.startsWith(kTitleMark))
        return text;
    // The search starts after the opening "::" and skips escaped colons; "::Q1::What?" gives
    // "What?".
    for (qsizetype at = FindUnescaped(start, u":", kTitleMark.size()); at >= 0;
         at = FindUnescaped(start, u":", at + 1)) {
        if (start.sliced(at).startsWith(kTitleMark))
            return start.sliced(at + kTitleMark.size());
    }
    return std::nullopt;
}

GiftQuestionLayout& Broken(GiftQuestionLayout& layout, GiftProblem problem)
{
    layout.Problem = problem;
    return layout;
}

}  // namespace

GiftQuestionLayout LayOutGiftQuestion(QStringView question)
{
    GiftQuestionLayout layout;
    const std::optional<QStringView> untitled = WithoutTitle(question);
    if (!untitled)
        return Broken(layout, GiftProblem::UnclosedTitle);
    const QStringView text = TakeTextFormat(*untitled, layout.Format);
    const qsizetype open = FindUnescaped(text, kBraces);
    if (open < 0) {
        layout.Before = text;
        return layout;
    }
    // A "}" found first closes no block.
    if (text[open] == u'}')
        return Broken(layout, GiftProblem::CloseOutsideBlock);
    const qsizetype close = FindUnescaped(text, kBraces, open + 1);
    if (close < 0)
        return Broken(layout, GiftProblem::UnclosedBlock);
    if (text[close] == u'{')
        return Broken(layout, GiftProblem::BraceInsideBlock);
    // After the block, a "{" means a second block and a "}" means a stray close.
    const qsizetype further = FindUnescaped(text, kBraces, close + 1);
    if (further >= 0)
        return Broken(layout, text[further] == u'{' ? GiftProblem::SecondBlock
                                                    : GiftProblem::CloseOutsideBlock);
    layout.HasBlock = true;
    layout.Before = text.first(open);
    // Before, Inner and After are views into question, without the braces.
    layout.Inner = text.sliced(open + 1, close - open - 1);
    layout.After = text.sliced(close + 1);
    return layout;
}

}  // namespace quizmelt
