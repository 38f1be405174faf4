/*
 * Cuts lines by scanning to the next CR or LF and numbering each line from 1. It then steps past
 * the break, taking CR LF as a single break.
 */
#include "ImportLines.h"

namespace quizmelt {

bool ImportLineReader::Next(ImportLine& line)
{
    const qsizetype size = text_.size();
    if (at_ >= size)
        return false;
    qsizetype end = at_;
    while (end < size && text_[end] != u'\r' && text_[end] != u'\n')
        ++end;
    line = {text_.sliced(at_, end - at_), ++number_};
    if (end < size && text_[end] == u'\r' && end + 1 < size && text_[end + 1] == u'\n')
        ++end;
    at_ = end + 1;
    return true;
}

}  // namespace quizmelt
