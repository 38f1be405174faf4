#pragma once

#include <QFileDialog>

namespace quizmelt {

// Qt's own file dialog that, like a dialog component, keeps the name and the
// filter last accepted and proposes them again the next time it is shown.
class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    FileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters,
               const QString& defaultSuffix);

    // Shows the dialog modally; true when the user accepted a name.
    bool Execute();

    // Takes a name as if the user had accepted it with the given filter: a
    // file given at start or dropped on the window.
    void Accept(const QString& fileName, int filterIndex);

    // The full path accepted last; empty when none was accepted yet.
    const QString& FileName() const { return fileName_; }
    // The 1-based index of the filter shown when the dialog was accepted last; 1 at first.
    int FilterIndex() const { return filterIndex_; }

    // Closes the name's completion list together with the dialog.
    void done(int result) override;

private:
    void CloseCompletionLists();

    QString fileName_;
    int filterIndex_ = 1;
};

}  // namespace quizmelt
