/*
 * Turns each question into GIFT text before any of it is written. GiftQuestion::Make checks the
 * question, builds the answer block into block_ and appends warnings to the shared findings list;
 * only when it succeeds does GiftWriter::Add call Text, which joins the escaped title, the
 * "[html]" text and that block, and pass the result to the output. Text must follow a successful
 * Make, since block_ is filled only there. GiftHtml escapes every question and answer text, and
 * AppendGiftEscaped escapes the title.
 */
#include "GiftWriter.h"

#include "DecimalNumber.h"
#include "TextPrimitives.h"
#include "WriterText.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace quizmelt {

namespace {

// Matches the context named in each QT_TRANSLATE_NOOP below, so findings are made under the same
// context the messages were marked with.
constexpr const char* kContext = "GiftWriter";

const char* const kNoText = QT_TRANSLATE_NOOP("GiftWriter", "the question has no text: it is left out");
const char* const kNoAnswers = QT_TRANSLATE_NOOP("GiftWriter", "the question has no answers: it is left out");
const char* const kNoAnswersLeft =
    QT_TRANSLATE_NOOP("GiftWriter", "the question has no answers left: it is left out");
const char* const kAnswerWithoutText =
    QT_TRANSLATE_NOOP("GiftWriter", "answer %1 has no text, which GIFT cannot say: it is left out");
const char* const kTooFewAnswers = QT_TRANSLATE_NOOP(
    "GiftWriter", "a choice question with fewer than two answers reads otherwise in GIFT: it is left out");
const char* const kNoRightAnswer = QT_TRANSLATE_NOOP(
    "GiftWriter", "none of the first ten answers is right, which Moodle refuses: the question is left out");
const char* const kSingleInFirstTen = QT_TRANSLATE_NOOP(
    "GiftWriter",
    "only one of the first ten answers is right, the others beyond the tenth are left out: the question "
    "reads back as a single choice question");
const char* const kOrder = QT_TRANSLATE_NOOP("GiftWriter", "GIFT cannot carry an order question: it is left out");
const char* const kSeveralFields =
    QT_TRANSLATE_NOOP("GiftWriter", "GIFT cannot carry several input fields: the question is left out");
const char* const kCaption = QT_TRANSLATE_NOOP(
    "GiftWriter", "GIFT cannot carry the caption of an input field: the question is left out");
const char* const kEmptyAlternative = QT_TRANSLATE_NOOP(
    "GiftWriter", "the input field accepts an empty answer, which GIFT cannot say: that answer is left out");
const char* const kPicture = QT_TRANSLATE_NOOP("GiftWriter", "GIFT cannot carry the picture: it is left out");
const char* const kBlanksShownOtherwise = QT_TRANSLATE_NOOP(
    "GiftWriter",
    "its texts hold blanks that HTML shows as one space or none: several in a row, at the ends of a line, "
    "or tabs");

// Moodle's grade values that share 100 among 1 to 10 answers.
constexpr QStringView kShares[] = {u"100", u"50", u"33.33333", u"25", u"20",
                                   u"16.66667", u"14.28571", u"12.5", u"11.11111", u"10"};

// The same set that the GIFT reader in GiftText.cpp unescapes, so every character escaped here
// reads back as itself.
constexpr QStringView kGiftSpecial = u"~=#{}:\\";

// The GIFT escapes on top of a text that holds nothing else special to GIFT.
void AppendGiftEscaped(QString& out, QStringView text)
{
    // Each special character gets a backslash before it, so "a:b" becomes "a\:b"; nothing else is
    // changed.
    for (QChar c : text) {
        if (kGiftSpecial.contains(c))
            out += u'\\';
        out += c;
    }
}

// Whether every accepted answer is an integer that a GIFT numerical question
// reads back as it is written: "5", "-12", not "05" or "$1F".
bool IsGiftNumerical(const QStringList& accepted)
{
    // A value passes only if it parses as a 32-bit integer and its shortest decimal spelling is
    // the value itself, so a leading zero or a sign that would be dropped on reading fails it.
    return std::all_of(accepted.begin(), accepted.end(), [](const QString& value) {
        std::int32_t number = 0;
        return ParseInt(value, number) && ShortestDecimal(value) == value;
    });
}

bool HasPicture(const Picture& picture)
{
    // A picture counts when it holds bytes, or when it names a path whose file is not empty.
    return !picture.Bytes.isEmpty() || (!picture.Path.isEmpty() && !PictureFileIsEmpty(picture.Path));
}

// One question as GIFT holds it, made before a line of it is written: a
// question GIFT cannot say is left out whole.
class GiftQuestion {
public:
    GiftQuestion(const Question& question, QList<Finding>& findings) : question_(question), findings_(findings) {}

    // False, after saying why, when the question is left out.
    bool Make()
    {
        // The checks for text and answers run first, so such a question gets a single warning and
        // nothing else is looked at.
        if (IsBlankText(question_.Text))
            return Fail(kNoText);
        if (question_.AnswerCount() == 0)
            return Fail(kNoAnswers);
        // Starts from the question text; MakeChoices and MakeField then narrow it with each answer
        // they keep.
        shownAsWritten_ = HtmlShowsAsWritten(question_.Text);
        bool made = false;
        switch (question_.Answers()) {
        case AnswerKind::Choice: made = MakeChoices(); break;
        case AnswerKind::Order: return Fail(kOrder);
        case AnswerKind::Input: made = MakeField(); break;
        }
        if (!made)
            return false;
        // Reached only for a question that is written, so a question that is left out carries just
        // its reason.
        if (HasPicture(question_.Image))
            Warn(kPicture);
        if (!shownAsWritten_)
            Warn(kBlanksShownOtherwise);
        return true;
    }

