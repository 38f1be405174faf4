/*
 * Turns one MoodleQuestionDraft into a Question, appending a finding for everything it drops or
 * cannot read. MakeMoodleQuestion builds a single-use MoodleQuestionMaker for each draft. The
 * maker picks one builder from the draft's type: choice, true/false, short answer, numerical,
 * ordering or cloze. Each builder takes the question text first and then the answers, and it
 * returns false after adding the finding that skips the question. Only when a builder succeeds are
 * the picture attached and the notes on dropped feedback, hints, tags and other pictures added.
 * question_, pictureName_ and the two flags gather state during that one Make call.
 */
#include "MoodleQuestionDraft.h"

#include "AnswerCredit.h"
#include "DecimalNumber.h"
#include "HtmlText.h"
#include "MoodleCloze.h"
#include "MoodleMessages.h"
#include "TextPrimitives.h"
#include "TrueFalseChoices.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace quizmelt {

namespace {

// Stands for each blank in a cloze text whose blanks cannot become captioned fields.
constexpr QStringView kBlank = u"_____";
// Only an img whose src begins with this prefix can name one of the draft's files.
constexpr QStringView kPluginFile = u"@@PLUGINFILE@@/";
// A test document holds at most this many answers of a question.
constexpr qsizetype kItemsHeld = 10;

// The value of the attribute name in the characters of a tag; nullopt when it has none.
std::optional<QString> TagAttribute(QStringView tag, QStringView name)
{
    // The name must follow a blank: "data-src=" is passed over because "-" comes before "src", and
    // index 0 is never a match.
    for (qsizetype at = tag.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = tag.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        if (at == 0 || !IsBlank(tag[at - 1]))
            continue;
        qsizetype i = at + name.size();
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        // A longer attribute such as "srcset=" fails here, because "s" and not "=" follows "src".
        if (i >= tag.size() || tag[i] != u'=')
            continue;
        ++i;
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        // "src=" at the very end of the tag gives an empty string, not nullopt.
        if (i >= tag.size())
            return QString();
        const QChar quote = tag[i];
        if (quote == u'"' || quote == u'\'') {
            const qsizetype end = tag.indexOf(quote, i + 1);
            // An unclosed quote runs to the end of the tag; FirstPluginFilePicture passes the tag
            // without its ">".
            return tag.sliced(i + 1, (end < 0 ? tag.size() : end) - i - 1).toString();
        }
        qsizetype end = i;
        while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != u'>')
            ++end;
        return tag.sliced(i, end - i).toString();
    }
    return std::nullopt;
}

// A plain text with its line breaks as LF, blanks at its ends dropped: a
// character reference may have given a CR that the XML reader left.
QString PlainText(QStringView text)
{
    // "\r\n" is replaced before a lone "\r"; doing it the other way round would turn "\r\n" into
    // two line breaks.
    QString plain = TrimBlanks(text);
    if (plain.contains(u'\r'))
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return plain;
}

// Builds one question and the findings that go with it.
class MoodleQuestionMaker {
public:
    // Keeps references to draft and findings, so both must outlive the maker; MakeMoodleQuestion
    // uses it only as a temporary.
    MoodleQuestionMaker(const MoodleQuestionDraft& draft, QList<Finding>& findings)
        : draft_(draft), findings_(findings)
    {
    }

