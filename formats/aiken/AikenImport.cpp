/*
 * Parses Aiken text line by line into single choice tasks, and holds the answer-letter rules the
 * header exports. AikenReader walks the numbered lines and gathers question lines, answer lines
 * and a key into one AikenQuestion. A blank line, a key line or a text line after the answers
 * closes that question, and Finish hands it to Convert. Convert checks the letters, the texts and
 * the key before it passes a Question to the sink. The letter helpers map each answer letter to
 * its place in the Latin or Cyrillic alphabet, and look-alike letters stand for each other, so a
 * run typed in mixed alphabets still reads in order.
 */
#include "AikenImport.h"

#include "TextPrimitives.h"

#include <QCoreApplication>
#include <QStringView>

#include <optional>

namespace quizmelt {

namespace {

// Translation context of every finding this reader reports; it matches the context of the
// QT_TRANSLATE_NOOP messages below, so their translations are found.
constexpr const char* kContext = "AikenImport";
constexpr QStringView kAnswerKey = u"ANSWER";

const char* const kNoAnswers =
    QT_TRANSLATE_NOOP("AikenImport", "no answer lines: the question is skipped");
const char* const kLetterOutOfOrder = QT_TRANSLATE_NOOP(
    "AikenImport", "the answer letter \"%1\" on line %2 is out of order: the question is skipped");
const char* const kAnswerWithoutText =
    QT_TRANSLATE_NOOP("AikenImport", "the answer on line %1 has no text: the question is skipped");
const char* const kNoAnswerLine =
    QT_TRANSLATE_NOOP("AikenImport", "no ANSWER line: the question is skipped");
const char* const kNoAnswerLetter = QT_TRANSLATE_NOOP(
    "AikenImport", "the ANSWER line gives no single letter: the question is skipped");
const char* const kUnknownAnswerLetter = QT_TRANSLATE_NOOP(
    "AikenImport", "the ANSWER letter \"%1\" names none of the answers: the question is skipped");
const char* const kOneAnswer =
    QT_TRANSLATE_NOOP("AikenImport", "a question needs at least two answers");
const char* const kKeyWithoutQuestion =
    QT_TRANSLATE_NOOP("AikenImport", "an ANSWER line without a question: it is skipped");

// One answer line: its letter as typed, its trimmed text, and its line for messages; Text views
// the text given to Read, so it lives only as long as that text.
struct AikenAnswer {
    QChar Letter;
    QStringView Text;
    qsizetype Line = 0;
};

// One question as its lines give it.
struct AikenQuestion {
    qsizetype Line = 0;  // its first line; 0 while no question is open
    QList<QStringView> QuestionLines;
    QList<AikenAnswer> Answers;
    std::optional<QStringView> Key;  // what follows "ANSWER:"
};

// Only ASCII A to Z; Cyrillic letters fail here, even look-alikes, and that is what lets
// ReadAnswerLine demand a blank after them.
bool IsLatinLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// "A. text", "Б) text": a letter, "." or ")", then the text. After a Latin
// letter the text may follow at once ("A)text"), as Moodle reads it; after a
// Cyrillic one a blank or the line's end must, since Russian lines begin with
// initials ("А.С. Пушкин родился...").
std::optional<AikenAnswer> ReadAnswerLine(QStringView line, qsizetype number)
{
    const QStringView text = TrimBlanksView(line);
    if (text.size() < 2 || !IsAnswerLetter(text[0]) || (text[1] != u'.' && text[1] != u')'))
        return std::nullopt;
    // Example: in "А.С. Пушкин" the first letter is Cyrillic and the character after the dot is
    // not a blank, so the line stays question text; "A)text" with a Latin A passes.
    if (text.size() > 2 && !IsBlank(text[2]) && !IsLatinLetter(text[0]))
        return std::nullopt;
    // A line of just "B." gives an empty text; Convert rejects that later instead of reading the
    // line as question text.
    return AikenAnswer{text[0], TrimBlanksView(text.sliced(2)), number};
}

// "ANSWER: X": what follows the colon, without blanks at either end.
std::optional<QStringView> ReadKeyLine(QStringView line)
{
    const QStringView text = TrimBlanksView(line);
    // Blanks may stand between the word and the colon ("ANSWER : B"); the word must be upper case,
    // since startsWith compares case-sensitively here.
    if (!text.startsWith(kAnswerKey))
        return std::nullopt;
    const QStringView rest = TrimBlanksView(text.sliced(kAnswerKey.size()));
    if (!rest.startsWith(u':'))
        return std::nullopt;
    return TrimBlanksView(rest.sliced(1));
}

// The raw lines are joined with LF and only the whole is trimmed, so blanks inside the text and at
// the start of later lines are kept.
QString QuestionText(const AikenQuestion& question)
{
    QString text;
    for (QStringView line : question.QuestionLines) {
        if (!text.isEmpty())
            text.append(u'\n');
        text.append(line);
    }
    return TrimBlanks(text);
}

// Holds one open question at a time; Read ends with Finish, so the last question is converted even
// without a blank line after it.
class AikenReader {
public:
    AikenReader(QuestionSink& sink, QList<Finding>& findings) : sink_(sink), findings_(findings) {}