    QString Text() const
    {
        QString out;
        out.reserve(question_.Text.size() + block_.size() + 64);
        out += u"::";
        // The title gets only the GIFT escapes, while the text after "[html]" goes through
        // GiftHtml.
        AppendGiftEscaped(out, QuestionName(question_.Text));
        out += u"::[html]";
        out += GiftHtml(question_.Text);
        out += block_;
        out += u"\n\n";
        return out;
    }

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

    bool MakeChoices()
    {
        const auto& choices = question_.Choices;
        QList<qsizetype> kept;
        // Only the first kAnswersWrittenLimit choices are looked at; a blank one is reported by
        // its 1-based number and skipped.
        for (qsizetype i = 0; i < std::min(choices.size(), kAnswersWrittenLimit); ++i) {
            if (IsBlankText(choices[i].Text)) {
                Warn(kAnswerWithoutText, {QString::number(i + 1)});
                continue;
            }
            shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(choices[i].Text);
            kept.append(i);
        }
        if (kept.size() < 2)
            return Fail(kTooFewAnswers);
        const qsizetype rights = std::count_if(kept.begin(), kept.end(), [&](qsizetype i) { return choices[i].Right; });
        if (rights == 0)
            return Fail(kNoRightAnswer);
        // Single or multiple as the test document decides it: by the right choices of all.
        const bool single = std::count_if(choices.begin(), choices.end(), [](const Choice& c) { return c.Right; }) < 2;
        const qsizetype wrongs = kept.size() - rights;
        if (!single && rights == 1)
            Warn(kSingleInFirstTen);
        block_ = QStringLiteral("{\n");
        for (qsizetype i : kept) {
            const bool right = choices[i].Right;
            if (single) {
                block_ += right ? u'=' : u'~';
            } else {
                block_ += right ? QStringView(u"~%") : QStringView(u"~%-");
                // rights is at least one here, and a wrong choice occurs only when wrongs is at
                // least one, so the index starts at 0. For 2 right and 3 wrong choices the block
                // has "~%50%" and "~%-33.33333%".
                block_ += kShares[(right ? rights : wrongs) - 1];
                block_ += u'%';
            }
            block_ += GiftHtml(choices[i].Text);
            block_ += u'\n';
        }
        block_ += u'}';
        return true;
    }

    bool MakeField()
    {
        if (question_.Fields.size() > 1)
            return Fail(kSeveralFields);
        const InputField& field = question_.Fields.front();
        if (field.Caption)
            return Fail(kCaption);
        QStringList accepted;
        for (const QString& value : field.Accepted) {
            // Empty values are skipped; the size comparison below reports that they were dropped.
            if (value.isEmpty())
                continue;
            shownAsWritten_ = shownAsWritten_ && HtmlShowsAsWritten(value);
            accepted.append(value);
        }
        if (accepted.isEmpty())
            return Fail(kNoAnswersLeft);
        if (accepted.size() < field.Accepted.size())
            Warn(kEmptyAlternative);
        const bool numerical = IsGiftNumerical(accepted);
        block_ = numerical ? QStringLiteral("{#") : QStringLiteral("{");
        // One integer gives "{#5}" and several give "{#=5 =6}"; integers hold no GIFT sign, so
        // they are written without escaping.
        if (numerical && accepted.size() == 1) {
            block_ += accepted.front();
        } else {
            for (qsizetype i = 0; i < accepted.size(); ++i) {
                if (i > 0)
                    block_ += u' ';
                block_ += u'=';
                block_ += numerical ? accepted[i] : GiftHtml(accepted[i]);
            }
        }
        block_ += u'}';
        return true;
    }

    const Question& question_;
    QList<Finding>& findings_;
    bool shownAsWritten_ = true;
    QString block_;  // the answer block, braces included
};

}  // namespace

// The text is first made HTML, then escaped character by character on top of that.
QString GiftHtml(QStringView text)
{
    const QString html = HtmlOfText(text);
    QString out;
    out.reserve(html.size() + html.size() / 8);
    // The first character that is no blank: GIFT reads a weight or a text
    // format there.
    qsizetype first = 0;
    while (first < html.size() && IsBlank(html[first]))
        ++first;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        // The second slash of "//" becomes "&sol;", so "a//b" is written as "a/&sol;b" and no "//"
        // is left for GIFT to read as a comment.
        if (c == u'/' && i > 0 && html[i - 1] == u'/')
            out += u"&sol;";
        else if (i == first && c == u'%')
            out += u"&percnt;";
        else if (i == first && c == u'[')
            out += u"&lsqb;";
        else if (kGiftSpecial.contains(c))
            (out += u'\\') += c;
        else
            out += c;
    }
    return out;
}

GiftWriter::GiftWriter(const QString& path, QList<Finding>& findings) : output_(path), findings_(findings) {}

GiftWriter::GiftWriter(QIODevice& device, QList<Finding>& findings) : output_(device), findings_(findings) {}

void GiftWriter::Add(Question question)
{
    GiftQuestion gift(question, findings_);
    if (!gift.Make())
        return;
    // written_ counts only the questions that Make let through.
    output_.Write(gift.Text());
    ++written_;
}

void GiftWriter::End()
{
    output_.Commit();
}

}  // namespace quizmelt
