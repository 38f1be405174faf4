#include "MainWindow.h"

#include "EditorMarks.h"
#include "EditorText.h"
#include "Engine.h"
#include "FailureDisplay.h"
#include "FileDialog.h"
#include "FormLook.h"
#include "Files.h"
#include "FormTexts.h"
#include "LinkLabel.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace quizmelt {

namespace {

constexpr QSize kClientSize(618, 373);
constexpr QRect kImportNoteRect(250, 5, 174, 13);
constexpr int kImportNoteTabGap = 8;
constexpr int kPanelHeight = 39;
constexpr QSize kButtonSize(128, 32);
constexpr QPoint kOpenButtonPos(6, 2);
constexpr QPoint kSaveButtonPos(138, 2);
constexpr QSize kLinkSize(147, 13);
// The link's distance from the panel's right and bottom edges.
constexpr int kLinkRightGap = 5;
constexpr int kLinkBottomGap = 4;

QPlainTextEdit* NewReadOnlyMemo(QWidget* page, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(page);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setPlainText(lines.join(u'\n'));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    return memo;
}

QPushButton* NewButton(QWidget* panel, const QString& caption, const QIcon& picture)
{
    auto* button = new QPushButton(picture, caption, panel);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(kButtonSize);
    return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      OpenDialog1(new FileDialog(this, QFileDialog::AcceptOpen, OpenFilterTexts(), QStringLiteral("txt"))),
      PageControl1(new QTabWidget(this)),
      TabSheet1(new QWidget),
      TabSheet2(new QWidget),
      GroupBox1(new QGroupBox(kSourceTextCaption, TabSheet1)),
      Memo1(new QPlainTextEdit(GroupBox1)),
      Panel1(new QWidget(TabSheet1)),
      BitBtn1(NewButton(Panel1, kOpenCaption, OpenPicture())),
      BitBtn2(NewButton(Panel1, kSaveCaption, SavePicture())),
      TabSheet3(new QWidget),
      Memo2(NewReadOnlyMemo(TabSheet3, DescriptionLines())),
      Memo3(NewReadOnlyMemo(TabSheet2, SampleLines())),
      SaveDialog1(new FileDialog(this, QFileDialog::AcceptSave, SaveFilterTexts(), QStringLiteral("xml"))),
      Label1(new QLabel(kOpenedFileCaption, TabSheet1)),
      JvLinkLabel2(new LinkLabel(MakerAddress(), Panel1)),
      Label2(new QLabel(kImportNote, this)),
      OpenAddress([](const QUrl& address) { QDesktopServices::openUrl(address); })
{
    setWindowTitle(kFormCaption);
    setWindowIcon(ProgramIcon());
    setFont(FormFont());
    BuildPages();
    BuildImportNote();
    ConnectCommands();
    AcceptFileDrops();
    SaveDialog1->Refusal = [this](const QString& target) { return RefusalOfTarget(target); };
    SaveDialog1->SetFilterSuffixes(SaveFilterSuffixes());
    resize(kClientSize);
    PlaceInDesktopCentre();
}

void TForm1::BuildPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    PageControl1->addTab(TabSheet1, kConversionTabCaption);
    PageControl1->addTab(TabSheet2, kSampleTabCaption);
    PageControl1->addTab(TabSheet3, kDescriptionTabCaption);
    PageControl1->setCurrentWidget(TabSheet1);
    BuildConversionPage();
}

void TForm1::BuildConversionPage()
{
    // A long path is cut at the label's right edge instead of widening the window.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Label1->setContentsMargins(4, 2, 4, 2);

    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1Marks = new EditorMarks(Memo1, [this] { return Dir; });
    auto* boxLayout = new QVBoxLayout(GroupBox1);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    boxLayout->addWidget(Memo1);

    auto* boxMargins = new QVBoxLayout;
    boxMargins->setContentsMargins(2, 2, 2, 2);
    boxMargins->addWidget(GroupBox1);

    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label1);
    layout->addLayout(boxMargins, 1);
    layout->addWidget(Panel1);
    BuildPanel();
    QWidget::setTabOrder(Memo1, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);
}

