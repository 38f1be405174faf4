/*
 * Reads a Moodle XML quiz as a stream of tokens and hands finished questions to a sink. A walker
 * pulls each token from the document feed and keeps a path of the open elements below the root.
 * That path, together with a collect mode, decides where character data goes: into a question
 * draft, a shared note buffer, the category text, or a picture's base64. A draft begins at each
 * top-level non-category question element and becomes a question at its end, while category
 * questions only supply the bank title. The sink is begun once, just before the first kept
 * question or at the document's end, so an earlier category can still name the bank.
 */
#include "MoodleReader.h"

#include "CategoryTitle.h"
#include "DocumentFeed.h"
#include "Failure.h"
#include "HtmlText.h"
#include "MoodleMessages.h"
#include "MoodleQuestionDraft.h"
#include "QuestionPicture.h"
#include "TextPrimitives.h"

#include <QBuffer>

#include <algorithm>
#include <optional>

namespace quizmelt {

namespace {

// What the text of the element being read goes to.
enum class Collect {
    None,
    Kept,       // a text of the question, kept whole
    Feedback,   // noted when it shows anything
    Hint,
    Tag,
    Picture,    // base64, counted as it arrives
    Passed,     // a file that is not the question's picture: passed over unread
    Category,
};

// Matches on the qualified name, so a prefixed attribute is not found by its local name. Returns
// nullopt when the attribute is absent, which callers then treat like an empty value.
std::optional<QString> AttributeOf(const QXmlStreamAttributes& attributes, QStringView name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.qualifiedName() == name)
            return attribute.value().toString();
    }
    return std::nullopt;
}

// These are the feedback elements directly under a question. An answer's own feedback sits one
// level deeper and is matched separately by depth.
bool IsFeedbackElement(QStringView name)
{
    return name == u"generalfeedback" || name == u"correctfeedback" || name == u"partiallycorrectfeedback"
           || name == u"incorrectfeedback";
}

// Holds all parse state for one document: the element path, the current draft, the collect mode
// and the bank title. Run drives it from the first token to the document's end.
class MoodleWalk {
public:
    MoodleWalk(QIODevice& document, const QString& defaultTitle, QuestionSink& sink, QList<Finding>& findings)
        : feed_(document, MoodleFeedRefusalMessage), defaultTitle_(defaultTitle), sink_(sink), findings_(findings)
    {
    }

    void Run()
    {
        for (;;) {
            // Token types not handled here, such as comments, processing instructions and the
            // document start, fall to the default and are ignored.
            switch (feed_.Next()) {
            case QXmlStreamReader::StartElement:
                StartElement();
                break;
            case QXmlStreamReader::EndElement:
                EndElement();
                break;
            case QXmlStreamReader::Characters:
                Characters();
                break;
            case QXmlStreamReader::DTD:
                // Entities are never expanded: a file that declares any is refused before its content is read.
                if (!Reader().entityDeclarations().isEmpty())
                    throw Failure(MoodleFeedRefusalMessage(FeedRefusal::DeclaresEntities,
                                                           {QString::number(feed_.TokenLine())}));
                break;
            // Any entity reference reaching the walk stops the read, reporting the reference as
            // written and its line.
            case QXmlStreamReader::EntityReference:
                throw Failure(MoodleRefusalMessage(
                    MoodleRefusal::UndeclaredEntity,
                    {u'&' + Reader().name().toString() + u';', QString::number(feed_.TokenLine())}));
            // The bank is begun here as well, so the sink gets Begin before End even when no
            // question was kept.
            case QXmlStreamReader::EndDocument:
                BeginBank();
                sink_.End();
                return;
            default:
                break;
            }
        }
    }

private:
    const QXmlStreamReader& Reader() const { return feed_.Reader(); }
    QStringView Name() const { return Reader().qualifiedName(); }

