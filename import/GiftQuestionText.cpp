/*
 * Joins one question's lines into one text. While each new line starts just past a CR LF that ends
 * the current view in the same buffer, the view is only widened over it. At the first other gap
 * the view is copied into text_, and every later line is appended after a CR LF. Clear must run
 * between questions, because Add otherwise keeps extending the same text.
 */
#include "GiftQuestionText.h"

namespace quizmelt {

namespace {

constexpr QStringView kLineBreak = u"\r\n";

}  // namespace

void GiftQuestionText::Add(const ImportLine& line)
{
    // line_ of 0 marks an empty question, since line numbers start at 1.
    if (line_ == 0) {
        line_ = line.Number;
        view_ = line.Text;
    } else if (copied_) {
        text_.append(kLineBreak);
        text_.append(line.Text);
    } else if (FollowsWithLineBreak(line.Text)) {
        view_ = QStringView(view_.data(), line.Text.data() + line.Text.size());
    } else {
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
    // Both tests are needed. Two lines with "\n\n" between them also sit two characters apart, but
    // an empty line was dropped there, so they must not be joined.
    return next.data() == end + kLineBreak.size() && QStringView(end, kLineBreak.size()) == kLineBreak;
}

}  // namespace quizmelt
