/*
 * Adds elements and attributes from UTF-16 text: names become UTF-8 through NameUtf8, and values
 * are converted and escaped in one call and passed to AttributeAddEscaped, so the node does not
 * escape them again.
 */
#include "XmlDocumentHelper.h"

#include "XmlText.h"

#include <QVarLengthArray>

namespace quizmelt {

namespace {

// Names are short and ASCII: they are converted on the stack, not on the heap.
class NameUtf8 {
public:
    explicit NameUtf8(QStringView name)
    {
        const bool ascii = std::all_of(name.begin(), name.end(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            heap_ = Utf16ToDocumentUtf8(name, false);
            view_ = heap_;
            return;
        }
        stack_.resize(name.size());
        for (qsizetype i = 0; i < name.size(); ++i)
            stack_[i] = char(name[i].unicode());
        // view_ points into this object's own buffers, so it is valid only while the object lives
        // where it was made; each temporary below lasts until its call returns.
        view_ = QByteArrayView(stack_.constData(), stack_.size());
    }
    QByteArrayView View() const { return view_; }

private:
    QVarLengthArray<char, 64> stack_;
    QByteArray heap_;
    QByteArrayView view_;
};

}  // namespace

TsdElement* NodeNewUnicode(TXmlNode* parent, QStringView name)
{
    return parent->NodeNew(NameUtf8(name).View());
}

void AttributeAddUnicode(TXmlNode* node, QStringView name, QStringView value)
{
    node->AttributeAddEscaped(NameUtf8(name).View(), Utf16ToEscapedDocumentUtf8(value, false));
}

void AttributeAddBool(TXmlNode* node, QStringView name, bool value)
{
    AttributeAddUnicode(node, name, value ? u"True" : u"False");
}

}  // namespace quizmelt
