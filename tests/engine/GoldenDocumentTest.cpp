// Whole conversions: each tests/data/golden/<case>.txt (UTF-8) converts to the
// bytes of <case>.xml, with the clock and the GUIDs pinned, the case's folder as
// the task file's folder and an empty folder as the current one.

#include "TestSupport.h"

#include "ConvertText.h"
#include "SourceDecoding.h"

#include <QDir>

#include <gtest/gtest.h>

namespace quizmelt {
namespace {

using test::FirstDifference;

using test::ConvertSourceText;

QString GoldenFolder()
{
    return test::DataPath(QStringLiteral("golden"));
}

// Names each case by its task text's file name less the four characters of ".txt", in name order,
// so "choice.txt" becomes the case "choice" and its expected bytes are read from "choice.xml".
std::vector<std::string> GoldenCases()
{
    std::vector<std::string> names;
    const QStringList files = QDir(GoldenFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files,
                                                             QDir::Name);
    for (const QString& file : files)
        names.push_back(file.chopped(4).toStdString());
    return names;
}

class GoldenDocument : public testing::TestWithParam<std::string> {};

TEST_P(GoldenDocument, ConvertsByteForByte)
{
    const QString name = QString::fromStdString(GetParam());
    const QString source = GoldenFolder() + u'/' + name + QStringLiteral(".txt");
    // Both stay alive to the end of the test, so the pinned clock and GUIDs and the temporary
    // folder hold for the conversion and for the reads after it.
    const test::PinnedSeams seams;
    const test::InTemporaryFolder folder;
    const QString output = folder.Path(QStringLiteral("out.xml"));

    const QString text =
        DecodeSourceBytes(test::ReadFile(source), SourceFilter::Utf8Text, source);
    ConvertSourceText(text, {output, GoldenFolder(), source});

    const QByteArray expected = test::ReadFile(GoldenFolder() + u'/' + name + QStringLiteral(".xml"));
    const QByteArray actual = test::ReadFile(output);
    // A mismatch is told through FirstDifference rather than by printing both whole documents.
    EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenDocument, testing::ValuesIn(GoldenCases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             // Test names take only letters, digits and underscores, so every
                             // other byte becomes "_": "order-2" runs as "order_2"; the cast keeps
                             // isalnum defined for bytes above 127.
                             std::string id = param.param;
                             for (char& c : id) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return id;
                         });

}  // namespace
}  // namespace quizmelt