    // The element just started, below the question: where it stands decides what its text is.
    QStringView Parent(qsizetype up = 1) const
    {
        // The path already holds the element just started. For the path question/answer/text,
        // Parent() is answer and Parent(2) is question. The result is empty when the path is not
        // that deep.
        return path_.size() > up ? QStringView(path_[path_.size() - 1 - up]) : QStringView();
    }

    void StartElement()
    {
        // A new element stops any collection. Character data is therefore taken only from the most
        // recently started element, up to its first child or its end.
        collect_ = Collect::None;
        // The root is checked but never pushed, so path_[0] is always a child of quiz.
        if (!rootSeen_) {
            if (Name() != u"quiz")
                throw Failure(MoodleRefusalMessage(MoodleRefusal::NotMoodle, {Name().toString()}));
            rootSeen_ = true;
            return;
        }
        path_.append(Name().toString());
        // Only a top-level question element starts a question. Other top-level elements and
        // everything inside them pass the check below.
        if (path_.size() == 1) {
            if (path_[0] == u"question")
                StartQuestion();
            return;
        }
        if (path_[0] != u"question")
            return;
        // Inside a category question, only category/text is collected; every other element is
        // ignored.
        if (isCategory_) {
            if (path_.size() == 3 && path_[1] == u"category" && Name() == u"text") {
                categoryText_.clear();
                collect_ = Collect::Category;
            }
            return;
        }
        if (draft_)
            StartInQuestion();
    }

    void StartQuestion()
    {
        const QString type = AttributeOf(Reader().attributes(), u"type").value_or(QString());
        isCategory_ = type == u"category";
        if (isCategory_)
            return;
        draft_.emplace();
        draft_->Line = feed_.TokenLine();
        // Number counts non-category questions from 1 in file order, including those later
        // skipped. For example, a category followed by two questions gives Numbers 1 and 2.
        draft_->Number = ++questionCount_;
        draft_->Type = type;
    }

    void StartInQuestion()
    {
        const QStringView name = Name();
        const QStringView parent = Parent();
        const qsizetype depth = path_.size();  // 2: a child of the question
        if (depth == 2) {
            // Only questiontext's format attribute is read at this depth. Its text and files are
            // handled one level down.
            if (name == u"questiontext")
                draft_->TextFormat = Format();
            else if (name == u"answer")
                StartAnswer();
            else if (name == u"single")
                Keep(draft_->Single);
            else if (name == u"selecttype")
                Keep(draft_->SelectType);
            else if (name == u"selectcount")
                Keep(draft_->SelectCount);
            return;
        }
        if (depth == 3 && parent == u"questiontext") {
            if (name == u"text")
                Keep(draft_->Text);
            else if (name == u"file")
                StartFile();
            return;
        }
        // The emptiness check guards back(); the answer started at depth 2 is the one its children
        // belong to.
        if (depth == 3 && parent == u"answer" && !draft_->Answers.isEmpty()) {
            if (name == u"text")
                Keep(draft_->Answers.back().Text);
            else if (name == u"tolerance")
                Keep(draft_->Answers.back().Tolerance);
            return;
        }
        if (name != u"text")
            return;
        // Feedback is either a feedback element's text at depth 3 or an answer's feedback/text at
        // depth 4. Hint text sits at depth 3, and a tag's text at depth 4 under tag.
        if ((depth == 3 && IsFeedbackElement(parent)) || (depth == 4 && parent == u"feedback" && Parent(2) == u"answer"))
            StartNoted(Collect::Feedback);
        else if (depth == 3 && parent == u"hint")
            StartNoted(Collect::Hint);
        else if (depth == 4 && parent == u"tag")
            StartNoted(Collect::Tag);
    }

    MoodleTextFormat Format() const
    {
        return MoodleTextFormatNamed(AttributeOf(Reader().attributes(), u"format").value_or(QString()));
    }

    void Keep(QString& text)
    {
        // target_ points into draft_, which stays in place until EndQuestion; every end element
        // clears it.
        target_ = &text;
        collect_ = Collect::Kept;
    }

