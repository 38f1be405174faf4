/*
 * Reads a test document in one streaming pass and hands each usable task to a QuestionSink as a
 * Question. DocumentWalk keeps a stack of the elements it understands, and for a subtree it passes
 * over only a depth count. A Task's attributes and text fill a TaskDraft, which FinishTaskDraft
 * turns into a Question at the task's end. The bank is begun lazily, with the first group's title,
 * before the first question or at the document's end. Passed-over content becomes findings, while
 * a wrong root or an entity declaration or reference throws Failure.
 */
#include "ExamoraDocumentReader.h"

#include "DocumentFeed.h"
#include "ExamoraMessages.h"
#include "ExamoraTaskDraft.h"
#include "Failure.h"
#include "RawStartTag.h"
#include "TaskElementWriter.h"
#include "TextPrimitives.h"

#include <QBuffer>

namespace quizmelt {

namespace {

// The elements of a test document that are read; any other element and all
// that it holds is passed over.
enum class Place {
    // Never entered: Current gives it when no element is open, before the root starts.
    Document,
    Root,
    Groups,
    Group,
    Tasks,
    Task,
    QuestionText,
    QuestionPlainText,
    QuestionImage,
    Title,
    Variants,
    VariantText,
    VariantPlainText,
    Inputs,
    Value,
};

std::optional<QString> AttributeOf(const QXmlStreamAttributes& attributes, const char* name)
{
    // An absent attribute gives nullopt and an empty one an empty string, so callers can tell them
    // apart.
    const QLatin1StringView latin1(name);
    if (!attributes.hasAttribute(latin1))
        return std::nullopt;
    return attributes.value(latin1).toString();
}

bool IsHeaderElement(QStringView name)
{
    return name == u"Version" || name == u"SaveDate" || name == u"TestOptions";
}

class DocumentWalk {
public:
    DocumentWalk(QIODevice& document, const QString& defaultTitle, QuestionSink& sink,
                 QList<Finding>& findings)
        : feed_(document, ExamoraFeedRefusalMessage), defaultTitle_(defaultTitle), sink_(sink), findings_(findings)
    {
    }

    void Run();

private:
    const QXmlStreamReader& Reader() const { return feed_.Reader(); }
    QStringView Name() const { return Reader().qualifiedName(); }
    Place Current() const { return places_.isEmpty() ? Place::Document : places_.back(); }

    void StartElement();
    void StartInRoot();
    void StartInGroup();
    void StartGroup();
    void StartTask();
    void StartInTask();
    void StartQuestionText();
    void StartAnswers();
    void StartInQuestionText();
    void StartVariant();
    void StartInVariant();
    void StartValue();
    void StartPicture();
    void EndElement();
    void EndPicture();
    void EndTask();
    void Characters();
    void AppendPictureText(QStringView text);
    void CheckDocumentType() const;
    void BeginBank();

    void Enter(Place place) { places_.append(place); }
    // Depth 1 stands for the element just started, which is not entered in places_; EndElement
    // counts it back down to 0.
    void PassOver() { passedOverDepth_ = 1; }
    void PassOver(ExamoraFinding finding, const QStringList& arguments);
    void PassOverUnknown() { PassOver(ExamoraFinding::UnknownElement, {Name().toString()}); }
    void PassOverRepeated() { PassOver(ExamoraFinding::RepeatedElement, {Name().toString()}); }
    bool AnswerLimitReached();
    // Inside a task, findings carry the Task's start line, not the line of the offending element.
    qsizetype FindingLine() const { return task_ ? task_->Line : feed_.TokenLine(); }