    std::optional<Question> Make()
    {
        question_.Line = draft_.Line;
        question_.Number = draft_.Number;
        const QString& type = draft_.Type;
        bool made = false;
        // Types are compared with exact case. An unknown type adds only TypeSkipped, with none of
        // the dropped-content notes.
        if (type == u"multichoice")
            made = MakeChoice();
        else if (type == u"truefalse")
            made = MakeTrueFalse();
        else if (type == u"shortanswer")
            made = MakeShortAnswer();
        else if (type == u"numerical")
            made = MakeNumerical();
        else if (type == u"ordering")
            made = MakeOrdering();
        else if (type == u"multianswer")
            made = MakeCloze();
        else
            return Fail(MoodleFinding::TypeSkipped, {type});
        if (!made)
            return std::nullopt;
        // This runs after the builder because the builder sets pictureName_; a skipped question
        // never reaches this point.
        TakePicture();
        if (draft_.HasFeedback)
            Add(MoodleFinding::FeedbackDropped);
        if (draft_.HasHints)
            Add(MoodleFinding::HintsDropped);
        if (draft_.HasTags)
            Add(MoodleFinding::TagsDropped);
        // One finding covers extra pictures, whether they were noted in the draft or met in texts
        // read here.
        if (draft_.HasOtherPictures || otherPictures_)
            Add(MoodleFinding::OtherPictures);
        return std::move(question_);
    }

private:
    void Add(MoodleFinding which, const QStringList& arguments = {})
    {
        findings_.append(MakeMoodleFinding(draft_.Line, which, arguments));
    }

    // Returns std::nullopt_t, so "return Fail(...)" works wherever a std::optional is returned.
    std::nullopt_t Fail(MoodleFinding which, const QStringList& arguments = {})
    {
        Add(which, arguments);
        return std::nullopt;
    }

    // A text as plain text, blanks at its ends dropped; a picture it shows is noted.
    QString Plain(QStringView text, MoodleTextFormat format)
    {
        // A plain-text answer cannot show a picture. A picture in an HTML answer counts only as
        // "other", because only the first picture of the question text is kept.
        if (format == MoodleTextFormat::Plain)
            return PlainText(text);
        PlainHtmlText plain = HtmlToPlainText(text);
        otherPictures_ = otherPictures_ || plain.HasPicture;
        return TrimBlanks(plain.Text);
    }

    // The question text; false, after saying so, when it is blank.
    bool TakeText(QStringView html)
    {
        PlainHtmlText plain = draft_.TextFormat == MoodleTextFormat::Plain ? PlainHtmlText{PlainText(html), false}
                                                                           : HtmlToPlainText(html);
        question_.Text = TrimBlanks(plain.Text);
        // Only HTML question text is searched for a picture; plain text keeps pictureName_ empty.
        if (draft_.TextFormat == MoodleTextFormat::Html) {
            bool other = false;
            pictureName_ = FirstPluginFilePicture(html, other);
            otherPictures_ = otherPictures_ || other;
        }
        // When the text is blank, the question fails with a picture name possibly set, but
        // TakePicture is not reached.
        if (question_.Text.isEmpty()) {
            Add(MoodleFinding::NoQuestionText);
            return false;
        }
        return true;
    }

    void TakePicture()
    {
        if (pictureName_.isEmpty())
            return;
        // The file is matched by exact name, and the first file with that name is used.
        const auto file = std::find_if(draft_.Files.begin(), draft_.Files.end(),
                                       [this](const MoodleFile& f) { return f.Name == pictureName_; });
        if (file == draft_.Files.end()) {
            Add(MoodleFinding::PictureMissing, {Excerpt(pictureName_)});
            return;
        }
        if (file->TooLarge) {
            Add(MoodleFinding::PictureTooLarge, {Excerpt(pictureName_)});
            return;
        }
        const QuestionPicture picture = DecodeQuestionPicture(file->Base64, file->Name);
        switch (picture.Outcome) {
        // None adds neither a picture nor a finding.
        case PictureOutcome::None:
            return;
        case PictureOutcome::Read:
            // Saved as task text, the picture is named by the question's place in the file.
            question_.Image.Bytes = picture.Bytes;
            // For example, question number 7 with an extension of ".png" is named "7.png".
            question_.Image.Name = QString::number(draft_.Number) + picture.Extension;
            return;
        case PictureOutcome::NotBase64:
            Add(MoodleFinding::PictureNotBase64, {Excerpt(pictureName_)});
            return;
        case PictureOutcome::TooLarge:
            Add(MoodleFinding::PictureTooLarge, {Excerpt(pictureName_)});
            return;
        case PictureOutcome::NotPicture:
            Add(MoodleFinding::PictureNotPicture, {Excerpt(pictureName_)});
            return;
        }
    }