    void StartNoted(Collect what)
    {
        // noted_ is shared by feedback, hint and tag text. Each collection starts it empty and is
        // judged when its element ends.
        noted_.clear();
        collect_ = what;
    }

    void StartAnswer()
    {
        MoodleAnswer answer;
        answer.FractionText = AttributeOf(Reader().attributes(), u"fraction").value_or(QString());
        bool number = false;
        // The text is trimmed before conversion, and text that is not a number gives 0 while
        // FractionText keeps what was written. For example, " 50 " gives 50, and an empty
        // attribute gives 0.
        answer.Fraction = TrimBlanks(answer.FractionText).toDouble(&number);
        if (!number)
            answer.Fraction = 0;
        answer.Format = Format();
        draft_->Answers.append(std::move(answer));
    }

    // Only the file the question text shows first is kept: Moodle writes the
    // text before its files, and a file of its own may be 64 MiB.
    void StartFile()
    {
        bool other = false;
        const QString name = AttributeOf(Reader().attributes(), u"name").value_or(QString());
        const bool kept = std::any_of(draft_->Files.begin(), draft_->Files.end(),
                                      [&name](const MoodleFile& f) { return f.Name == name; });
        // The first-picture name is looked up in draft_->Text as collected so far. A duplicate
        // name, an empty name, or a name that differs from it all pass the file over.
        if (kept || name.isEmpty() || name != FirstPluginFilePicture(draft_->Text, other)) {
            // LimitText(0) has the feed pass over this file's text; UnlimitText at the element's
            // end restores the normal limit.
            feed_.ForgetCut();
            feed_.LimitText(0);
            collect_ = Collect::Passed;
            return;
        }
        MoodleFile file;
        file.Name = name;
        draft_->Files.append(std::move(file));
        // pictureText_ counts this file's characters as seen, against kLongestPictureElementText.
        pictureText_ = 0;
        feed_.ForgetCut();
        feed_.LimitText(kLongestPictureElementText);
        collect_ = Collect::Picture;
    }

    void EndElement()
    {
        // The mode is saved before the reset because the switch below acts on how the ending
        // element was collected.
        const Collect ended = collect_;
        collect_ = Collect::None;
        target_ = nullptr;
        // Only the root's end finds the path empty, since the root is never pushed.
        if (path_.isEmpty())
            return;
        const QString name = path_.takeLast();
        // Outside any question, popping the path is all an end needs.
        if (!draft_ && !isCategory_)
            return;
        switch (ended) {
        case Collect::Picture:
            EndFile();
            break;
        case Collect::Passed:
            feed_.UnlimitText();
            feed_.ForgetCut();
            break;
        case Collect::Feedback:
            // Feedback and hints count only when their HTML shows visible text, and once a flag is
            // true it stays true. Tags are compared as plain text.
            draft_->HasFeedback = draft_->HasFeedback || !IsBlankText(HtmlToPlainText(noted_).Text);
            break;
        case Collect::Hint:
            draft_->HasHints = draft_->HasHints || !IsBlankText(HtmlToPlainText(noted_).Text);
            break;
        case Collect::Tag:
            draft_->HasTags = draft_->HasTags || !IsBlankText(noted_);
            break;
        case Collect::Category:
            // The first category that names one of the bank's own.
            if (categoryTitle_.isEmpty())
                categoryTitle_ = TitleOfCategoryPath(categoryText_);
            break;
        case Collect::Kept:
        case Collect::None:
            break;
        }
        // After the pop, the path is empty only when a top-level element ended.
        if (path_.isEmpty() && name == u"question")
            EndQuestion();
    }

    void EndFile()
    {
        feed_.UnlimitText();
        MoodleFile& file = draft_->Files.back();
        // A cut made by the feed marks the file too large even when the counted text stayed within
        // limits. Either way, a too-large file keeps no base64.
        if (feed_.TextWasCut())
            file.TooLarge = true;
        if (file.TooLarge)
            file.Base64.clear();
        feed_.ForgetCut();
    }

