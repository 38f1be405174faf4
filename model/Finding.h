#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace quizmelt {

enum class Severity {
    Error,    // the question is skipped
    Warning,  // the question is written, but not all of it or not as its author probably meant
};

enum class FindingKind {
    NoAnswers,
    NoQuestion,
    QuestionIsImageLine,
    ImageNotFound,
    ImageNotPicture,
    NoRightAnswer,
    PlaceRepeated,
    PlaceBeyondAnswers,
    PlacesMissing,
    AnswersBeyondLimit,
    NoChoiceSign,
    NoPlaceNumber,
    NoInputSign,
    BlankBeforeSignInQuestion,
    BlankBeforeSignInAnswer,
    AnswersLeftOut,  // a writer wrote the first answers of a question only
    Format,  // what reading or writing another format left out or changed; the message says what
};

// What reading or writing a question found, at a line of the file read.
struct Finding {
    qsizetype Line = 0;  // 1-based line of the source
    Severity Level = Severity::Warning;
    FindingKind Kind = FindingKind::NoAnswers;
    QString Message;     // in the language of the installed translation, English without one
};

// Findings in line order, those of one line in the order found.
void SortByLine(QList<Finding>& findings);

// "error" or "warning", the untranslated words of GNU-style diagnostics.
QString SeverityName(Severity level);

// A message as the tables of findings hold it: which one, its level, and its
// English text, whose translation is looked up when the message is made.
template <typename Which>
struct MessageText {
    Which Kind;
    Severity Level;
    const char* Source;
};

// The entry of a table of message texts for which.
template <typename Which, std::size_t N>
const MessageText<Which>& TextOf(const MessageText<Which> (&table)[N], Which which)
{
    return *std::find_if(std::begin(table), std::end(table),
                         [which](const MessageText<Which>& t) { return t.Kind == which; });
}

// The translation of source in context with its arguments put in, all at
// once, so that a "%2" inside the first argument stays as it is.
QString TranslatedMessage(const char* context, const char* source, const QStringList& arguments = {});

// A reader's or writer's finding at line: the translation of source in
// context, with its arguments filled in.
Finding FormatFinding(qsizetype line, Severity level, const char* context, const char* source,
                      const QStringList& arguments = {});

// The warning that a writer wrote only the first written answers of the
// question at line: the format it writes holds no more.
Finding AnswersLeftOutFinding(qsizetype line, qsizetype written);

// At most the first 40 characters of a text quoted in a message, line breaks
// shown as spaces and "…" where it was cut.
QString Excerpt(QStringView text);

}  // namespace quizmelt
