#include "Engine.h"

#include "AikenImport.h"
#include "ExamoraDocumentReader.h"
#include "Files.h"
#include "GiftImport.h"
#include "PicturesFolder.h"
#include "TaskTextWriter.h"

#include <QFile>

#include <algorithm>

#include <cerrno>

namespace quizmelt {

namespace {

ImportedTasks ReadTestDocument(const QString& path)
{
    // Opened as every file of the program is: a folder, a device or a FIFO is refused.
    const InputFile checked(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(CannotOpenFileMessage(path, errno ? errno : EACCES));
    return ReadExamoraDocument(file);
}

void SavePicturesIntoFirstTaker(ImportedTasks& imported, const QList<PictureTarget>& targets)
{
    for (qsizetype i = 0; i < targets.size(); ++i) {
        try {
            SavePictures(imported, targets[i].Folder, targets[i].NamePrefix);
            return;
        } catch (const Failure&) {
            if (i + 1 == targets.size())
                throw;
        }
    }
}

}  // namespace

TaskFormat FormatOfFileName(const QString& path)
{
    if (path.endsWith(QStringLiteral(".gift"), Qt::CaseInsensitive))
        return TaskFormat::Gift;
    if (path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        return TaskFormat::Examora;
    return TaskFormat::Tasks;
}

TaskFile ReadTaskFile(const QString& path, SourceFilter filter)
{
    TaskFile file;
    file.FullPath = AbsolutePathAsJoined(path);
    file.Folder = PathFolder(file.FullPath);
    file.Text = DecodeSourceBytes(ReadWholeFile(path), filter, file.FullPath);
    return file;
}

TaskFile ImportTaskFile(const QString& path, TaskFormat format, SourceFilter filter,
                        const QList<PictureTarget>& pictures)
{
    if (format == TaskFormat::Tasks)
        return ReadTaskFile(path, filter);
    TaskFile file;
    ImportedTasks imported;
    if (format == TaskFormat::Examora) {
        file.FullPath = AbsolutePathAsJoined(path);
        file.Folder = PathFolder(file.FullPath);
        imported = ReadTestDocument(path);
        SavePicturesIntoFirstTaker(imported, pictures);
    } else {
        file = ReadTaskFile(path, filter);
        imported = format == TaskFormat::Gift ? ImportGift(file.Text) : ImportAiken(file.Text);
    }
    TaskText text = WriteTaskText(imported, file.Folder);
    file.Text = std::move(text.Text);
    file.LineOrigins = std::move(text.LineOrigins);
    file.Findings = std::move(imported.Findings);
    return file;
}

void MoveToImportedLines(QList<Finding>& findings, const QList<qsizetype>& lineOrigins)
{
    for (Finding& finding : findings) {
        const qsizetype index = finding.Line - 1;
        if (index >= 0 && index < lineOrigins.size())
            finding.Line = lineOrigins[index];
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
}

SavedTestDocument WriteTestDocument(const NormalizedText& normalized, const ConversionTarget& target)
{
    SavedTestDocument saved;
    // Without the origins of its lines, the findings are at the normalized text's own lines.
    BuildTestDocument(NormalizedText{normalized.Text, {}}, target, &saved.Findings);
    // A block yields no task exactly when its findings hold an error, the one that says why.
    const qsizetype skipped = std::count_if(saved.Findings.cbegin(), saved.Findings.cend(),
                                            [](const Finding& f) { return f.Level == Severity::Error; });
    saved.TasksWritten = SplitTaskBlocks(TrimBlanksView(normalized.Text)).size() - skipped;
    return saved;
}

QList<Finding> CheckTaskText(const QString& text, const ConversionTarget& target)
{
    QList<Finding> findings;
    MakeTestDocument(NormalizeSourceTextWithOrigins(text), target, &findings);
    return findings;
}

}  // namespace quizmelt
