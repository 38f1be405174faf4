#include "FileDialog.h"

#include "FailureDisplay.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <array>

namespace quizmelt {

namespace {

enum Column { kNameColumn, kSizeColumn, kKindColumn, kDateColumn };

const QLocale& Russian()
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

// Qt names the kinds of files in English ("Folder"), whatever the translation.
class RussianKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override { return FileKindText(info); }
};

// Sizes and dates as Qt shows them follow the desktop's language, not the window's.
class RussianDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        if (role != Qt::DisplayRole || !source.isValid())
            return QIdentityProxyModel::data(index, role);
        if (index.column() == kSizeColumn)
            return files->isDir(source) ? QString() : FileSizeText(files->size(source));
        if (index.column() == kDateColumn)
            return Russian().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

    // The file system model sorts itself; the view asks the model it sees.
    void sort(int column, Qt::SortOrder order) override { sourceModel()->sort(column, order); }
};

// The folder last used, kept between runs of the program, as the file dialogs
// of Windows keep it, where teachers first used the program.
QSettings& Settings()
{
    static QSettings settings(QSettings::UserScope, QStringLiteral("quizmelt"), QStringLiteral("quizmelt"));
    return settings;
}

const QString kLastFolderKey = QStringLiteral("LastFolder");

}  // namespace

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
    // One provider for all dialogs, which outlives them: their models ask it
    // from a thread of their own.
    static RussianKinds kinds;
    setIconProvider(&kinds);
    auto* details = new RussianDetails(this);
    setProxyModel(details);
    // After the view has taken in the rows: those of another folder, or of another filter.
    fitColumns_ = new QTimer(this);
    fitColumns_->setSingleShot(true);
    fitColumns_->setInterval(0);
    connect(fitColumns_, &QTimer::timeout, this, &FileDialog::FitDetailColumns);
    const auto fitLater = [this] { fitColumns_->start(); };
    connect(details, &QAbstractItemModel::rowsInserted, this, fitLater);
    connect(details, &QAbstractItemModel::rowsRemoved, this, fitLater);
    connect(details, &QAbstractItemModel::layoutChanged, this, fitLater);
    connect(details, &QAbstractItemModel::modelReset, this, fitLater);
    if (auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::directoryLoaded, this, fitLater);
    connect(this, &QFileDialog::filterSelected, this, fitLater);
}

int FileDialog::ShownFilterIndex() const
{
    // With the filters' patterns hidden, Qt names the shown filter by its
    // shortened text, which two filters may share: its place tells it.
    const auto* filters = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    return filters ? filters->currentIndex() + 1 : 0;
}

void FileDialog::SetFilterSuffixes(const QStringList& suffixes)
{
    suffixes_ = suffixes;
    if (auto* filters = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        connect(filters, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0 && index < suffixes_.size())
                setDefaultSuffix(suffixes_[index]);
        });
    }
}

bool FileDialog::Execute()
{
    if (!proposedFolder_.isEmpty()) {
        setDirectory(proposedFolder_);
        if (!proposedName_.isEmpty())
            selectFile(proposedFolder_ + u'/' + proposedName_);
        else if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
    } else if (!fileName_.isEmpty()) {
        selectFile(fileName_);
    } else if (const QString folder = LastFolder(); !folder.isEmpty()) {
        setDirectory(folder);
    }
    // Save shows the test document's filter first whatever was chosen last;
    // Open shows the one accepted last.
    const int shownFilter = acceptMode() == AcceptSave ? 1 : filterIndex_;
    selectNameFilter(nameFilters().value(shownFilter - 1));
    if (!suffixes_.isEmpty())
        setDefaultSuffix(suffixes_.value(shownFilter - 1));
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return false;
    fileName_ = selectedFiles().constFirst();
    filterIndex_ = std::max(ShownFilterIndex(), 1);
    proposedFolder_.clear();
    proposedName_.clear();
    NoteFolderUsed(fileName_);
    return true;
}

void FileDialog::Accept(const QString& fileName, int filterIndex)
{
    fileName_ = fileName;
    filterIndex_ = filterIndex;
    NoteFolderUsed(fileName_);
}

void FileDialog::Propose(const QString& folder, const QString& name)
{
    proposedFolder_ = folder;
    proposedName_ = name;
}

QString FileDialog::LastFolder()
{
    const QString folder = Settings().value(kLastFolderKey).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void FileDialog::NoteFolderUsed(const QString& fileName)
{
    Settings().setValue(kLastFolderKey, QFileInfo(fileName).absolutePath());
}

void FileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (Refusal && !files.isEmpty()) {
        const QString refusal = Refusal(files.constFirst());
        if (!refusal.isEmpty()) {
            ShowFailure(refusal, this);
            return;
        }
    }
    QFileDialog::accept();
}

void FileDialog::done(int result)
{
    CloseCompletionLists();
    QFileDialog::done(result);
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    shownSize_ = size();
    FitSidebar();
    // Once the dialog is laid out in the size it is shown in.
    fitColumns_->start();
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

void FileDialog::FitSidebar()
{
    // Qt keeps the width of the list of places between runs, and a dialog
    // that was made but never shown keeps its width as none: every dialog
    // after it would show the places cut to a few letters.
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!splitter || splitter->count() != 2)
        return;
    const QWidget* places = splitter->widget(0);
    const QList<int> sizes = splitter->sizes();
    const int least = places->minimumSizeHint().width();
    if (sizes[0] > least)
        return;
    // The width a first run shows: that of the places' names.
    const int wanted = std::max(places->sizeHint().width(), least * 3 / 2);
    splitter->setSizes({wanted, std::max(sizes[0] + sizes[1] - wanted, 0)});
}

void FileDialog::FitDetailColumns()
{
    // Once the user has made the dialog larger or smaller, the widths are the user's.
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !isVisible() || size() != shownSize_)
        return;
    QHeaderView* header = view->header();
    int taken = 0;
    for (const int column : {kSizeColumn, kKindColumn, kDateColumn}) {
        view->resizeColumnToContents(column);
        taken += header->sectionSize(column);
    }
    header->resizeSection(kNameColumn, std::max(header->sectionSizeHint(kNameColumn),
                                                view->viewport()->width() - taken));
}

QString FileSizeText(qint64 bytes)
{
    static const std::array<QString, 4> units = {QStringLiteral("КБ"), QStringLiteral("МБ"),
                                                 QStringLiteral("ГБ"), QStringLiteral("ТБ")};
    // A no-break space keeps the number with its unit.
    if (bytes < 1024)
        return Russian().toString(bytes) + QStringLiteral("\u00A0байт");
    double size = double(bytes) / 1024;
    size_t unit = 0;
    while (size >= 1024 && unit + 1 < units.size()) {
        size /= 1024;
        ++unit;
    }
    return Russian().toString(size, 'f', size < 10 ? 1 : 0) + QChar(0x00A0) + units[unit];
}

QString FileKindText(const QFileInfo& info)
{
    if (info.isRoot())
        return QStringLiteral("Диск");
    if (info.isDir())
        return QStringLiteral("Папка");
    if (!info.exists())
        return QStringLiteral("Ссылка");  // a link to nothing
    // The system's list of file types names them in the default language, Russian in the window.
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(info);
    if (!kind.isDefault() && !kind.comment().isEmpty())
        return kind.comment();
    return info.suffix().isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл ") + info.suffix().toUpper();
}

}  // namespace quizmelt