    // The answers with text, as plain text, beside the answers they came from.
    QList<std::pair<QString, const MoodleAnswer*>> AnswersWithText()
    {
        // The draft's order is kept; the pointers refer into draft_.Answers and live as long as
        // the draft.
        QList<std::pair<QString, const MoodleAnswer*>> answers;
        for (const MoodleAnswer& answer : draft_.Answers) {
            QString text = Plain(answer.Text, answer.Format);
            // Moodle leaves out an answer without text, as here.
            if (!text.isEmpty())
                answers.append({std::move(text), &answer});
        }
        return answers;
    }

    bool NoAnswers()
    {
        Add(MoodleFinding::NoAnswers);
        return false;
    }

    // One answer to be picked, or several, as Moodle's "single" says (one when it says nothing).
    bool MakeChoice()
    {
        if (!TakeText(draft_.Text))
            return false;
        const auto answers = AnswersWithText();
        if (answers.isEmpty())
            return NoAnswers();
        // Only "false" or "0", in any case and with blanks trimmed, allow several picks; an empty
        // or any other value means one.
        const QString single = TrimBlanks(draft_.Single).toLower();
        const bool pickOne = !(single == u"false" || single == u"0");
        // The credits follow the order of the answers, so the indexes RightChoices returns point
        // into answers.
        QList<double> credits;
        for (const auto& answer : answers)
            credits.append(answer.second->Fraction);
        const ChoiceRights rights = RightChoices(credits, pickOne);
        for (qsizetype i : rights.CreditLost)
            Add(MoodleFinding::CreditLost, {Excerpt(answers[i].first), CreditText(*answers[i].second)});
        for (qsizetype i = 0; i < answers.size(); ++i)
            question_.Choices.append({answers[i].first, rights.Right[i], answers[i].second->Fraction});
        // The kind follows how many answers come out right: two or more make MultipleChoice, and
        // one or none make SingleChoice.
        const auto right = std::count(rights.Right.begin(), rights.Right.end(), true);
        question_.Kind = right > 1 ? QuestionKind::MultipleChoice : QuestionKind::SingleChoice;
        // A question without a right answer is still kept; it only gets a warning.
        if (right == 0)
            Add(MoodleFinding::NoRightAnswer);
        return true;
    }

    static QString CreditText(const MoodleAnswer& answer)
    {
        // Uses the credit as written, shortened by ShortestDecimal when it reads as a decimal and
        // raw otherwise.
        const std::optional<QString> shortest = ShortestDecimal(TrimBlanks(answer.FractionText));
        return Excerpt(shortest.value_or(answer.FractionText));
    }

    bool MakeTrueFalse()
    {
        if (!TakeText(draft_.Text))
            return false;
        std::optional<bool> trueRight;
        // The first answer with positive credit whose text is "true" or "false" decides, and any
        // later answers are ignored.
        for (const MoodleAnswer& answer : draft_.Answers) {
            const QString text = TrimBlanks(Plain(answer.Text, answer.Format)).toLower();
            if (answer.Fraction > 0 && (text == u"true" || text == u"false")) {
                trueRight = text == u"true";
                break;
            }
        }
        question_.Kind = QuestionKind::SingleChoice;
        // The two choices are always the fixed texts, "true" first. With no deciding answer, both
        // are wrong and NoRightAnswer follows.
        question_.Choices = {{kTrueChoiceText.toString(), trueRight.value_or(false), std::nullopt},
                             {kFalseChoiceText.toString(), trueRight.has_value() && !*trueRight, std::nullopt}};
        if (!trueRight)
            Add(MoodleFinding::NoRightAnswer);
        return true;
    }

    // Full credit keeps an answer, none drops it quietly, partial credit is reported.
    bool Kept(const MoodleAnswer& answer, const QString& shown)
    {
        // Zero credit drops an answer without a word, partial credit drops it with PartialCredit,
        // and only full credit keeps it.
        const AnswerCredit credit = CreditOfPercent(answer.Fraction);
        if (credit == AnswerCredit::Partial)
            Add(MoodleFinding::PartialCredit, {Excerpt(shown), CreditText(answer)});
        return credit == AnswerCredit::Full;
    }