    void EndQuestion()
    {
        // A category question has no draft and does not begin the bank. Only the first category's
        // title is used.
        if (isCategory_) {
            isCategory_ = false;
            return;
        }
        // The draft is reset whether or not a question came of it. A skipped question, given as
        // nullopt, neither begins the bank nor reaches the sink.
        std::optional<Question> question = MakeMoodleQuestion(*draft_, findings_);
        draft_.reset();
        if (question) {
            BeginBank();
            sink_.Add(std::move(*question));
        }
    }

    void BeginBank()
    {
        // begun_ makes Begin happen once, at whichever comes first: the first kept question or the
        // document's end.
        if (begun_)
            return;
        begun_ = true;
        sink_.Begin(categoryTitle_.isEmpty() ? defaultTitle_ : categoryTitle_);
    }

    void Characters()
    {
        // An element's character data may arrive in several tokens, so each mode appends rather
        // than assigns.
        const QStringView text = Reader().text();
        switch (collect_) {
        case Collect::Kept:
            target_->append(text);
            return;
        case Collect::Feedback:
        case Collect::Hint:
        case Collect::Tag:
            noted_.append(text);
            return;
        case Collect::Category:
            categoryText_.append(text);
            return;
        case Collect::Picture:
            AppendPictureText(text);
            return;
        case Collect::Passed:
        case Collect::None:
            return;
        }
    }

    // The picture's text is counted as it arrives: past the longest base64
    // text of a picture, or the longest text of its element, it is dropped,
    // and the feed passes over the rest unread.
    void AppendPictureText(QStringView text)
    {
        MoodleFile& file = draft_->Files.back();
        if (file.TooLarge)
            return;
        // Two bounds apply: the characters seen and the bytes kept in Base64. For example, with
        // limit L and 10 characters counted, the feed is allowed L − 10 more. A piece pushing the
        // count past L is not appended and marks the file too large.
        pictureText_ += text.size();
        if (pictureText_ <= kLongestPictureElementText)
            AppendBase64Text(file.Base64, text);
        if (pictureText_ > kLongestPictureElementText || file.Base64.size() > kLongestPictureText) {
            file.TooLarge = true;
            file.Base64.clear();
            feed_.LimitText(0);
            return;
        }
        feed_.LimitText(kLongestPictureElementText - pictureText_);
    }

    DocumentFeed feed_;
    const QString& defaultTitle_;
    QuestionSink& sink_;
    QList<Finding>& findings_;
    bool rootSeen_ = false;
    bool begun_ = false;
    QStringList path_;  // the open elements below the root, outermost first
    bool isCategory_ = false;
    // Set from a non-category question's start to its end; empty otherwise.
    std::optional<MoodleQuestionDraft> draft_;
    qsizetype questionCount_ = 0;
    Collect collect_ = Collect::None;
    // The string that Kept text goes to; used only while collect_ is Kept.
    QString* target_ = nullptr;
    QString noted_;
    QString categoryText_;
    QString categoryTitle_;
    qint64 pictureText_ = 0;
};

}  // namespace

void ReadMoodleXml(QIODevice& document, const QString& defaultTitle, QuestionSink& sink, QList<Finding>& findings)
{
    // The walk reads the device to its end or throws a Failure, and the sink is ended only when
    // the document's end is reached.
    MoodleWalk(document, defaultTitle, sink, findings).Run();
}

Bank ReadMoodleXml(const QByteArray& document, QList<Finding>& findings)
{
    // The buffer reads the bytes from their start. The empty default title passed below means the
    // bank's title is empty unless a category names one.
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    BankSink bank;
    ReadMoodleXml(buffer, QString(), bank, findings);
    return std::move(bank.Result());
}

}  // namespace quizmelt
