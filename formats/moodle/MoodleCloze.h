#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quizmelt {

// What stands in a cloze question's text in each blank's place once its
// blanks are read: a character no XML document can hold.
inline constexpr char16_t kBlankMark = 0xFFFF;

// One answer of a blank: its credit in percent ("=" full, "%50%" half, none
// nothing), its text with the cloze escapes resolved, still HTML.
struct ClozeAnswer {
    double Credit = 0;
    QString Text;
    bool HasFeedback = false;  // a "#" feedback with text
};

// A blank, "{1:SHORTANSWER:=Париж~%50%Paris}", as the question text holds it.
struct ClozeBlank {
    QString Type;  // as written: "SHORTANSWER", "NM", "MC", ...
    QList<ClozeAnswer> Answers;

    bool IsShortAnswer() const;  // SHORTANSWER, SA, MW and their case-sensitive forms
    bool IsNumerical() const;    // NUMERICAL, NM
};

struct ClozeText {
    QString Html;  // the question text, kBlankMark in each blank's place
    QList<ClozeBlank> Blanks;
};

// The blanks of a cloze question's HTML text, in their order. A "{" that
// begins no blank stands for itself.
ClozeText ReadClozeText(QStringView html);

}  // namespace quizmelt
