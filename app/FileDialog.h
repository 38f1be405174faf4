#pragma once

#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace quizmelt {

// Qt's own file dialog that, like a dialog component, keeps the name and the
// filter last accepted and proposes them again the next time it is shown. It
// speaks Russian in its details too (the kinds of files, their sizes and
// dates), and fits its detail columns to what they show.
class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    FileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters,
               const QString& defaultSuffix);

    // Shows the dialog modally; true when the user accepted a name. It
    // proposes the name given by Propose, or else the name accepted last, or
    // else the folder in which a file was last chosen in either dialog, in
    // this run of the program or in one before.
    bool Execute();

    // Takes a name as if the user had accepted it with the given filter: a
    // file given at start or dropped on the window.
    void Accept(const QString& fileName, int filterIndex);

    // Proposes the folder and, when not empty, the name in it the next time
    // the dialog is shown, until a name is accepted.
    void Propose(const QString& folder, const QString& name);

    // The extension each filter adds to a name typed without one; without
    // them, the one given at construction.
    void SetFilterSuffixes(const QStringList& suffixes);

    // Tells why the name about to be accepted may not be: the message shown
    // while the dialog stays open; empty when it may be accepted.
    std::function<QString(const QString& fileName)> Refusal;

    // The full path accepted last; empty when none was accepted yet.
    const QString& FileName() const { return fileName_; }
    // The 1-based index of the filter shown when the dialog was accepted last; 1 at first.
    int FilterIndex() const { return filterIndex_; }
    // The 1-based index of the filter the dialog shows now.
    int ShownFilterIndex() const;

    // The folder in which a file was last chosen in either dialog; empty when
    // none was, or when it is gone.
    static QString LastFolder();

    // Asks Refusal about the name first: a refused name is not accepted and
    // the dialog stays open, before it would ask whether to replace a file.
    void accept() override;
    // Closes the name's completion list together with the dialog.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CloseCompletionLists();
    void FitDetailColumns();
    void FitSidebar();
    static void NoteFolderUsed(const QString& fileName);

    QString fileName_;
    int filterIndex_ = 1;
    QStringList suffixes_;
    QString proposedFolder_;
    QString proposedName_;
    // The size the dialog was shown in: the columns are fitted while it keeps it.
    QSize shownSize_;
    // Fits the columns once the rows shown have changed: another folder or filter.
    QTimer* fitColumns_ = nullptr;
};

// The text of a file's size in the details of a file dialog, in Russian:
// "512 байт", "1,5 КБ", "15 МБ", with no-break spaces.
QString FileSizeText(qint64 bytes);

// The text of a file's kind in the details of a file dialog, in Russian:
// "Папка", the kind the system's list of file types names in Russian, or
// "Файл QST" for a kind it does not know.
QString FileKindText(const QFileInfo& info);

}  // namespace quizmelt
