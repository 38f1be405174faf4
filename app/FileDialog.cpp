#include "FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace quizmelt {

FileDialog::FileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters,
                       const QString& defaultSuffix)
    : QFileDialog(parent)
{
    // The same dialog on every platform, one that tests can drive.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails, mode == AcceptSave);
    setOption(QFileDialog::DontConfirmOverwrite, mode == AcceptOpen);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filters);
    setDefaultSuffix(defaultSuffix);
}

bool FileDialog::Execute()
{
    if (!fileName_.isEmpty())
        selectFile(fileName_);
    selectNameFilter(nameFilters().value(filterIndex_ - 1));
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return false;
    fileName_ = selectedFiles().constFirst();
    filterIndex_ = static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
    if (filterIndex_ < 1)
        filterIndex_ = 1;
    return true;
}

void FileDialog::Accept(const QString& fileName, int filterIndex)
{
    fileName_ = fileName;
    filterIndex_ = filterIndex;
}

void FileDialog::done(int result)
{
    CloseCompletionLists();
    QFileDialog::done(result);
}

void FileDialog::CloseCompletionLists()
{
    // Enter typed while the name's completion list is up reaches the name field
    // through the list, and the dialog closes from there. The list, a window of
    // its own, then stays open only because the name field still counts as
    // having the focus, and it would take the next click anywhere on the screen.
    for (QCompleter* completer : findChildren<QCompleter*>()) {
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    }
}

}  // namespace quizmelt
