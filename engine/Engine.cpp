#include "Engine.h"

#include "AikenImport.h"
#include "AikenWriter.h"
#include "Diagnostics.h"
#include "ExamoraDocumentReader.h"
#include "Files.h"
#include "GiftImport.h"
#include "GiftWriter.h"
#include "MoodleReader.h"
#include "MoodleWriter.h"
#include "OutputFile.h"
#include "PicturesFolder.h"
#include "SourceDecoding.h"
#include "SourceNormalizer.h"
#include "TaskTextMarks.h"
#include "TaskTextReader.h"
#include "TaskTextWriter.h"
#include "TestDocument.h"
#include "TextPrimitives.h"
#include "Translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace quizmelt {

namespace {

SourceFilter FilterOf(TextDecoding decoding)
{
    return decoding == TextDecoding::Utf8 ? SourceFilter::Utf8Text : SourceFilter::Qst;
}

// Whether a task text written to file lies in a folder that its pictures can
// lie beside: not a device, a FIFO or a socket (links followed), and not a
// name in /dev or /proc, which stands for a descriptor as /dev/stdout does.
bool IsFileInFolder(const QString& file)
{
    const QString absolute = QDir::cleanPath(AbsolutePathAsJoined(file));
    if (absolute.startsWith(u"/dev/") || absolute.startsWith(u"/proc/"))
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) != 0 || S_ISREG(info.st_mode);
}

// Where the pictures of questions written as task text go: NAME_pictures
// beside the file that names them, named relative to it; where that folder
// cannot be written (read-only media), or the task text goes to no file in a
// folder (-o /dev/stdout, a pipe), the same folder in the user's cache, named
// by full paths.
QList<PictureTarget> PictureTargetsBeside(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.completeBaseName() + QStringLiteral("_pictures");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    const QString cached = cache + u'/' + folder;
    if (!IsFileInFolder(file))
        return {{cached, cached + u'/'}};
    return {{info.absolutePath() + u'/' + folder, folder + u'/'}, {cached, cached + u'/'}};
}

// Counts the questions that pass on their way from a reader to a writer, and
// holds back a bank brought in empty: its file is not written. Before the
// writer finishes its file, check may still refuse it.
class CountingSink : public QuestionSink {
public:
    // dropped, when given, is emptied after each question: findings that no
    // one will read are not held for the whole bank.
    CountingSink(QuestionSink& next, bool holdBackEmpty, std::function<void()> check,
                 QList<Finding>* dropped)
        : next_(next), holdBackEmpty_(holdBackEmpty), check_(std::move(check)), dropped_(dropped)
    {
    }

    void Begin(const QString& title) override { next_.Begin(title); }
    void Add(Question question) override
    {
        ++count_;
        next_.Add(std::move(question));
        if (dropped_)
            dropped_->clear();
    }
    void End() override
    {
        if (count_ == 0 && holdBackEmpty_)
            return;
        check_();
        next_.End();
    }

    qsizetype Count() const { return count_; }

private:
    QuestionSink& next_;
    bool holdBackEmpty_;
    std::function<void()> check_;
    QList<Finding>* dropped_;
    qsizetype count_ = 0;
};

// Questions written as task text into a file, UTF-8 with a byte-order mark,
// a question at a time; the pictures they carry are saved beside it, never
// as the file read or the task text itself, and stay only when the task text
// is whole.
class TaskTextFile : public QuestionSink {
public:
    TaskTextFile(const QString& path, const QString& read, QList<Finding>& findings)
        : pictures_(PictureTargetsBeside(path), {read, path}),
          writer_(FolderOfFile(path), &pictures_, findings),
          output_(path)
    {
        Write("\xEF\xBB\xBF");
    }

    void Begin(const QString& title) override { writer_.Begin(title); }
    void Add(Question question) override
    {
        writer_.Add(std::move(question));
        if (++pending_ >= kQuestionsPerWrite)
            WriteText();
    }
    void End() override
    {
        writer_.End();
        WriteText();
        output_.Commit();
        pictures_.Keep();
    }

private:
    static constexpr int kQuestionsPerWrite = 256;

    void Write(QByteArrayView bytes)
    {
        if (output_.Device().write(bytes.data(), bytes.size()) != bytes.size())
            throw Failure(WriteFailedMessage(output_.Device()));
    }

    void WriteText()
    {
        Write(writer_.TakeText().toUtf8());
        pending_ = 0;
    }

    // Made first and gone last: pictures are removed only after the task text
    // that would have named them.
    PicturesFolder pictures_;
    TaskTextWriter writer_;
    OutputFile output_;
    int pending_ = 0;
};

// Task text's findings, without a file: what the writer would leave out.
class TaskTextCheck : public QuestionSink {
public:
    TaskTextCheck(const QString& folder, QList<Finding>& findings) : writer_(folder, nullptr, findings) {}