    DocumentFeed feed_;
    QList<Place> places_;           // the elements read that are open, outermost first
    qsizetype passedOverDepth_ = 0;  // open elements of a subtree passed over
    // Set only from the start of a Task with a known type until its end. The places inside a Task
    // are entered only then, so their handlers dereference it freely.
    std::optional<TaskDraft> task_;
    // Counts every Task, passed over or not, so a task's Number is its position in the document.
    qsizetype taskCount_ = 0;
    qsizetype groupCount_ = 0;
    QString title_;
    bool begun_ = false;
    const QString& defaultTitle_;
    QuestionSink& sink_;
    QList<Finding>& findings_;
};

void DocumentWalk::Run()
{
    for (;;) {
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
            CheckDocumentType();
            break;
        case QXmlStreamReader::EntityReference:
            // A reference the reader could not resolve refuses the whole document, naming the
            // entity and its line.
            throw Failure(ExamoraRefusalMessage(
                ExamoraRefusal::UndeclaredEntity,
                {u'&' + Reader().name().toString() + u';', QString::number(feed_.TokenLine())}));
        case QXmlStreamReader::EndDocument:
            // Even when no task yielded a question, the sink gets Begin before End.
            BeginBank();
            sink_.End();
            return;
        default:
            break;
        }
    }
}

// Entities are never expanded: a document that declares any is refused before
// its content is read.
void DocumentWalk::CheckDocumentType() const
{
    if (!Reader().entityDeclarations().isEmpty())
        throw Failure(ExamoraRefusalMessage(ExamoraRefusal::DeclaresEntities,
                                            {QString::number(feed_.TokenLine())}));
}

void DocumentWalk::PassOver(ExamoraFinding finding, const QStringList& arguments)
{
    findings_.append(MakeExamoraFinding(FindingLine(), finding, arguments));
    PassOver();
}

void DocumentWalk::StartElement()
{
    if (passedOverDepth_ > 0) {
        // A passed-over subtree only deepens the count: for <X><Y/></X> passed over at X, the
        // depth goes 1, 2, 1, 0.
        ++passedOverDepth_;
        return;
    }
    switch (Current()) {
    case Place::Document:
        if (Name() != u"Examora")
            throw Failure(ExamoraRefusalMessage(ExamoraRefusal::NotExamora, {Name().toString()}));
        Enter(Place::Root);
        return;
    case Place::Root:
        StartInRoot();
        return;
    case Place::Groups:
        if (Name() == u"Group")
            StartGroup();
        else
            PassOverUnknown();
        return;
    case Place::Group:
        StartInGroup();
        return;
    case Place::Tasks:
        if (Name() == u"Task")
            StartTask();
        else
            PassOverUnknown();
        return;
    case Place::Task:
        StartInTask();
        return;
    case Place::QuestionText:
        StartInQuestionText();
        return;
    case Place::Variants:
        if (Name() == u"VariantText")
            StartVariant();
        else
            PassOverUnknown();
        return;
    case Place::VariantText:
        StartInVariant();
        return;
    case Place::Inputs:
        if (Name() == u"Value")
            StartValue();
        else
            PassOverUnknown();
        return;
    case Place::QuestionPlainText:
    case Place::QuestionImage:
    case Place::Title:
    case Place::VariantPlainText:
    case Place::Value:
        // Elements meant to hold only text take no children; each child is passed over with a
        // finding.
        PassOverUnknown();
        return;
    }
}

void DocumentWalk::StartInRoot()
{
    // Header elements are passed over without a finding; any other unknown child of the root gets
    // one.
    if (Name() == u"Groups")
        Enter(Place::Groups);
    else if (IsHeaderElement(Name()))
        PassOver();
    else
        PassOverUnknown();
}

void DocumentWalk::StartGroup()
{
    // Each group after the first is reported with its count, yet its tasks are still read into the
    // same bank.
    if (++groupCount_ > 1)
        findings_.append(
            MakeExamoraFinding(feed_.TokenLine(), ExamoraFinding::MoreGroups, {QString::number(groupCount_)}));
    Enter(Place::Group);
}

void DocumentWalk::StartInGroup()
{
    // A Title is read only in the first group and only while the bank has not begun. Once a task
    // has ended in that group, the title is fixed, and later Titles are passed over silently.
    if (Name() == u"Tasks")
        Enter(Place::Tasks);
    else if (Name() == u"Title" && groupCount_ == 1 && !begun_)
        Enter(Place::Title);
    else if (Name() == u"Title")
        PassOver();
    else
        PassOverUnknown();
}

// The bank's title is that of the first group; the questions follow it.
void DocumentWalk::BeginBank()
{
    if (begun_)
        return;
    begun_ = true;
    // The title is trimmed of blanks; an empty or missing one falls back to defaultTitle_.
    const QString title = TrimBlanks(title_);
    sink_.Begin(title.isEmpty() ? defaultTitle_ : title);
}

void DocumentWalk::StartTask()
{
    ++taskCount_;
    const std::optional<QString> type = AttributeOf(Reader().attributes(), "Type");
    // A missing Type and an unknown Type each pass over the whole task with a finding.
    if (!type) {
        PassOver(ExamoraFinding::NoType, {});
        return;
    }
    const std::optional<QuestionKind> kind = KindOfTaskType(*type);
    if (!kind) {
        PassOver(ExamoraFinding::UnknownType, {*type});
        return;
    }
    task_.emplace();
    task_->Line = feed_.TokenLine();
    task_->Number = taskCount_;
    task_->Type = *type;
    task_->Kind = *kind;
    Enter(Place::Task);
}

void DocumentWalk::StartInTask()
{
    const QStringView name = Name();
    if (name == u"QuestionText")
        StartQuestionText();
    else if (name == u"QuestionImage")
        StartPicture();
    else if (name == u"Variants" || name == u"InputNum" || name == u"InputText")
        StartAnswers();
    else
        PassOverUnknown();
}

void DocumentWalk::StartQuestionText()
{
    if (task_->HasQuestionText) {
        PassOverRepeated();
        return;
    }
    task_->HasQuestionText = true;
    Enter(Place::QuestionText);
}

void DocumentWalk::StartAnswers()
{
    const bool input = AnswerKindOf(task_->Kind) == AnswerKind::Input;
    // Variants belong to a choice task, and InputNum or InputText to an input task; either one in
    // the wrong kind of task is passed over as misplaced.
    if ((Name() == u"Variants") == input) {
        PassOver(ExamoraFinding::MisplacedElement, {Name().toString(), task_->Type});
        return;
    }
    Enter(input ? Place::Inputs : Place::Variants);
}

void DocumentWalk::StartInQuestionText()
{
    // Only the first PlainText is read; a second one is passed over as repeated.
    if (Name() != u"PlainText") {
        PassOverUnknown();
    } else if (task_->HasQuestion) {
        PassOverRepeated();
    } else {
        task_->HasQuestion = true;
        Enter(Place::QuestionPlainText);
    }
}

// A test document holds at most ten answers in a task; more are passed over.
bool DocumentWalk::AnswerLimitReached()
{
    if (task_->Answers.size() < kWrittenAnswerLimit)
        return false;
    // Only the first answer over the limit yields a finding, and later ones pass silently; in both
    // cases the element is passed over, not entered.
    if (task_->AnswersLeftOut) {
        PassOver();
    } else {
        task_->AnswersLeftOut = true;
        PassOver(ExamoraFinding::AnswersBeyondLimit, {});
    }
    return true;
}

void DocumentWalk::StartVariant()
{
    if (AnswerLimitReached())
        return;
    DraftAnswer answer;
    // Kept as written, with its absence distinct from an empty value.
    answer.CorrectAnswer = AttributeOf(Reader().attributes(), "CorrectAnswer");
    task_->Answers.append(std::move(answer));
    Enter(Place::VariantText);
}

// Several PlainText elements in one variant give one text, joined.
void DocumentWalk::StartInVariant()
{
    if (Name() == u"PlainText")
        Enter(Place::VariantPlainText);
    else
        PassOverUnknown();
}

// A TAB or line break in an attribute reaches the reader as a space; the
// characters of the tag tell whether a space of the caption was one.
bool CaptionHeldBlanks(QStringView caption, QStringView rawStartTag)
{
    // Without a space in the reported caption nothing was turned into one, so the raw tag is not
    // scanned.
    if (!caption.contains(u' '))
        return false;
    const std::optional<QStringView> raw = RawAttributeValue(rawStartTag, u"Caption");
    return raw && (raw->contains(u'\t') || raw->contains(u'\r') || raw->contains(u'\n'));
}

void DocumentWalk::StartValue()
{
    if (AnswerLimitReached())
        return;
    DraftAnswer answer;
    answer.Caption = AttributeOf(Reader().attributes(), "Caption");
    if (answer.Caption)
        answer.CaptionHeldBlanks = CaptionHeldBlanks(*answer.Caption, feed_.RawStartTag());
    task_->Answers.append(std::move(answer));
    Enter(Place::Value);
}

void DocumentWalk::StartPicture()
{
    if (task_->HasPicture) {
        PassOverRepeated();
        return;
    }
    task_->HasPicture = true;
    task_->PictureFileName = AttributeOf(Reader().attributes(), "FileName").value_or(QString());
    feed_.ForgetCut();
    // The picture's text is bounded from its first character; AppendPictureText narrows the bound
    // as text arrives.
    feed_.LimitText(kLongestPictureElementText);
    Enter(Place::QuestionImage);
}

void DocumentWalk::EndElement()
{
    if (passedOverDepth_ > 0) {
        --passedOverDepth_;
        return;
    }
    // Passed-over elements never entered places_, so each end counted here pairs with one Enter.
    const Place place = places_.takeLast();
    if (place == Place::QuestionImage)
        EndPicture();
    else if (place == Place::Task)
        EndTask();
}

void DocumentWalk::EndPicture()
{
    feed_.UnlimitText();
    // A cut by the feed counts as too large, like the limits in AppendPictureText; in that case
    // Picture is not set.
    if (feed_.TextWasCut())
        task_->PictureTooLarge = true;
    if (!task_->PictureTooLarge)
        task_->Picture = DecodeQuestionPicture(task_->PictureText, task_->PictureFileName);
    // The text and its count are reset after decoding, so the base64 text is not held any longer.
    task_->PictureText.clear();
    task_->PictureElementText = 0;
}

void DocumentWalk::EndTask()
{
    // The draft is dropped either way; the bank is begun only when a question results, right
    // before it is added.
    std::optional<Question> task = FinishTaskDraft(*task_, findings_);
    task_.reset();
    if (task) {
        BeginBank();
        sink_.Add(std::move(*task));
    }
}

void DocumentWalk::Characters()
{
    if (passedOverDepth_ > 0)
        return;
    // A text may come in several Characters tokens, so each one is appended. Text anywhere else,
    // such as whitespace between elements, is ignored.
    const QStringView text = Reader().text();
    switch (Current()) {
    case Place::QuestionPlainText:
        task_->Question.append(text);
        return;
    case Place::VariantPlainText:
    case Place::Value:
        // A Value's text and a variant's PlainText texts all go to the last answer appended.
        task_->Answers.back().Text.append(text);
        return;
    case Place::QuestionImage:
        AppendPictureText(text);
        return;
    case Place::Title:
        title_.append(text);
        return;
    default:
        return;
    }
}

// The picture's text is counted as it arrives: past the longest base64 text of
// a picture, or the longest text of its element, it is dropped, and the feed
// passes over the rest unread.
void DocumentWalk::AppendPictureText(QStringView text)
{
    if (task_->PictureTooLarge)
        return;
    // The count takes in every character the element delivers, kept or not.
    task_->PictureElementText += text.size();
    if (task_->PictureElementText <= kLongestPictureElementText)
        AppendBase64Text(task_->PictureText, text);
    if (task_->PictureElementText > kLongestPictureElementText || task_->PictureText.size() > kLongestPictureText) {
        task_->PictureTooLarge = true;
        task_->PictureText.clear();
        // Once the text is too large, it is cleared and the feed is told to deliver none of the
        // rest.
        feed_.LimitText(0);
        return;
    }
    // Otherwise the feed may deliver only what still fits: with an element limit of 100 and 60
    // characters so far, 40 more.
    feed_.LimitText(kLongestPictureElementText - task_->PictureElementText);
}

}  // namespace

void ReadExamoraDocument(QIODevice& document, const QString& defaultTitle, QuestionSink& sink,
                         QList<Finding>& findings)
{
    DocumentWalk(document, defaultTitle, sink, findings).Run();
}

Bank ReadExamoraDocument(const QByteArray& document, QList<Finding>& findings)
{
    // The bytes are read through a QBuffer; the bank gets an empty default title, and BankSink
    // gathers the questions.
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    BankSink bank;
    ReadExamoraDocument(buffer, QString(), bank, findings);
    return std::move(bank.Result());
}

}  // namespace quizmelt
