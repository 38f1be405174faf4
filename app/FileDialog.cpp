#include "FileDialog.h"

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

}  // namespace quizmelt