    void Begin(const QString& title) override { writer_.Begin(title); }
    void Add(Question question) override
    {
        writer_.Add(std::move(question));
        writer_.TakeText();
    }
    void End() override { writer_.End(); }

private:
    TaskTextWriter writer_;
};

std::unique_ptr<QuestionSink> WriterFor(const QuestionTarget& target, const QuestionSource& source,
                                        QList<Finding>& findings)
{
    switch (target.To) {
    case Format::Examora:
        return std::make_unique<TestDocumentWriter>(target.Path, findings);
    case Format::Tasks:
        if (target.Path.isEmpty())
            return std::make_unique<TaskTextCheck>(source.Folder, findings);
        return std::make_unique<TaskTextFile>(target.Path, source.Path, findings);
    case Format::Gift:
        return std::make_unique<GiftWriter>(target.Path, findings);
    case Format::Aiken:
        return std::make_unique<AikenWriter>(target.Path, findings);
    case Format::Moodle:
        return std::make_unique<MoodleWriter>(target.Path, findings);
    }
    throw Failure(QStringLiteral("Questions cannot be written as %1").arg(RowOf(target.To).Name));
}

// The questions the writer has written, for the writers that count them.
qsizetype WrittenBy(const QuestionSink& writer)
{
    if (const auto* document = dynamic_cast<const TestDocumentWriter*>(&writer))
        return document->TaskCount();
    if (const auto* gift = dynamic_cast<const GiftWriter*>(&writer))
        return gift->QuestionCount();
    if (const auto* aiken = dynamic_cast<const AikenWriter*>(&writer))
        return aiken->QuestionCount();
    if (const auto* moodle = dynamic_cast<const MoodleWriter*>(&writer))
        return moodle->QuestionCount();
    return 0;
}

QString TitleOf(const QuestionSource& source)
{
    if (!source.Title.isEmpty())
        return source.Title;
    return source.Path.isEmpty() ? kUntitledBank.toString() : PathFileName(source.Path);
}

NormalizedText TaskTextOf(const NormalizedTaskText& text)
{
    return {text.Text, text.LineOrigins};
}

void ReadTaskFile(const QuestionSource& source, QuestionSink& sink, QList<Finding>* findings)
{
    const QString fullPath = AbsolutePathAsJoined(source.Path);
    QByteArray bytes = ReadWholeFile(source.Path);
    // Where each line came from matters only to the findings. UTF-8 is decoded
    // and normalized in pieces: the decoded text is never held whole.
    std::optional<NormalizedText> inPieces =
        NormalizeSourceBytes(bytes, FilterOf(source.Decoding), findings != nullptr);
    NormalizedText normalized;
    if (inPieces) {
        bytes = QByteArray();
        normalized = std::move(*inPieces);
    } else {
        const QString text = DecodeSourceBytes(std::exchange(bytes, QByteArray()), FilterOf(source.Decoding), fullPath);
        if (IsBlankText(text))
            throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
        normalized = findings ? NormalizeSourceTextWithOrigins(text) : NormalizedText{NormalizeSourceText(text), {}};
    }
    // A blank text normalizes to nothing.
    if (normalized.Text.isEmpty())
        throw Failure(QStringLiteral("Nothing to convert: the text is blank"));
    const QString folder = source.Folder.isNull() ? PathFolder(fullPath) : source.Folder;
    ReadTaskText(normalized, folder, TitleOf(source), sink, findings);
}

// An XML file read by its format's reader as the reader reads it: in pieces.
using XmlFileReader = void (*)(QIODevice&, const QString&, QuestionSink&, QList<Finding>&);

void ReadXmlFile(const QuestionSource& source, XmlFileReader read, QuestionSink& sink, QList<Finding>& findings)
{
    // Opened as every file of the program is: a folder, a device or a FIFO is refused.
    const InputFile checked(source.Path);
    QFile file(source.Path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(CannotOpenFileMessage(source.Path, errno ? errno : EACCES));
    read(file, TitleOf(source), sink, findings);
}

void Read(const QuestionSource& source, QuestionSink& sink, QList<Finding>& findings, bool diagnose)
{
    if (source.Text) {
        ReadTaskText(TaskTextOf(*source.Text), source.Folder, TitleOf(source), sink,
                     diagnose ? &findings : nullptr);
        return;
    }
    switch (source.From) {
    case Format::Tasks:
        ReadTaskFile(source, sink, diagnose ? &findings : nullptr);
        return;
    case Format::Examora:
        ReadXmlFile(source, ReadExamoraDocument, sink, findings);
        return;
    case Format::Gift:
    case Format::Aiken: {
        // UTF-8 is read and decoded in pieces: the file's bytes are never held whole beside its text.
        std::optional<QString> inPieces = DecodeSourceFileInPieces(source.Path, FilterOf(source.Decoding));
        const QString text = inPieces ? std::move(*inPieces)
                                      : DecodeSourceBytes(ReadWholeFile(source.Path), FilterOf(source.Decoding),
                                                          AbsolutePathAsJoined(source.Path));
        if (source.From == Format::Gift)
            ReadGift(text, TitleOf(source), sink, findings);
        else
            ReadAiken(text, TitleOf(source), sink, findings);
        return;
    }
    case Format::Moodle:
        ReadXmlFile(source, ReadMoodleXml, sink, findings);
        return;
    }
    throw Failure(QStringLiteral("Questions cannot be read from %1").arg(RowOf(source.From).Name));
}

void RefuseToReplaceSource(const QuestionSource& source, const QuestionTarget& target)
{
    if (const QString refusal = RefusalToReplace(source.Path, target.Path, target.To); !refusal.isEmpty())
        throw Failure(refusal);
}

}  // namespace