void TForm1::BuildPanel()
{
    // The buttons keep to the lower left, the link to the lower right.
    Panel1->setFixedHeight(kPanelHeight);
    JvLinkLabel2->setFixedSize(kLinkSize);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(kOpenButtonPos.x(), kOpenButtonPos.y(), kLinkRightGap, kLinkBottomGap);
    layout->setSpacing(kSaveButtonPos.x() - kOpenButtonPos.x() - kButtonSize.width());
    layout->addWidget(BitBtn1, 0, Qt::AlignTop);
    layout->addWidget(BitBtn2, 0, Qt::AlignTop);
    layout->addStretch(1);
    layout->addWidget(JvLinkLabel2, 0, Qt::AlignBottom);
}

void TForm1::BuildImportNote()
{
    // It lies in the row of tab captions, above the page control, on every page.
    // Tabs wider than the designed ones, in another font, push it right of them
    // with a gap; a wider text widens it.
    Label2->setTextFormat(Qt::PlainText);
    const int tabsEnd = PageControl1->tabBar()->sizeHint().width();
    const int left = tabsEnd <= kImportNoteRect.x() ? kImportNoteRect.x() : tabsEnd + kImportNoteTabGap;
    const QSize textSize = Label2->sizeHint();
    Label2->setGeometry(left, kImportNoteRect.y(),
                        std::max(kImportNoteRect.width(), textSize.width()),
                        std::max(kImportNoteRect.height(), textSize.height()));
    Label2->raise();
}

void TForm1::ConnectCommands()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(JvLinkLabel2, &LinkLabel::LinkClick, this, &TForm1::JvLinkLabel2LinkClick);
    // The commands work on the editor: a shortcut pressed on another page shows
    // the conversion page first, so that the text opened or saved is in view.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated,
            this, [this] {
                PageControl1->setCurrentWidget(TabSheet1);
                BitBtn1Click();
            });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated,
            this, [this] {
                PageControl1->setCurrentWidget(TabSheet1);
                BitBtn2Click();
            });
}

void TForm1::PlaceInDesktopCentre()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->virtualGeometry().center());
    move(frame.topLeft());
}

void TForm1::BitBtn1Click()
{
    RunShowingFailures([this] { OpenSourceFile(); }, this);
}

void TForm1::BitBtn2Click()
{
    RunShowingFailures([this] { SaveTestDocument(); }, this);
}

void TForm1::JvLinkLabel2LinkClick(int, const QString&, const QString&)
{
    OpenAddress(JvLinkLabel2->Address());
}

void TForm1::OpenSourceFile()
{
    if (OpenDialog1->Execute())
        LoadSourceFile();
}

void TForm1::OpenGivenFile(const QString& path)
{
    OpenDialog1->Accept(QFileInfo(path).absoluteFilePath(), OpenFilterOfFile(path));
    RunShowingFailures([this] { LoadSourceFile(); }, this);
}

void TForm1::LoadSourceFile()
{
    const QString path = OpenDialog1->FileName();
    const OpenFilter filter = OpenFilterAt(OpenDialog1->FilterIndex());
    // The editor keeps its text until the new one is ready, so a failed Open loses nothing.
    const OpenedFile file = OpenFile(path, filter.Form, filter.Decoding);
    // A *.xml file opened with the other XML format's filter was read as its root element shows: the filter says so.
    if (file.From != filter.Form)
        OpenDialog1->Accept(path, OpenFilterOfFormat(file.From));
    SetEditorText(*Memo1, file.Text);
    Label1->setText(OpenedFileText(path));
    // The label cuts a long path at its edge; its tool tip shows it whole.
    Label1->setToolTip(ToolTipHtml(path));
    Dir = FolderOfFile(path);
    SourceFileName = path;
    SourceTitle = file.Title;
    NoteTextSaved();
    ProposeTestDocumentName(path);
    if (!file.Findings.isEmpty())
        ShowInformation(ImportReportText(QFileInfo(path).fileName(), file.Findings), this);
}

namespace {

// The one local file that a drop carries, or nothing: text and other drops
// are left to the editor.
QString DroppedFile(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return QString();
    return data->urls().constFirst().toLocalFile();
}

}  // namespace

