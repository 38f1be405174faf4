#pragma once

#include "Diagnostics.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quizmelt {

// An importer's finding at line: the translation of source in context, with
// at most two arguments filled in.
Finding ImportFinding(qsizetype line, Severity level, const char* context, const char* source,
                       const QStringList& arguments = {});

// At most the first 40 characters of a text quoted in a message, line breaks
// shown as spaces and "…" where it was cut.
QString Excerpt(QStringView text);

}  // namespace quizmelt