NormalizedTaskText NormalizeTaskText(QStringView text)
{
    NormalizedText normalized = NormalizeSourceTextWithOrigins(text);
    return {std::move(normalized.Text), std::move(normalized.LineOrigins)};
}

Conversion Convert(const QuestionSource& source, const QuestionTarget& target, bool diagnose)
{
    Conversion conversion;
    const std::unique_ptr<QuestionSink> writer = WriterFor(target, source, conversion.Findings);
    const bool imported = !source.Text && source.From != Format::Tasks;
    // The source is read first: a file that cannot be read says so, whatever its target.
    CountingSink counted(*writer, imported, [&] { RefuseToReplaceSource(source, target); },
                         diagnose ? nullptr : &conversion.Findings);
    Read(source, counted, conversion.Findings, diagnose);
    conversion.Read = counted.Count();
    conversion.Written = WrittenBy(*writer);
    if (!imported) {
        // Task text's own findings name the first answer left out, at its line.
        conversion.Findings.removeIf(
            [](const Finding& finding) { return finding.Kind == FindingKind::AnswersLeftOut; });
    }
    SortByLine(conversion.Findings);
    if (!diagnose)
        conversion.Findings.clear();
    return conversion;
}

OpenedFile OpenFile(const QString& path, Format format, TextDecoding decoding)
{
    OpenedFile file;
    // A filter that names the other kind of XML file reads the file as its root element shows.
    format = XmlFormatOf(path, format);
    file.From = format;
    file.FullPath = AbsolutePathAsJoined(path);
    file.Folder = PathFolder(file.FullPath);
    if (format == Format::Tasks) {
        file.Text = DecodeSourceBytes(ReadWholeFile(path), FilterOf(decoding), file.FullPath);
        file.Title = PathFileName(file.FullPath);
        return file;
    }
    QuestionSource source;
    source.Path = path;
    source.From = format;
    source.Decoding = decoding;
    BankSink bank;
    Read(source, bank, file.Findings, false);
    // Pictures saved for a text that then fails are removed again.
    PicturesFolder pictures(PictureTargetsBeside(path), {path});
    file.Title = bank.Result().Title;
    file.Text = WriteTaskText(bank.Result().Questions, file.Findings, file.Folder, &pictures);
    pictures.Keep();
    return file;
}

void SaveTaskText(QStringView text, const QString& path, const QString& source)
{
    if (const QString refusal = RefusalToReplace(source, path, Format::Tasks); !refusal.isEmpty())
        throw Failure(refusal);
    OutputFile output(path);
    const QByteArray bytes = "\xEF\xBB\xBF" + WithCrLfLineBreaks(text.toString()).toUtf8();
    if (output.Device().write(bytes) != bytes.size())
        throw Failure(WriteFailedMessage(output.Device()));
    output.Commit();
}

QString RefusalToReplace(const QString& source, const QString& target, Format to)
{
    if (target.isEmpty() || !SameFile(source, target))
        return QString();
    if (to == Format::Examora)
        return TranslatedText("Failures",
                              QT_TRANSLATE_NOOP("Failures", "The test document would replace the task file"));
    return TranslatedText("Failures",
                          QT_TRANSLATE_NOOP("Failures", "The questions would replace the file they come from"));
}

QList<Finding> CheckTaskText(QStringView text, const QString& folder)
{
    return DiagnoseSourceText(text, folder);
}

TextMarks MarkTaskText(QStringView text, const QString& folder)
{
    return quizmelt::MarkTaskTextLines(text, folder);
}

bool IsBlankTaskText(QStringView text)
{
    return IsBlankText(text);
}

QStringView WithoutBlanksAtEnds(QStringView text)
{
    return TrimBlanksView(text);
}

QString FolderOfFile(const QString& path)
{
    return PathFolder(AbsolutePathAsJoined(path));
}

}  // namespace quizmelt
