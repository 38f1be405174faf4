// Every golden task text written as Moodle XML, GIFT or Aiken by the
// converter's engine and read back gives the same test document, where
// writing it reported nothing lost (pictures and all, order items in their
// right order from Moodle XML); the documents compared with the clock pinned
// and picture names' GUIDs masked.

#include "TestSupport.h"

#include "Engine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quizmelt {
namespace {

using test::FirstDifference;

QString GoldenFolder()
{
    return test::DataPath(QStringLiteral("golden"));
}

QByteArray WithoutGuids(const QByteArray& document)
{
    static const QRegularExpression guid(
        QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"));
    return QString::fromUtf8(document).replace(guid, QStringLiteral("GUID")).toUtf8();
}

// The variants of each order task in the order of their places, as a format
// that holds the items in their right order gives them back.
QByteArray ItemsInTheirOrder(const QByteArray& document)
{
    static const QRegularExpression order(QStringLiteral(
        "(<Task Type=\"TYPE_TASK_CHOICE_ORDER\">.*?<Variants>\r\n)(.*?)(\t*</Variants>)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression variant(QStringLiteral(
        "\t*<VariantText CorrectAnswer=\"([0-9]+)\">.*?</VariantText>\r\n"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(document);
    QString out;
    qsizetype copied = 0;
    for (QRegularExpressionMatchIterator tasks = order.globalMatch(text); tasks.hasNext();) {
        const QRegularExpressionMatch task = tasks.next();
        QList<std::pair<int, QString>> variants;
        for (QRegularExpressionMatchIterator v = variant.globalMatch(task.captured(2)); v.hasNext();) {
            const QRegularExpressionMatch m = v.next();
            variants.append({m.captured(1).toInt(), m.captured(0)});
        }
        std::stable_sort(variants.begin(), variants.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out += QStringView(text).sliced(copied, task.capturedStart(2) - copied);
        for (const auto& v : variants)
            out += v.second;
        copied = task.capturedEnd(2);
    }
    out += QStringView(text).sliced(copied);
    return out.toUtf8();
}

// Findings of writing, not of the task text itself.
bool ReportsALoss(const QList<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.Kind == FindingKind::Format; });
}

struct Through {
    Format Form;
    const char* Extension;
    int LeastCompared;  // golden task texts that must come back whole
};

TEST(FormatRoundTrip, GoldenTaskTextsComeBackAsTheSameTestDocument)
{
    // Most golden task texts hold what some format cannot say: the Moodle
    // writer's tests compare them question by question.
    const Through formats[] = {{Format::Moodle, "xml", 2}, {Format::Gift, "gift", 1}, {Format::Aiken, "txt", 1}};
    const QStringList texts = QDir(GoldenFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(texts.size(), 12);
    for (const Through& through : formats) {
        SCOPED_TRACE(RowOf(through.Form).Name.toStdString());
        int compared = 0;
        for (const QString& name : texts) {
            SCOPED_TRACE(name.toStdString());
            const test::PinnedSeams seams;
            const test::InTemporaryFolder folder;
            QuestionSource text;
            text.Path = GoldenFolder() + u'/' + name;
            text.Folder = GoldenFolder();
            const QString bank = folder.Path(QStringLiteral("bank.") + QString::fromLatin1(through.Extension));
            const Conversion written = Convert(text, {bank, through.Form});
            if (written.Written == 0 || ReportsALoss(written.Findings))
                continue;
            QuestionSource back;
            back.Path = bank;
            back.From = through.Form;
            // The title the task text gave the test document, where the format cannot carry one.
            back.Title = through.Form == Format::Moodle ? QString() : name;
            const QString again = folder.Path(QStringLiteral("again.xml"));
            const Conversion read = Convert(back, {again, Format::Examora});
            EXPECT_EQ(read.Read, written.Written);
            const QByteArray golden = test::ReadFile(GoldenFolder() + u'/' + name.chopped(4) + QStringLiteral(".xml"));
            const QByteArray expected = WithoutGuids(through.Form == Format::Moodle ? ItemsInTheirOrder(golden) : golden);
            const QByteArray actual = WithoutGuids(test::ReadFile(again));
            EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
            ++compared;
        }
        EXPECT_GE(compared, through.LeastCompared);
    }
}

// A *.xml file is a test document or Moodle XML by its root element, found
// past a declaration, comments and a document type; any other file by its name.
TEST(FormatOfFile, TellsTheXmlFormatsApartByTheRootElement)
{
    const test::InTemporaryFolder folder;
    const struct {
        const char* Name;
        QByteArray Bytes;
        Format Expected;
    } cases[] = {
        {"bank.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- exported -->\n<quiz>\n", Format::Moodle},
        {"BANK.XML", "\xEF\xBB\xBF<quiz/>", Format::Moodle},
        {"test.xml", "<?xml version=\"1.0\"?>\r\n<Examora>\r\n\t<Version>", Format::Examora},
        {"doctype.xml", "<!DOCTYPE quiz>\n<quiz>", Format::Moodle},
        {"other.xml", "<html/>", Format::Examora},
        {"broken.xml", "<<<", Format::Examora},
        {"empty.xml", "", Format::Examora},
        {"bank.gift", "<quiz/>", Format::Gift},
        {"tasks.txt", "<quiz/>", Format::Tasks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.Path(QString::fromLatin1(c.Name));
        test::WriteFile(path, c.Bytes);
        EXPECT_EQ(FormatOfFile(path), c.Expected);
        EXPECT_EQ(XmlFormatOf(path, Format::Moodle), c.Expected == Format::Moodle || c.Expected == Format::Examora
                                                         ? (c.Bytes.contains("<Examora") ? Format::Examora : Format::Moodle)
                                                         : Format::Moodle);
    }
    EXPECT_EQ(FormatOfFile(folder.Path(QStringLiteral("missing.xml"))), Format::Examora);
    // A FIFO is not opened to be told apart: no writer would ever come.
    const QString fifo = folder.Path(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(FormatOfFile(fifo), Format::Examora);
}

}  // namespace
}  // namespace quizmelt
