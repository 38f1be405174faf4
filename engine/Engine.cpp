#include "Engine.h"

#include "Files.h"
#include "TextPrimitives.h"

namespace quizmelt {

TaskFile ReadTaskFile(const QString& path, SourceFilter filter)
{
    TaskFile file;
    file.FullPath = AbsolutePathAsJoined(path);
    file.Folder = PathFolder(file.FullPath);
    file.Text = DecodeSourceBytes(ReadWholeFile(path), filter, file.FullPath);
    return file;
}

QList<Finding> CheckTaskText(const QString& text, const ConversionTarget& target)
{
    QList<Finding> findings;
    MakeTestDocument(NormalizeSourceTextWithOrigins(text), target, &findings);
    return findings;
}

}  // namespace quizmelt
