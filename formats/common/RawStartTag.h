#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quizmelt {

// The value of the attribute name, between its quotes, as it stands in the
// characters of a start tag that an XML reader has accepted: before references
// are replaced and before TABs and line breaks become spaces. Nothing when the
// tag has no such attribute.
std::optional<QStringView> RawAttributeValue(QStringView startTag, QStringView name);

// The characters fed to an XML reader that may still belong to a start tag it
// has not yet returned, so that a start tag can be looked at as it stands in
// the document. A start tag holds no "<" but its first, so only what comes
// from the last "<" on that no token has yet ended after needs to be kept.
class StartTagWindow {
public:
    // Characters fed to the reader after all those appended before.
    void Append(QStringView text) { window_.append(text); }

    // Lets go of what no start tag still to come can hold. tokenEnd is the
    // reader's character offset after the last token it returned, which may
    // take in the first character of the next one.
    void LetGo(qint64 tokenEnd);

    // Whether a "<" has been fed since tokenEnd, as LetGo takes it: the token
    // still to come is then markup, not text.
    bool HoldsMarkupAfter(qint64 tokenEnd) const;

    // The start tag that ends at the reader's character offset end; empty when
    // it is no longer at hand.
    QStringView TagEndingAt(qint64 end) const;

private:
    QString window_;
    qint64 start_ = 0;  // the reader's character offset of window_[0]
};

}  // namespace quizmelt