    // A field accepting its full-credit answers, the first of them first;
    // each spelling once (seen holds those of the field so far).
    static void Accept(InputField& field, QSet<QString>& seen, const QString& answer)
    {
        // A repeated spelling is accepted once: "Paris" given twice becomes a single entry.
        if (seen.contains(answer))
            return;
        seen.insert(answer);
        field.Accepted.append(answer);
    }

    bool Finish(QuestionKind kind)
    {
        // The field built last is Fields.back(); if it accepts nothing, the field is removed and
        // the question is skipped.
        if (question_.Fields.isEmpty() || question_.Fields.back().Accepted.isEmpty()) {
            question_.Fields.clear();
            Add(MoodleFinding::NoAnswerLeft);
            return false;
        }
        question_.Kind = kind;
        return true;
    }

    // A short answer's "*" stands for any characters, "\*" for a star.
    static QString ShortAnswerText(QStringView text)
    {
        QString answer = PlainText(text);
        // Only the two characters "\*" change here; every other backslash stays.
        return answer.contains(u'\\') ? answer.replace(QStringLiteral("\\*"), QStringLiteral("*")) : answer;
    }

    bool MakeShortAnswer()
    {
        if (!TakeText(draft_.Text))
            return false;
        if (draft_.Answers.isEmpty())
            return NoAnswers();
        question_.Fields.append({std::nullopt, {}});
        QSet<QString> seen;
        for (const MoodleAnswer& answer : draft_.Answers) {
            const QString text = ShortAnswerText(answer.Text);
            // Empty text is checked before Kept, so an empty answer with partial credit adds no
            // finding.
            if (!text.isEmpty() && Kept(answer, text))
                Accept(question_.Fields.back(), seen, text);
        }
        return Finish(QuestionKind::TextInput);
    }

    // The exact number an answer names, or nullopt after saying why it is left out.
    std::optional<QString> ExactNumber(QStringView written, QStringView tolerance)
    {
        // The accepted spelling is what ShortestDecimal gives, and duplicates are checked on that
        // spelling.
        const std::optional<QString> number = ShortestDecimal(TrimBlanksView(written));
        if (!number) {
            Add(MoodleFinding::NoNumber, {Excerpt(TrimBlanksView(written))});
            return std::nullopt;
        }
        const QStringView toleranceText = TrimBlanksView(tolerance);
        // An empty tolerance means exact. A tolerance is allowed only if it spells as "0"; any
        // other value, even one that is not a number, drops the answer.
        if (!toleranceText.isEmpty()) {
            const std::optional<QString> spelled = ShortestDecimal(toleranceText);
            if (!spelled || *spelled != u"0") {
                Add(MoodleFinding::ToleranceLeftOut, {Excerpt(*number), Excerpt(spelled.value_or(toleranceText.toString()))});
                return std::nullopt;
            }
        }
        return number;
    }

    bool MakeNumerical()
    {
        if (!TakeText(draft_.Text))
            return false;
        if (draft_.Answers.isEmpty())
            return NoAnswers();
        question_.Fields.append({std::nullopt, {}});
        QSet<QString> seen;
        for (const MoodleAnswer& answer : draft_.Answers) {
            const QString text = TrimBlanks(answer.Text);
            // Kept runs before ExactNumber, so a non-number with zero credit is dropped without
            // NoNumber.
            if (!Kept(answer, text))
                continue;
            if (const std::optional<QString> number = ExactNumber(text, answer.Tolerance))
                Accept(question_.Fields.back(), seen, *number);
        }
        return Finish(QuestionKind::NumericInput);
    }

