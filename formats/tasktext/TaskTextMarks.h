#pragma once

#include "Diagnostics.h"
#include "TextMarks.h"
#include "TaskBlockParser.h"

#include <QList>
#include <QString>
#include <QStringView>


namespace quizmelt {

// What converting text would make of its lines: the answer signs, the image
// lines and the findings of DiagnoseSourceText, by the lines of text as given.
// Image names are looked up as the conversion looks them up, in folder.
TextMarks MarkTaskTextLines(QStringView text, const QString& folder);

}  // namespace quizmelt
