/*
 * Writes a parsed task into XML elements: the Type attribute, a QuestionText, an embedded image
 * when a path was found, then either input values or variants. Every text written passes through
 * WithLineBreaks, so markers from forced breaks become CR LF in the output.
 */
#include "TaskElementWriter.h"

#include "QuestionImage.h"
#include "SourceNormalizer.h"
#include "TextPrimitives.h"
#include "XmlDocumentHelper.h"

namespace quizmelt {

namespace {

// Forced line breaks become real ones in every text of the task.
QString WithLineBreaks(const QString& text)
{
    return ReplaceAllExact(text, kLineBreakMarker, u"\r\n");
}

void AddPlainText(TXmlNode* parent, const QString& text)
{
    NodeNewUnicode(parent, u"PlainText")->SetValueUnicode(WithLineBreaks(text));
}

void WriteVariants(TXmlNode* task, const TParsedTask& parsed, qsizetype count)
{
    TsdElement* variants = NodeNewUnicode(task, u"Variants");
    const bool order = parsed.Kind == TaskKind::Order;
    for (qsizetype i = 0; i < count; ++i) {
        const TParsedAnswer& answer = parsed.Answers[i];
        TsdElement* variant = NodeNewUnicode(variants, u"VariantText");
        AddPlainText(variant, answer.AnswerText);
        // An order variant always carries its place as text, -1 included; a choice variant carries
        // CorrectAnswer only when it is correct.
        if (order)
            AttributeAddUnicode(variant, u"CorrectAnswer", IntText(answer.Place));
        else if (answer.Correct)
            AttributeAddBool(variant, u"CorrectAnswer", true);
    }
}

void WriteInputValues(TXmlNode* task, const TParsedTask& parsed, qsizetype count)
{
    // The element name follows the type TaskTypeOf chose, so a numeric task writes InputNum.
    const bool numbers = parsed.TaskType == u"TYPE_TASK_ENTER_NUM";
    TsdElement* inputs = NodeNewUnicode(task, numbers ? u"InputNum" : u"InputText");
    for (qsizetype i = 0; i < count; ++i) {
        const TParsedAnswer& answer = parsed.Answers[i];
        TsdElement* value = NodeNewUnicode(inputs, u"Value");
        value->SetValueUnicode(WithLineBreaks(answer.ValueText));
        if (answer.HasCaption)
            AttributeAddUnicode(value, u"Caption", WithLineBreaks(answer.CaptionText));
    }
}

}  // namespace

void WriteTaskElement(TXmlNode* task, const TParsedTask& parsed)
{
    AttributeAddUnicode(task, u"Type", parsed.TaskType);
    AddPlainText(NodeNewUnicode(task, u"QuestionText"), parsed.Question);
    // The image is embedded before the answers, so it comes before them among the task's children,
    // and a read failure throws after the question is already written.
    if (!parsed.ImagePath.isEmpty())
        EmbedQuestionImage(task, parsed.ImagePath);
    // Caps the output at kWrittenAnswerLimit: twelve answers write ten.
    const qsizetype count = std::min(parsed.Answers.size(), kWrittenAnswerLimit);
    if (parsed.Kind == TaskKind::Input)
        WriteInputValues(task, parsed, count);
    else
        WriteVariants(task, parsed, count);
}

bool FillTaskElement(QStringView block, TXmlNode* task, const QString& folder)
{
    const std::optional<TParsedTask> parsed = ParseTaskBlock(block, folder);
    if (!parsed)
        return false;
    WriteTaskElement(task, *parsed);
    return true;
}

}  // namespace quizmelt
