#pragma once

#include "ImportLines.h"

#include <QString>
#include <QStringView>

namespace quizmelt {

// The lines of one question joined by CR LF: a view of the file while they
// follow each other there with CR LF between them, a text of its own once a
// dropped line or another line break stands between two of them.
class GiftQuestionText {
public:
    qsizetype Line() const { return line_; }
    QStringView Text() const { return copied_ ? QStringView(text_) : view_; }

    void Add(const ImportLine& line);
    void Clear();

private:
    bool FollowsWithLineBreak(QStringView next) const;

    qsizetype line_ = 0;  // the first line of the question in the file; 0 before it
    QStringView view_;
    QString text_;
    bool copied_ = false;
};

}  // namespace quizmelt