    bool MakeOrdering()
    {
        if (!TakeText(draft_.Text))
            return false;
        const auto answers = AnswersWithText();
        if (answers.isEmpty())
            return NoAnswers();
        question_.Kind = QuestionKind::Order;
        for (qsizetype i = 0; i < answers.size(); ++i)
            question_.Items.append({answers[i].first, int(i + 1)});
        const qsizetype count = answers.size();
        const QString selectType = TrimBlanks(draft_.SelectType).toUpper();
        bool numbered = false;
        const int shown = TrimBlanks(draft_.SelectCount).toInt(&numbered);
        const bool all = selectType.isEmpty() || selectType == u"ALL" || selectType == u"0";
        // Reported only for a selection other than all that names a count from 1 to count-1; with
        // 3 of 5 items the warning says "3 of the 5".
        if (!all && numbered && shown > 0 && shown < count)
            Add(MoodleFinding::SomeItemsShown, {QString::number(shown), QString::number(count)});
        // All items are kept even past ten; the count only adds a warning.
        if (count > kItemsHeld)
            Add(MoodleFinding::ManyItems, {QString::number(count)});
        return true;
    }

    // The field of one blank, or nullopt after saying why the question is skipped.
    std::optional<InputField> BlankField(const ClozeBlank& blank)
    {
        InputField field;
        QSet<QString> seen;
        for (const ClozeAnswer& answer : blank.Answers) {
            MoodleAnswer moodle;
            moodle.Fraction = answer.Credit;
            // The cloze answer is wrapped as a MoodleAnswer so that Kept and CreditText apply; a
            // credit of 50 shows as "50".
            moodle.FractionText = QString::number(answer.Credit);
            const QString text = Plain(answer.Text, MoodleTextFormat::Html);
            // Feedback is noted even on answers dropped afterwards; MakeCloze reports it once for
            // the question.
            if (answer.HasFeedback)
                clozeFeedback_ = true;
            if (text.isEmpty() || !Kept(moodle, text))
                continue;
            if (blank.IsNumerical()) {
                // A numerical answer reads "number:tolerance": "3.14:0.01" is dropped with
                // ToleranceLeftOut, while "3.14" has no tolerance and is exact.
                const qsizetype colon = text.indexOf(u':');
                const std::optional<QString> number =
                    ExactNumber(colon < 0 ? QStringView(text) : QStringView(text).first(colon),
                                colon < 0 ? QStringView() : QStringView(text).sliced(colon + 1));
                if (number)
                    Accept(field, seen, *number);
            } else {
                Accept(field, seen, text);
            }
        }
        // A blank with no accepted answer skips the whole question.
        if (field.Accepted.isEmpty()) {
            Add(MoodleFinding::NoAnswerLeft);
            return std::nullopt;
        }
        return field;
    }

    // A cloze question: its blanks, in order, are its input fields. When
    // every line from the first blank on ends in a blank of its own, after
    // lines of text, the text before each blank is its field's caption;
    // otherwise the text keeps "_____" in each blank's place.
    bool MakeCloze()
    {
        const ClozeText cloze = ReadClozeText(draft_.Text);
        // Every blank's type is checked before any answer is read, so an unsupported blank gives
        // only BlankSkipped.
        for (const ClozeBlank& blank : cloze.Blanks) {
            if (!blank.IsShortAnswer() && !blank.IsNumerical()) {
                Add(MoodleFinding::BlankSkipped, {Excerpt(blank.Type)});
                return false;
            }
        }
        if (cloze.Blanks.isEmpty())
            return NoAnswers();
        // TakeCaptions and the replace below look for kBlankMark in this plain text.
        PlainHtmlText plain = HtmlToPlainText(cloze.Html);
        bool other = false;
        // The picture is searched in the text with its blanks removed, so an img inside a blank's
        // answers is never the question picture.
        pictureName_ = FirstPluginFilePicture(cloze.Html, other);
        otherPictures_ = otherPictures_ || other;
        // A single short-answer blank makes the whole question TextInput.
        bool numeric = true;
        for (const ClozeBlank& blank : cloze.Blanks) {
            std::optional<InputField> field = BlankField(blank);
            if (!field)
                return false;
            numeric = numeric && blank.IsNumerical();
            question_.Fields.append(std::move(*field));
        }
        // "Capital of France: {1:SA:=Paris}" on a single line has no text line before its blank,
        // so it becomes "Capital of France: _____".
        if (!TakeCaptions(TrimBlanks(plain.Text))) {
            QString text = TrimBlanks(plain.Text);
            text.replace(QChar(kBlankMark), kBlank.toString());
            question_.Text = text;
        }
        if (question_.Text.isEmpty()) {
            Add(MoodleFinding::NoQuestionText);
            return false;
        }
        if (clozeFeedback_)
            Add(MoodleFinding::FeedbackDropped);
        question_.Kind = numeric ? QuestionKind::NumericInput : QuestionKind::TextInput;
        return true;
    }

