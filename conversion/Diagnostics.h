#pragma once

#include "TaskBlockParser.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quizmelt {

enum class Severity {
    Error,    // the block yields no task
    Warning,  // the task is written, but probably not as its author meant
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
    Imported,  // what an importer left out or changed; the message says what
};

struct Finding {
    qsizetype Line = 0;  // 1-based line of the source text (block-relative, see DiagnoseTaskBlock)
    Severity Level = Severity::Warning;
    FindingKind Kind = FindingKind::NoAnswers;
    QString Message;     // in the language of the installed translation, English without one
};

// What converting the source text would skip, or write otherwise than its
// author probably meant, in line order. Lines are those of the text as given,
// before trimming, forced line breaks and the removal of blank lines; a line
// joined by forced breaks counts as its first source line. Images are looked up
// as the conversion looks them up, in folder. A text without any task block
// gives no findings. Reads no file but looks for image files; throws nothing.
QList<Finding> DiagnoseSourceText(QStringView text, const QString& folder);

// The findings of one task block, in line order, with Line the 0-based index of
// the line within the block.
QList<Finding> DiagnoseTaskBlock(QStringView block, const QString& folder);

// As DiagnoseTaskBlock, for a block already laid out, with task what
// ParseTaskLayout made of it: a caller that needs both looks images up once.
QList<Finding> DiagnoseTaskLayout(const TaskBlockLayout& layout,
                                   const std::optional<TParsedTask>& task);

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

}  // namespace quizmelt
