/*
 * Turns one Question into the children of a test document's Task element and reports what the
 * document cannot hold. TaskTypeOf picks the Type from the question's answer kind and its answers.
 * WriteTaskElement writes that type, the question text, a picture taken from a path or from bytes,
 * and one of three answer lists cut to kWrittenAnswerLimit. FillTaskElement refuses a question
 * without text or answers before it touches the element. Otherwise it writes the question, then
 * warns about answers past the limit and about each written field that accepts more than one
 * answer.
 */
#include "TaskElementWriter.h"

#include "QuestionImage.h"
#include "SystemSeams.h"
#include "TaskTypes.h"
#include "TextPrimitives.h"
#include "XmlDocumentHelper.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace quizmelt {

namespace {

// The value of an order item without a place.
constexpr int kNoPlace = -1;

void AddPlainText(TXmlNode* parent, const QString& text)
{
    // Every question, choice and item text is wrapped the same way, in a PlainText child of its
    // element.
    NodeNewUnicode(parent, u"PlainText")->SetValueUnicode(text);
}

// An attribute's value is not folded as a text's is: a line break goes into
// it as CR LF, the line break the document's texts are written with.
QString WithCrLf(const QString& text)
{
    // A text without LF is returned as it is, with no copy; "a\nb" becomes "a\r\nb".
    if (!text.contains(u'\n'))
        return text;
    QString lines = text;
    return lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString FirstAccepted(const InputField& field)
{
    // An empty Accepted list gives an empty string instead of calling front() on an empty list.
    return field.Accepted.isEmpty() ? QString() : field.Accepted.front();
}

void WriteChoices(TXmlNode* task, const Question& question, qsizetype count)
{
    TsdElement* variants = NodeNewUnicode(task, u"Variants");
    // The caller has already cut count to min(answers, kWrittenAnswerLimit), so i stays inside
    // Choices; only a right choice gets the CorrectAnswer attribute.
    for (qsizetype i = 0; i < count; ++i) {
        const Choice& choice = question.Choices[i];
        TsdElement* variant = NodeNewUnicode(variants, u"VariantText");
        AddPlainText(variant, choice.Text);
        if (choice.Right)
            AttributeAddBool(variant, u"CorrectAnswer", true);
    }
}

void WriteItems(TXmlNode* task, const Question& question, qsizetype count)
{
    TsdElement* variants = NodeNewUnicode(task, u"Variants");
    for (qsizetype i = 0; i < count; ++i) {
        const OrderItem& item = question.Items[i];
        TsdElement* variant = NodeNewUnicode(variants, u"VariantText");
        AddPlainText(variant, item.Text);
        // The place is written as integer text, and an item without one is written as -1.
        AttributeAddUnicode(variant, u"CorrectAnswer", IntText(item.Place.value_or(kNoPlace)));
    }
}

void WriteFields(TXmlNode* task, const Question& question, QStringView type, qsizetype count)
{
    // type is the one TaskTypeOf chose, so a numeric task gets InputNum and a text task gets
    // InputText.
    TsdElement* inputs = NodeNewUnicode(task, type == kEnterNum ? u"InputNum" : u"InputText");
    for (qsizetype i = 0; i < count; ++i) {
        const InputField& field = question.Fields[i];
        TsdElement* value = NodeNewUnicode(inputs, u"Value");
        // Only the first accepted answer fits in a Value; ReportAcceptedLeftOut names the rest.
        value->SetValueUnicode(FirstAccepted(field));
        if (field.Caption)
            AttributeAddUnicode(value, u"Caption", WithCrLf(*field.Caption));
    }
}

const char* const kOtherAcceptedLeftOut =
    QT_TRANSLATE_NOOP("TestDocumentWriter", "other accepted answers left out: %1");

// A field of a test document holds one expected answer: the others that the
// question's fields accept are named, for each field written.
void ReportAcceptedLeftOut(const Question& question, QList<Finding>& findings)
{
    // This uses the same cut as WriteTaskElement, so only written fields are reported; fields past
    // the limit fall under AnswersLeftOutFinding instead.
    const qsizetype count = std::min(question.Fields.size(), kWrittenAnswerLimit);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringList& accepted = question.Fields[i].Accepted;
        // A field with zero or one accepted answer loses nothing.
        if (accepted.size() < 2)
            continue;
        QStringList others;
        // The loop starts at 1 because index 0 is the answer that was written; accepted {"4",
        // "four", "IV"} gives one warning that names the excerpts "four, IV".
        for (qsizetype k = 1; k < accepted.size(); ++k)
            others.append(Excerpt(accepted[k]));
        findings.append(FormatFinding(question.Line, Severity::Warning, "TestDocumentWriter",
                                      kOtherAcceptedLeftOut, {others.join(QStringLiteral(", "))}));
    }
}

// A picture the question carries as bytes, named by a new GUID and its name's extension.
void EmbedPictureBytes(TXmlNode* task, const Picture& picture)
{
    TsdElement* image = NodeNewUnicode(task, u"QuestionImage");
    // The picture's bytes are stored base64-encoded as the element's value.
    image->SetValue(picture.Bytes.toBase64());
    // Each call makes a fresh GUID, so two pictures with the same name still get different
    // FileNames.
    AttributeAddUnicode(image, u"FileName", NewGuidText() + PathExtension(picture.Name));
}

}  // namespace