    bool TakeCaptions(const QString& text)
    {
        const QStringList lines = text.split(u'\n');
        qsizetype first = 0;
        // The first line holding a mark must exist and must have at least one line of text before
        // it.
        while (first < lines.size() && !lines[first].contains(QChar(kBlankMark)))
            ++first;
        if (first == 0 || first >= lines.size())
            return false;
        QList<std::optional<QString>> captions;
        for (qsizetype i = first; i < lines.size(); ++i) {
            const QString line = TrimBlanks(lines[i]);
            if (line.count(QChar(kBlankMark)) != 1 || !line.endsWith(QChar(kBlankMark)))
                return false;
            const QString caption = TrimBlanks(QStringView(line).chopped(1));
            captions.append(caption.isEmpty() ? std::nullopt : std::optional<QString>(caption));
        }
        question_.Text = TrimBlanks(lines.first(first).join(u'\n'));
        // Lines before the first blank that hold only blanks give no text, and the fallback with
        // "_____" is used.
        if (question_.Text.isEmpty())
            return false;
        // Captions pair with fields by index, since the marks stand in blank order.
        for (qsizetype i = 0; i < captions.size(); ++i)
            question_.Fields[i].Caption = captions[i];
        return true;
    }

    const MoodleQuestionDraft& draft_;
    QList<Finding>& findings_;
    Question question_;
    // The name of the question text's first plugin-file picture, empty when there is none.
    QString pictureName_;
    bool otherPictures_ = false;
    // Set when any cloze answer had feedback.
    bool clozeFeedback_ = false;
};

}  // namespace

std::optional<Question> MakeMoodleQuestion(const MoodleQuestionDraft& draft, QList<Finding>& findings)
{
    return MoodleQuestionMaker(draft, findings).Make();
}

MoodleTextFormat MoodleTextFormatNamed(QStringView format)
{
    // Only "plain_text" and "markdown" read as plain; every other name, an empty one included,
    // reads as HTML.
    return format == u"plain_text" || format == u"markdown" ? MoodleTextFormat::Plain : MoodleTextFormat::Html;
}

QString FirstPluginFilePicture(QStringView html, bool& other)
{
    QString first;
    qsizetype pictures = 0;
    for (qsizetype at = html.indexOf(u"<img", 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(u"<img", at + 4, Qt::CaseInsensitive)) {
        // "<imgx" is not a picture tag, but a "<img" at the very end of the text still counts.
        if (at + 4 < html.size() && !IsBlank(html[at + 4]) && html[at + 4] != u'/' && html[at + 4] != u'>')
            continue;
        // Pictures after the first are only counted.
        if (++pictures > 1)
            continue;
        // Only the first picture's tag is looked into: the others are counted.
        const qsizetype end = html.indexOf(u'>', at);
        const QStringView tag = html.sliced(at, (end < 0 ? html.size() : end) - at);
        const QString source = TagAttribute(tag, u"src").value_or(QString());
        if (!source.startsWith(kPluginFile))
            continue;
        QString name = source.sliced(kPluginFile.size());
        // A query is cut off: "a.png?time=1" gives "a.png".
        const qsizetype query = name.indexOf(u'?');
        if (query >= 0)
            name.truncate(query);
        // Percent escapes are decoded as UTF-8: "my%20pic.png" becomes "my pic.png".
        first = QUrl::fromPercentEncoding(name.toUtf8());
    }
    // other is true when any picture goes unreturned: one img from outside the file gives "" with
    // other true, and two plugin-file pictures give the first with other true.
    other = pictures > (first.isEmpty() ? 0 : 1);
    return first;
}

}  // namespace quizmelt
