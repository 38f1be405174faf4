/*
 * Turns each question into a block of Aiken text and writes it as soon as the question arrives. On
 * each Add, an AikenQuestion builds the whole block in memory, checking the question and appending
 * warnings to the shared findings. Only a block that is complete is written, so a question that is
 * left out writes no partial lines. End commits the output after the last question.
 */
#include "AikenWriter.h"

#include "TextPrimitives.h"
#include "WriterText.h"

#include <QCoreApplication>

#include <algorithm>

namespace quizmelt {

namespace {

constexpr const char* kContext = "AikenWriter";
constexpr QStringView kLetters = u"ABCDEFGHIJ";
constexpr QStringView kAnswerKey = u"ANSWER";

const char* const kNoText = QT_TRANSLATE_NOOP("AikenWriter", "the question has no text: it is left out");
const char* const kNoAnswers = QT_TRANSLATE_NOOP("AikenWriter", "the question has no answers: it is left out");
const char* const kMultipleChoice =
    QT_TRANSLATE_NOOP("AikenWriter", "Aiken cannot carry a multiple choice question: it is left out");
const char* const kOrder = QT_TRANSLATE_NOOP("AikenWriter", "Aiken cannot carry an order question: it is left out");
const char* const kInput = QT_TRANSLATE_NOOP("AikenWriter", "Aiken cannot carry an input question: it is left out");
const char* const kAnswerWithoutText =
    QT_TRANSLATE_NOOP("AikenWriter", "answer %1 has no text, which Aiken cannot say: it is left out");
const char* const kTooFewAnswers =
    QT_TRANSLATE_NOOP("AikenWriter", "Aiken needs at least two answers: the question is left out");
const char* const kNoRightAnswer = QT_TRANSLATE_NOOP(
    "AikenWriter", "none of the first ten answers is right, which Aiken cannot say: the question is left out");
const char* const kReadsAsKey =
    QT_TRANSLATE_NOOP("AikenWriter", "the question would read as an ANSWER line: it is left out");
const char* const kPicture = QT_TRANSLATE_NOOP("AikenWriter", "Aiken cannot carry the picture: it is left out");
const char* const kLineBreaks = QT_TRANSLATE_NOOP(
    "AikenWriter", "Aiken cannot carry line breaks: the lines of its texts are joined with a blank");

// "ANSWER:", blanks allowed around the word, begins the line that ends a question.
bool ReadsAsKeyLine(QStringView line)
{
    // Tested on the joined text because the reader would take such a line as a key line and not as
    // the question's text.
    const QStringView text = TrimBlanksView(line);
    return text.startsWith(kAnswerKey) && TrimBlanksView(text.sliced(kAnswerKey.size())).startsWith(u':');
}

bool HasPicture(const Picture& picture)
{
    // A picture counts when it holds bytes or its file is not empty; an empty path or an empty
    // file makes no warning.
    return !picture.Bytes.isEmpty() || (!picture.Path.isEmpty() && !PictureFileIsEmpty(picture.Path));
}

// One question as Aiken holds it, made before a line of it is written.
class AikenQuestion {
public:
    AikenQuestion(const Question& question, QList<Finding>& findings) : question_(question), findings_(findings) {}

    // False, after saying why, when the question is left out.
    bool Make()
    {
        // Stops at the first reason to leave the question out, so it gets one reason, after any
        // answer-without-text warnings.
        if (IsBlankText(question_.Text))
            return Fail(kNoText);
        if (question_.AnswerCount() == 0)
            return Fail(kNoAnswers);
        switch (question_.Answers()) {
        case AnswerKind::Choice: break;
        case AnswerKind::Order: return Fail(kOrder);
        case AnswerKind::Input: return Fail(kInput);
        }
        const auto& choices = question_.Choices;
        // Single or multiple as the test document decides it: by the right choices of all.
        if (std::count_if(choices.begin(), choices.end(), [](const Choice& c) { return c.Right; }) > 1)
            return Fail(kMultipleChoice);
        const QString text = OneLine(question_.Text);
        if (ReadsAsKeyLine(text))
            return Fail(kReadsAsKey);
        if (!MakeAnswers())
            return false;
        if (HasPicture(question_.Image))
            Warn(kPicture);
        if (joinedLines_)
            Warn(kLineBreaks);
        // text_ is set only when every check passed, so Text() stays empty after a failed Make.
        text_ = text;
        text_ += u'\n';
        text_ += answers_;
        return true;
    }

    const QString& Text() const { return text_; }

private:
    void Warn(const char* text, const QStringList& arguments = {})
    {
        findings_.append(FormatFinding(question_.Line, Severity::Warning, kContext, text, arguments));
    }

    bool Fail(const char* text)
    {
        Warn(text);
        return false;
    }

    // The text on one line: line breaks joined with a blank, each character
    // as WrittenCharacter gives it.
    QString OneLine(QStringView text)
    {
        QString line;
        line.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = WrittenCharacter(text, i);
            // joinedLines_ stays set across calls, so one warning covers line breaks in the
            // question and in every answer.
            joinedLines_ = joinedLines_ || c == u'\n';
            line += c == u'\n' ? QChar(u' ') : c;
        }
        return line;
    }

    bool MakeAnswers()
    {
        const auto& choices = question_.Choices;
        QList<qsizetype> kept;
        // Only ten choices can get a letter; later ones are dropped without a warning, a right one
        // among them too.
        for (qsizetype i = 0; i < std::min(choices.size(), kLetters.size()); ++i) {
            if (IsBlankText(choices[i].Text))
                Warn(kAnswerWithoutText, {QString::number(i + 1)});
            else
                kept.append(i);
        }
        // Blank answers are dropped before this count, so two answers with one of them blank leave
        // the question out.
        if (kept.size() < 2)
            return Fail(kTooFewAnswers);
        const auto right = std::find_if(kept.begin(), kept.end(), [&](qsizetype i) { return choices[i].Right; });
        if (right == kept.end())
            return Fail(kNoRightAnswer);
        // Kept answers are lettered without gaps. Example: choices blank, right, wrong give kept
        // {1, 2}, written as A. and B., and the key is A, the right choice's index in kept.
        for (qsizetype k = 0; k < kept.size(); ++k) {
            answers_ += kLetters[k];
            answers_ += u". ";
            answers_ += OneLine(choices[kept[k]].Text);
            answers_ += u'\n';
        }
        answers_ += u"ANSWER: ";
        answers_ += kLetters[right - kept.begin()];
        answers_ += u"\n\n";
        return true;
    }

    const Question& question_;
    QList<Finding>& findings_;
    bool joinedLines_ = false;
    QString answers_;
    QString text_;
};

}  // namespace

AikenWriter::AikenWriter(const QString& path, QList<Finding>& findings) : output_(path), findings_(findings) {}

AikenWriter::AikenWriter(QIODevice& device, QList<Finding>& findings) : output_(device), findings_(findings) {}

void AikenWriter::Add(Question question)
{
    // aiken refers to question, which lives only for this call; nothing is written or counted when
    // Make fails.
    AikenQuestion aiken(question, findings_);
    if (!aiken.Make())
        return;
    output_.Write(aiken.Text());
    ++written_;
}

void AikenWriter::End()
{
    output_.Commit();
}

}  // namespace quizmelt