void TForm1::AcceptFileDrops()
{
    setAcceptDrops(true);
    Memo1->viewport()->installEventFilter(this);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    OpenGivenFile(file);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (watched == Memo1->viewport() && (drag || event->type() == QEvent::Drop)) {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        if (!DroppedFile(dropEvent->mimeData()).isEmpty()) {
            dropEvent->acceptProposedAction();
            if (event->type() == QEvent::Drop)
                OpenGivenFile(DroppedFile(dropEvent->mimeData()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::SaveTestDocument()
{
    if (IsBlankTaskText(EditorSourceText(*Memo1)))
        return;
    if (!SaveDialog1->Execute())
        return;
    // The dialog refuses the task file already; the file may have become it
    // since (a link made meanwhile). Checked before the editor's text is
    // normalized: a refused Save changes nothing.
    if (const QString refusal = RefusalOfTarget(SaveDialog1->FileName()); !refusal.isEmpty())
        throw Failure(refusal);
    FileName = SaveDialog1->FileName();
    const Format format = FormatOfSaveFilter(SaveDialog1->FilterIndex());
    if (format == Format::Tasks) {
        // Task text is the editor's own: saved as it stands, nothing left out.
        SaveTaskText(EditorSourceText(*Memo1), FileName, SourceFileName);
        NoteTextSaved();
        return;
    }
    const Conversion saved = ConvertSourceText(format);
    // Another format holds the questions, not the text that makes them.
    if (format == Format::Examora)
        NoteTextSaved();
    // Skipped tasks and what the format cannot carry would otherwise vanish
    // without a word; a Save that wrote everything says nothing.
    QList<Finding> leftOut;
    std::copy_if(saved.Findings.cbegin(), saved.Findings.cend(), std::back_inserter(leftOut), IsLeftOutBySave);
    if (!leftOut.isEmpty())
        ShowInformation(SaveReportText(QFileInfo(FileName).fileName(), format, saved.Written, leftOut), this);
}

Conversion TForm1::ConvertSourceText(Format to)
{
    const NormalizedTaskText normalized = NormalizeTaskText(EditorSourceText(*Memo1));
    ShowNormalizedText(*Memo1, normalized);
    // The findings name the lines the editor shows now, those of the normalized text.
    const NormalizedTaskText shown{normalized.Text, {}};
    QuestionSource source;
    source.Path = SourceFileName;
    source.Title = SourceTitle;
    source.Text = &shown;
    source.Folder = Dir;
    return Convert(source, {FileName, to});
}

void TForm1::ProposeTestDocumentName(const QString& taskFile)
{
    // The next Save proposes the test document beside the task file, under its
    // name; a test document brought in is never saved over, so only its folder is.
    const QFileInfo info(taskFile);
    const QString name = info.completeBaseName() + QStringLiteral(".xml");
    SaveDialog1->Propose(info.absolutePath(), name == info.fileName() ? QString() : name);
}

QString TForm1::RefusalOfTarget(const QString& target) const
{
    return RefusalToReplace(SourceFileName, target);
}

namespace {

QByteArray DigestOf(const QString& text)
{
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(text.constData()),
                                                   text.size() * qsizetype(sizeof(QChar))),
                                    QCryptographicHash::Sha256);
}

}  // namespace

void TForm1::NoteTextSaved()
{
    savedText_ = DigestOf(EditorSourceText(*Memo1));
    Memo1->document()->setModified(false);
}

bool TForm1::TextIsUnsaved() const
{
    // A text typed and then undone or deleted again is no change.
    if (!Memo1->document()->isModified())
        return false;
    const QString text = EditorSourceText(*Memo1);
    return savedText_.isEmpty() ? !text.isEmpty() : DigestOf(text) != savedText_;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!TextIsUnsaved()) {
        event->accept();
        return;
    }
    QMessageBox question(QMessageBox::Question, kApplicationTitle, kUnsavedTextQuestion,
                         QMessageBox::Close | QMessageBox::Cancel, this);
    question.setTextFormat(Qt::PlainText);
    question.button(QMessageBox::Close)->setText(kCloseAnswer);
    question.button(QMessageBox::Cancel)->setText(kCancelAnswer);
    question.setDefaultButton(QMessageBox::Cancel);
    question.setEscapeButton(QMessageBox::Cancel);
    if (question.exec() == QMessageBox::Close)
        event->accept();
    else
        event->ignore();
}

}  // namespace quizmelt
