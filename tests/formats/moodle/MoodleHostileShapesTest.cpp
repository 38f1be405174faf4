// Reading a Moodle XML file stays linear in its size on any input, as reading
// a test document does: each hostile shape, doubled, takes at most about twice
// the time; what the shared document feed refuses is refused here too.

#include "MoodleReader.h"
#include "HostileShapes.h"

#include <QByteArray>

namespace quizmelt {
namespace {

using test::Numbered;

QByteArray InQuiz(const QByteArray& questions)
{
    return "<?xml version=\"1.0\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

QByteArray Question(const QByteArray& text, const QByteArray& answers = "<answer fraction=\"100\"><text>a</text></answer>",
                    const QByteArray& type = "shortanswer")
{
    return "<question type=\"" + type + "\"><questiontext format=\"html\"><text>" + text + "</text></questiontext>"
           + answers + "</question>\n";
}

QByteArray WrappedBase64(qsizetype characters)
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray base64 = (png + QByteArray(characters / 4 * 3 - png.size(), '\0')).toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        wrapped += "\n" + base64.mid(i, 76);
    return wrapped;
}

const test::HostileShape kShapes[] = {
    {"a start tag with many attributes", [](qsizetype n) { return InQuiz("<question" + Numbered(" a", n, "=\"v\"") + "/>"); },
     20000, "The Moodle XML file is not read: the tag on line 3 has more than 64 attributes"},
    {"many entity declarations",
     [](qsizetype n) {
         return "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n" + Numbered("<!ENTITY e", n, " \"x\">\n") + "]>\n<quiz/>\n";
     },
     20000, "The Moodle XML file declares entities (line 2)"},
    {"a long comment", [](qsizetype n) { return InQuiz("<!--" + QByteArray(n, 'c') + "-->" + Question("q")); },
     4000000, nullptr},
    {"a long question text in CDATA",
     [](qsizetype n) { return InQuiz(Question("<![CDATA[<p>" + QByteArray(n, 'q') + "</p>]]>")); }, 4000000, nullptr},
    {"many tags in a question text",
     [](qsizetype n) { return InQuiz(Question("<![CDATA[" + QByteArray("<b>q</b>").repeated(n / 8) + "]]>")); },
     4000000, nullptr},
    {"many pictures without an end", [](qsizetype n) { return InQuiz(Question("<![CDATA[" + QByteArray("<img ").repeated(n / 5) + "]]>")); },
     4000000, nullptr},
    {"many braces in a cloze",
     [](qsizetype n) {
         return InQuiz(Question("<![CDATA[" + QByteArray("{1:SA:=a} {1:SHORTANSWER {").repeated(n / 26) + "]]>", "",
                                "multianswer"));
     },
     4000000, nullptr},
    {"many full-credit answers",
     [](qsizetype n) { return InQuiz(Question("q", Numbered("<answer fraction=\"100\"><text>a", n, "</text></answer>"))); },
     100000, nullptr},
    {"many choices", [](qsizetype n) {
         return InQuiz(Question("q", Numbered("<answer fraction=\"50\"><text>a", n, "</text></answer>"), "multichoice"));
     },
     100000, nullptr},
    {"a long feedback",
     [](qsizetype n) { return InQuiz(Question("q", "<generalfeedback><text>" + QByteArray(n, 'f') + "</text></generalfeedback>")); },
     4000000, nullptr},
    {"a wrapped picture",
     [](qsizetype n) {
         return InQuiz(Question("<![CDATA[<img src=\"@@PLUGINFILE@@/p.png\">q]]></text><file name=\"p.png\" "
                                "encoding=\"base64\">" + WrappedBase64(n) + "</file><text>"));
     },
     4000000, nullptr},
    {"a large file that is no picture of the question",
     [](qsizetype n) { return InQuiz(Question("q</text><file name=\"x.png\">" + QByteArray(n, 'A') + "</file><text>")); },
     4000000, nullptr},
    {"deep nesting",
     [](qsizetype n) { return InQuiz(QByteArray("<question>").repeated(n) + QByteArray("</question>").repeated(n)); },
     100000, nullptr},
    {"many questions", [](qsizetype n) { return InQuiz(Question("q").repeated(n)); }, 10000, nullptr},
    {"many categories",
     [](qsizetype n) {
         return InQuiz(Numbered("<question type=\"category\"><category><text>$course$/top/", n, "</text></category></question>\n"));
     },
     10000, nullptr},
};

TEST(MoodleHostileShapes, DoublingAShapeAtMostDoublesTheTime)
{
    test::ExpectReadingLinear(
        kShapes,
        [](QIODevice& device, QuestionSink& sink, QList<Finding>& findings) {
            ReadMoodleXml(device, QString(), sink, findings);
        },
        3);
}

}  // namespace
}  // namespace quizmelt
