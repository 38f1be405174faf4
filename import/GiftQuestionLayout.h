#pragma once

#include "GiftFindings.h"
#include "GiftText.h"

#include <QStringView>

#include <optional>

namespace quizmelt {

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