QStringView TaskTypeOf(const Question& question)
{
    // Right choices are counted over all choices, not just the written ones: 3 right among 12
    // choices gives multiple choice even when only one of them is among the first ten, and zero or
    // one right gives single.
    switch (question.Answers()) {
    case AnswerKind::Choice:
        return std::count_if(question.Choices.begin(), question.Choices.end(),
                             [](const Choice& c) { return c.Right; }) > 1
                   ? kChoiceMultiple
                   : kChoiceSingle;
    case AnswerKind::Order:
        return kOrder;
    case AnswerKind::Input:
        // Numeric only when every field's first accepted answer parses as an int32; an empty
        // Fields list also gives numeric, since all_of over nothing is true.
        return std::all_of(question.Fields.begin(), question.Fields.end(),
                           [](const InputField& field) {
                               std::int32_t value = 0;
                               return ParseInt(FirstAccepted(field), value);
                           })
                   ? kEnterNum
                   : kEnterText;
    }
    // Reached only when Answers() returns a value outside the three handled cases.
    return kChoiceSingle;
}

void WriteTaskElement(TXmlNode* task, const Question& question)
{
    const QStringView type = TaskTypeOf(question);
    AttributeAddUnicode(task, u"Type", type.toString());
    AddPlainText(NodeNewUnicode(task, u"QuestionText"), question.Text);
    // A path takes precedence over bytes; with neither, no picture element is written.
    if (!question.Image.Path.isEmpty())
        EmbedQuestionImage(task, question.Image.Path);
    else if (!question.Image.Bytes.isEmpty())
        EmbedPictureBytes(task, question.Image);
    // At most kWrittenAnswerLimit answers are written, and the type above was still chosen from
    // all of them.
    const qsizetype count = std::min(question.AnswerCount(), kWrittenAnswerLimit);
    switch (question.Answers()) {
    case AnswerKind::Choice: WriteChoices(task, question, count); break;
    case AnswerKind::Order: WriteItems(task, question, count); break;
    case AnswerKind::Input: WriteFields(task, question, type, count); break;
    }
}

bool FillTaskElement(const Question& question, TXmlNode* task, QList<Finding>& findings)
{
    // The check comes before any writing, so a refused question leaves task as it was.
    if (question.Text.isEmpty() || question.AnswerCount() == 0)
        return false;
    WriteTaskElement(task, question);
    // The number of left-out answers comes from AnswerCount(), the same count that was cut above.
    if (question.AnswerCount() > kWrittenAnswerLimit)
        findings.append(AnswersLeftOutFinding(question.Line, kWrittenAnswerLimit));
    ReportAcceptedLeftOut(question, findings);
    return true;
}

}  // namespace quizmelt
