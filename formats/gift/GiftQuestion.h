#pragma once

#include "GiftFindings.h"
#include "GiftText.h"
#include "Finding.h"
#include "TextPrimitives.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// The lines of one question joined by CR LF: a view of the file while they
// follow each other there with CR LF between them, a text of its own once a
// dropped line or another line break stands between two of them.
class GiftQuestionText {
public:
    qsizetype Line() const { return line_; }
    QStringView Text() const { return copied_ ? QStringView(text_) : view_; }

    void Add(const NumberedLine& line);
    void Clear();

private:
    bool FollowsWithLineBreak(QStringView next) const;

    qsizetype line_ = 0;  // the first line of the question in the file; 0 before it
    QStringView view_;
    QString text_;
    bool copied_ = false;
};

// Where the parts of one GIFT question stand: its title dropped, its text
// format taken, the text around its answer block and the block's inside.
struct GiftQuestionLayout {
    GiftTextFormat Format = GiftTextFormat::Moodle;
    QStringView Before;  // the question text before the block, or all of it without one
    bool HasBlock = false;
    QStringView Inner;   // between the braces
    QStringView After;   // after the closing brace
    std::optional<GiftProblem> Problem;  // set when the braces or the title are broken
};

// Lays out the text of one question, its comment lines already dropped. The
// views point into question.
GiftQuestionLayout LayOutGiftQuestion(QStringView question);

}  // namespace quizmelt