    void Read(QStringView text, const QString& title)
    {
        sink_.Begin(title);
        NumberedLines lines(text);
        for (NumberedLine line; lines.Next(line);)
            ReadLine(line);
        Finish();
        sink_.End();
    }

private:
    // A line is tested in a fixed order: blank, key line, first line of a question, answer, more
    // question text, start of the next question. The key test comes first, so a key line never
    // opens a question; the answer test comes only after a first line, so a first line like "A.
    // text" is question text.
    void ReadLine(const NumberedLine& line)
    {
        if (IsBlankText(line.Text)) {
            Finish();
            return;
        }
        if (const std::optional<QStringView> key = ReadKeyLine(line.Text)) {
            if (question_.Line == 0) {
                // With no open question the key has nothing to attach to; it is reported at its
                // own line and dropped.
                Report(line.Number, kKeyWithoutQuestion);
                return;
            }
            question_.Key = *key;
            // The key closes the question at once, so a following line starts a new question even
            // without a blank line between them.
            Finish();
            return;
        }
        if (question_.Line == 0) {
            question_.Line = line.Number;
            question_.QuestionLines.append(line.Text);
            return;
        }
        if (const std::optional<AikenAnswer> answer = ReadAnswerLine(line.Text, line.Number)) {
            question_.Answers.append(*answer);
            return;
        }
        // Text after the question lines but before any answer continues the question, which gives
        // multi-line questions.
        if (question_.Answers.isEmpty()) {
            question_.QuestionLines.append(line.Text);
            return;
        }
        // A line of text after the answers begins the next question.
        Finish();
        // Recurses at most once: after Finish no question is open, so the line becomes the next
        // question's first line.
        ReadLine(line);
    }

    void Report(qsizetype line, const char* source, const QStringList& arguments = {})
    {
        findings_.append(FormatFinding(line, Severity::Error, kContext, source, arguments));
    }

    void Finish()
    {
        if (question_.Line > 0) {
            // Every closed question is counted, skipped ones too, so a task's Number is its place
            // among all questions of the text.
            ++number_;
            Convert(question_);
        }
        question_ = AikenQuestion();
    }

    // Which answer the key names, or -1 after reporting why none.
    qsizetype KeyedAnswer(const AikenQuestion& question, LetterAlphabet alphabet)
    {
        if (!question.Key) {
            Report(question.Line, kNoAnswerLine);
            return -1;
        }
        const QStringView key = *question.Key;
        // A key of more than one character, such as "AB", or a lower-case letter is refused here
        // and not guessed.
        if (key.size() != 1 || !IsAnswerLetter(key[0])) {
            Report(question.Line, kNoAnswerLetter);
            return -1;
        }
        // Example: answers А, Б, В in Cyrillic with "ANSWER: B" typed in Latin: Latin B maps to
        // its twin В, place 2, the third answer.
        const int place = LetterPlace(key[0], alphabet);
        if (place < 0 || place >= question.Answers.size()) {
            Report(question.Line, kUnknownAnswerLetter, {key.toString()});
            return -1;
        }
        return place;
    }

