#pragma once

#include "Finding.h"
#include "Question.h"
#include "QuestionPicture.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quizmelt {

// How a text of a Moodle XML file is written, by its format attribute.
enum class MoodleTextFormat { Html, Plain };
MoodleTextFormat MoodleTextFormatNamed(QStringView format);

// An answer element as read.
struct MoodleAnswer {
    double Fraction = 0;        // in percent
    QString FractionText;       // as written
    MoodleTextFormat Format = MoodleTextFormat::Html;
    QString Text;
    QString Tolerance;
};

// A file of the question text as read: its name and base64 text.
struct MoodleFile {
    QString Name;
    QByteArray Base64;
    bool TooLarge = false;
};

// A question element of a Moodle XML file as read, before it becomes a question.
struct MoodleQuestionDraft {
    qsizetype Line = 0;
    qsizetype Number = 0;
    QString Type;
    MoodleTextFormat TextFormat = MoodleTextFormat::Html;
    QString Text;
    QList<MoodleFile> Files;  // of the question text, those that may be its picture
    QList<MoodleAnswer> Answers;
    QString Single;
    QString SelectType;
    QString SelectCount;
    bool HasFeedback = false;
    bool HasHints = false;
    bool HasTags = false;
    bool HasOtherPictures = false;  // shown outside the question text
};

// The question the draft becomes, or nullopt when it is skipped; what is
// left out or changed is added to findings at the draft's line.
std::optional<Question> MakeMoodleQuestion(const MoodleQuestionDraft& draft, QList<Finding>& findings);

// The name of the first picture the HTML shows from the question's own files
// ("@@PLUGINFILE@@/name", its name percent-decoded); empty when it shows none.
// other tells whether it shows any other picture.
QString FirstPluginFilePicture(QStringView html, bool& other);

}  // namespace quizmelt
