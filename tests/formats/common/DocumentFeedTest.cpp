// Handing an XML document to the XML reader in pieces of any size: texts cut
// at a limit, start tags as they stand, and lines counted, wherever the
// pieces happen to end.

#include "TrickleDevice.h"

#include "DocumentFeed.h"
#include "Failure.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quizmelt {
namespace {

using test::TrickleDevice;

// A refusal as its kind and arguments.
QString RefusalText(FeedRefusal which, const QStringList& arguments)
{
    return QStringLiteral("refusal %1: %2").arg(int(which)).arg(arguments.join(u'|'));
}


// Longer than the bytes read before the encoding is decided, so that pieces
// of every size end inside what follows.
const QByteArray kLead = "<?xml version=\"1.0\"?>\n<!--" + QByteArray(5000, 'c') + "-->\n";

// Each token with the line on which it begins: a start tag as it stands, "/name"
// for an end tag, "'text'" for a text, "cut" for a cut one. A limit of 10
// characters is set inside every element p.
std::string Tokens(QIODevice& device, bool* cut = nullptr)
{
    DocumentFeed feed(device, RefusalText);
    std::string tokens;
    for (;;) {
        const QXmlStreamReader::TokenType token = feed.Next();
        const QXmlStreamReader& reader = feed.Reader();
        const std::string line = std::to_string(feed.TokenLine());
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::StartElement) {
            tokens += line + ':' + QStringView(feed.RawStartTag()).toString().toStdString() + ' ';
            if (reader.name() == u"p")
                feed.LimitText(10);
        } else if (token == QXmlStreamReader::EndElement) {
            tokens += line + ":/" + reader.name().toString().toStdString() + ' ';
            if (reader.name() == u"p")
                feed.UnlimitText();
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            // What a cut text holds depends on where the pieces ended.
            tokens += line + (feed.TextWasCut() ? std::string(":cut")
                                                : ":'" + reader.text().toString().toStdString() + '\'') + ' ';
        }
    }
    if (cut)
        *cut = feed.TextWasCut();
    return tokens;
}

struct FeedCase {
    const char* Name;
    QByteArray Body;
    std::string Expected;
    bool Cut;
};

const FeedCase kFeedCases[] = {
    {"a text just within the limit, and its end tag",
     "<a>\n<p x=\"1\">0123456789</p>\n<b\ty='\t'\n/></a>",
     "3:<a> 4:<p x=\"1\"> 4:'0123456789' 4:/p 5:<b\ty='\t'\n/> 6:/b 6:/a ", false},
    {"a text beyond the limit, passed over up to the next tag",
     "<a>\n<p>0123456789abcdefghij\nklmnopqrstuvwxyz\n" + QByteArray(300, 'z') + "</p>\n<b/></a>",
     "3:<a> 4:<p> 4:cut 6:/p 7:<b/> 7:/b 7:/a ", true},
    {"texts apart each within the limit",
     "<a><p>01234<!-- c -->56789</p><p>0123456789</p></a>",
     "3:<a> 3:<p> 3:'01234' 3:'56789' 3:/p 3:<p> 3:'0123456789' 3:/p 3:/a ", false},
    {"a long tag is no text",
     "<a><p><q long=\"" + QByteArray(100, 'v') + "\"/></p></a>",
     "3:<a> 3:<p> 3:<q long=\"" + std::string(100, 'v') + "\"/> 3:/q 3:/p 3:/a ", false},
};

// A text is cut when it is found to run on past the limit as more of the
// document is read: in pieces shorter than the limit, always.
TEST(DocumentFeed, CutsOnlyTextsBeyondTheLimitWhereverPiecesEnd)
{
    for (const FeedCase& c : kFeedCases) {
        SCOPED_TRACE(c.Name);
        for (const qint64 most : {1, 2, 3, 5, 8}) {
            SCOPED_TRACE(most);
            TrickleDevice device(kLead + c.Body, most);
            bool cut = false;
            EXPECT_EQ(Tokens(device, &cut), c.Expected);
            EXPECT_EQ(cut, c.Cut);
        }
    }
}

TEST(DocumentFeed, EndsInAMessageWhereTheDocumentEndsEarly)
{
    for (const qint64 most : {1, 7, 64 * 1024}) {
        SCOPED_TRACE(most);
        TrickleDevice device(kLead + "<a>\n<p>", most);
        try {
            Tokens(device);
            ADD_FAILURE() << "read";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(),
                      RefusalText(FeedRefusal::NotWellFormed, {QStringLiteral("4"), QStringLiteral("Premature end of document.")}));
        }
    }
}

}  // namespace
}  // namespace quizmelt
