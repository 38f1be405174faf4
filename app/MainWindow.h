#pragma once

#include "Engine.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quizmelt {

class EditorMarks;
class FileDialog;
class LinkLabel;

// The main window: the conversion page with the task text editor and the Open
// and Save commands, the sample page and the description page.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    FileDialog* OpenDialog1;      // asks for the task file; keeps the path and filter accepted last
    QTabWidget* PageControl1;     // the three pages
    QWidget* TabSheet1;           // "Преобразование": the conversion page
    QWidget* TabSheet2;           // "Образец": the sample page, holding Memo3
    QGroupBox* GroupBox1;         // "Исходный текст:", the frame around Memo1
    QPlainTextEdit* Memo1;        // the task text that Open fills and Save converts
    QWidget* Panel1;              // the strip at the foot of the conversion page
    QPushButton* BitBtn1;         // "Открыть": Open
    QPushButton* BitBtn2;         // "Сохранить в XML": Save
    QWidget* TabSheet3;           // "Описание": the description page, holding Memo2
    QPlainTextEdit* Memo2;        // the description of the task text format, read-only
    QPlainTextEdit* Memo3;        // the sample of the task text format, read-only
    FileDialog* SaveDialog1;      // asks where the test document goes
    QLabel* Label1;               // "Открыт файл: PATH", the task file loaded last
    LinkLabel* JvLinkLabel2;      // the maker's web address
    QLabel* Label2;               // the note on the imported format, beside the tabs
    // Folder of the task file opened last; image names are looked up there.
    QString Dir;
    // Where the test document was saved last.
    QString FileName;
    // Full path of the task file whose text was loaded last; empty before the
    // first successful Open. Save never writes over it.
    QString SourceFileName;
    // The title of the test group of every Save until the next Open: the one
    // the file loaded last names (a test document's Title), else its name.
    QString SourceTitle;

    // Opens the web address; the link event's one way out of the program.
    std::function<void(const QUrl&)> OpenAddress;

    // The marks that show in Memo1 how the conversion reads its text.
    EditorMarks* Memo1Marks = nullptr;

    // Open: reads a task file into the editor.
    void BitBtn1Click();
    // Save: asks for the test document's path and converts the editor's text.
    void BitBtn2Click();
    // Opens the maker's web address; the link's number, text and parameter are not needed.
    void JvLinkLabel2LinkClick(int LinkNumber, const QString& LinkText, const QString& LinkParam);

    // Opens a task file as Open does with the first filter, without asking for
    // it: the file named at start, or one dropped on the window.
    void OpenGivenFile(const QString& path);

    // Converts the editor's text into the test document FileName (or the
    // questions in another format), showing the normalized text in the editor
    // first; gives how many tasks were written and what the conversion found,
    // at the editor's lines. Throws Failure.
    Conversion ConvertSourceText(Format to = Format::Examora);

    // True when the editor's text differs from the one last loaded or saved:
    // closing the window would lose it.
    bool TextIsUnsaved() const;

protected:
    // Asks before typed work is lost; closes only when the user says so.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildConversionPage();
    void BuildPanel();
    void BuildImportNote();
    void ConnectCommands();
    void PlaceInDesktopCentre();
    void OpenSourceFile();
    void LoadSourceFile();
    void AcceptFileDrops();
    void SaveTestDocument();
    void ProposeTestDocumentName(const QString& taskFile);
    QString RefusalOfTarget(const QString& target, Format format) const;
    void NoteTextSaved();

    // A digest of the text last loaded or saved, so that a large text is not kept twice.
    QByteArray savedText_;
};

}  // namespace quizmelt
