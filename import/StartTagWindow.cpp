/*
 * Holds a stretch of text in window_, with start_ giving the stream offset of its first character.
 * LetGo drops everything before the last "<" once a token ending at tokenEnd is done.
 * HoldsMarkupAfter tells whether a "<" remains from that token's last character on. TagEndingAt
 * cuts, from what is left, the tag that ends at a given offset.
 */
#include "StartTagWindow.h"

#include <algorithm>

namespace quizmelt {

void StartTagWindow::LetGo(qint64 tokenEnd)
{
    // from is the token's last character counted within the window, and never below 0.
    const qint64 from = std::max<qint64>(tokenEnd - 1 - start_, 0);
    const qsizetype open = from < window_.size() ? window_.lastIndexOf(u'<') : -1;
    // When the last "<" lies before from, or the window holds no "<", the whole window is dropped.
    const qsizetype keep = open >= from ? open : window_.size();
    window_.remove(0, keep);
    start_ += keep;
}

bool StartTagWindow::HoldsMarkupAfter(qint64 tokenEnd) const
{
    const qint64 from = std::max<qint64>(tokenEnd - 1 - start_, 0);
    return from < window_.size() && QStringView(window_).sliced(from).contains(u'<');
}

QStringView StartTagWindow::TagEndingAt(qint64 end) const
{
    const qint64 length = end - start_;
    // An end at or before start_, or past the window's text, gives an empty view.
    if (length <= 0 || length > window_.size())
        return {};
    const QStringView before = QStringView(window_).first(length);
    const qsizetype open = before.lastIndexOf(u'<');
    return open < 0 ? QStringView() : before.sliced(open);
}

}  // namespace quizmelt
