#pragma once

#include <QStringView>

#include <optional>

namespace quizmelt {

// The value of the attribute name, between its quotes, as it stands in the
// characters of a start tag that an XML reader has accepted: before references
// are replaced and before TABs and line breaks become spaces. Nothing when the
// tag has no such attribute.
std::optional<QStringView> RawAttributeValue(QStringView startTag, QStringView name);

}  // namespace quizmelt