    void Convert(const AikenQuestion& question)
    {
        // Checked first so that ReadLetterRun, which reads letters.front(), never gets an empty
        // list.
        if (question.Answers.isEmpty()) {
            Report(question.Line, kNoAnswers);
            return;
        }
        QList<QChar> letters;
        for (const AikenAnswer& answer : question.Answers)
            letters.append(answer.Letter);
        const LetterRun run = ReadLetterRun(letters);
        if (run.FirstMisplaced >= 0) {
            const AikenAnswer& misplaced = question.Answers[run.FirstMisplaced];
            // Findings always go to the question's first line; the misplaced answer's own line
            // goes into the message.
            Report(question.Line, kLetterOutOfOrder,
                   {QString(misplaced.Letter), QString::number(misplaced.Line)});
            return;
        }
        for (const AikenAnswer& answer : question.Answers) {
            if (answer.Text.isEmpty()) {
                Report(question.Line, kAnswerWithoutText, {QString::number(answer.Line)});
                return;
            }
        }
        // The key is checked before the count, so a one-answer question whose key names no answer
        // reports the unknown letter and not kOneAnswer.
        const qsizetype right = KeyedAnswer(question, run.Alphabet);
        if (right < 0)
            return;
        // One answer makes a task that cannot be failed.
        if (question.Answers.size() < 2) {
            Report(question.Line, kOneAnswer);
            return;
        }
        Question task;
        task.Line = question.Line;
        task.Number = number_;
        task.Kind = QuestionKind::SingleChoice;
        task.Text = QuestionText(question);
        for (qsizetype i = 0; i < question.Answers.size(); ++i)
            task.Choices.append({question.Answers[i].Text.toString(), i == right, std::nullopt});
        sink_.Add(std::move(task));
    }

    QuestionSink& sink_;
    QList<Finding>& findings_;
    AikenQuestion question_;
    qsizetype number_ = 0;
};

}  // namespace

void ReadAiken(QStringView text, const QString& title, QuestionSink& sink, QList<Finding>& findings)
{
    // A fresh reader for each call, so no open question or count carries over from one text to the
    // next.
    AikenReader(sink, findings).Read(text, title);
}

namespace {

// Each alphabet without Ё and Й; a letter's index in its string is its place.
constexpr QStringView kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr QStringView kCyrillic = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// Upper-case letters that look the same in both alphabets, pair by pair.
constexpr QStringView kLatinTwins = u"ABCEHKMOPTX";
// Paired by index with kLatinTwins, so the same index in both strings names a look-alike pair.
constexpr QStringView kCyrillicTwins = u"АВСЕНКМОРТХ";

QStringView LettersOf(LetterAlphabet alphabet)
{
    return alphabet == LetterAlphabet::Latin ? kLatin : kCyrillic;
}

LetterAlphabet Other(LetterAlphabet alphabet)
{
    return alphabet == LetterAlphabet::Latin ? LetterAlphabet::Cyrillic : LetterAlphabet::Latin;
}

// The look-alike of letter in alphabet, or letter itself.
QChar TwinIn(QChar letter, LetterAlphabet alphabet)
{
    // A letter already in the target alphabet, or one without a twin, comes back unchanged.
    const QStringView from = alphabet == LetterAlphabet::Latin ? kCyrillicTwins : kLatinTwins;
    const QStringView to = alphabet == LetterAlphabet::Latin ? kLatinTwins : kCyrillicTwins;
    const qsizetype at = from.indexOf(letter);
    return at < 0 ? letter : to[at];
}

LetterAlphabet AlphabetOf(QChar letter)
{
    // Ё and Й count as Cyrillic although they have no place; any other character counts as Latin.
    return kCyrillic.contains(letter) || letter == u'Ё' || letter == u'Й' ? LetterAlphabet::Cyrillic
                                                                          : LetterAlphabet::Latin;
}

qsizetype FirstMisplaced(const QList<QChar>& letters, LetterAlphabet alphabet)
{
    for (qsizetype i = 0; i < letters.size(); ++i) {
        // Letters must run from the alphabet's first letter with no gap: A, B, C passes, while B,
        // C or A, C does not.
        if (LetterPlace(letters[i], alphabet) != i)
            return i;
    }
    return -1;
}

}  // namespace

bool IsAnswerLetter(QChar c)
{
    return kLatin.contains(c) || kCyrillic.contains(c) || c == u'Ё' || c == u'Й';
}

int LetterPlace(QChar letter, LetterAlphabet alphabet)
{
    return static_cast<int>(LettersOf(alphabet).indexOf(TwinIn(letter, alphabet)));
}

LetterRun ReadLetterRun(const QList<QChar>& letters)
{
    // Example: a Latin A, then Б, В: in Latin, Б at 1 is misplaced, but in Cyrillic A maps to А
    // and all three fit, so the result is Cyrillic with -1.
    const LetterAlphabet own = AlphabetOf(letters.front());
    const qsizetype misplaced = FirstMisplaced(letters, own);
    if (misplaced >= 0 && FirstMisplaced(letters, Other(own)) < 0)
        return {Other(own), -1};
    return {own, misplaced};
}

}  // namespace quizmelt
