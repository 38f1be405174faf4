#pragma once

#include "FeedRefusal.h"

#include <QString>
#include <QStringView>

namespace quizmelt {

// The longest start or end tag a test document may hold, in characters: its
// tags hold a type or a caption.
inline constexpr qsizetype kLongestTag = qsizetype(1) << 20;

// The most attributes a start tag of a test document may hold: its tags hold
// three at most.
inline constexpr int kMostAttributes = 64;

// No single text or piece of markup outside a picture may run on longer than
// this, in characters.
inline constexpr qsizetype kLongestToken = 128 * 1024 * 1024;

// CR LF, a lone CR and a lone LF each end one line, as the XML reader counts them.
qsizetype XmlLineBreaks(QStringView text);

// Hands a test document's characters on to Qt's XML reader so that the reader
// never waits in the middle of markup: text goes on as it comes, but a tag, a
// comment, a processing instruction, a CDATA section or the document type
// declaration only once it is whole. The reader reads markup that its
// characters cut off again from its start each time it is given more, so a
// comment of 16 MB given in pieces of a few kilobytes took it minutes.
// What would cost the reader time by the square of its size, even given
// whole, is refused before the reader sees it: a tag longer than kLongestTag
// or a start tag with more than kMostAttributes attributes, and a document
// type that declares entities or attribute lists (which no test document
// does). The characters handed on are exactly those taken, in their order.
class MarkupGate {
public:
    explicit MarkupGate(FeedRefusalText refusalText) : refusalText_(refusalText) {}

    // Takes the next characters of the document and gives those the reader
    // may have now. Throws Failure for what is refused, at the line on which
    // it begins, or for markup longer than kLongestToken.
    QString Take(QStringView text);

    // Notes the line breaks of text passed over, which is not taken.
    void PassOver(QStringView text) { CountLines(text); }

    // Whether markup is held back, waiting for its end.
    bool Holding() const { return markup_ != Markup::None; }

    // Markup held back at the end of the document, for the reader to say what
    // is wrong with it.
    QString Rest();

    // The 1-based line of the character at index of the characters to be
    // taken or passed over next.
    qsizetype LineIn(QStringView next, qsizetype index) const;

private:
    enum class Markup { None, Undecided, StartTag, EndTag, Comment, Instruction, CData, DocumentType };
    // Where the scan of a document type declaration stands.
    enum class Declaration { Head, Subset, MarkupDeclaration, Comment, Instruction, AfterSubset };

    // A view of characters and the line on which its first stands.
    struct Lined {
        QStringView Text;
        qsizetype Line = 1;
        bool AfterCr = false;  // the character before it was a CR, so a first LF ends no line
        qsizetype LineAt(qsizetype index) const;
    };

    void CountLines(QStringView text);
    qsizetype Scan(const Lined& view, qsizetype start, qsizetype& at);
    qsizetype Decide(const Lined& view, qsizetype start, qsizetype& at);
    qsizetype ScanStartTag(const Lined& view, qsizetype start, qsizetype& at);
    qsizetype ScanDocumentType(const Lined& view, qsizetype start, qsizetype& at);
    qsizetype FindEnd(const Lined& view, qsizetype start, qsizetype& at, QStringView end, qsizetype from);
    void CheckLength(const Lined& view, qsizetype start, qsizetype end, qsizetype longest) const;

    FeedRefusalText refusalText_;
    Markup markup_ = Markup::None;
    QString held_;             // the markup held back, from its "<"
    qsizetype heldLine_ = 1;   // the line of its "<"
    qsizetype scanned_ = 0;    // how far into held_ the scan has gone
    char16_t quote_ = 0;       // the quote of the attribute value or literal the scan is in
    int attributes_ = 0;
    Declaration declaration_ = Declaration::Head;
    qsizetype lines_ = 1;      // the line after all characters taken or passed over
    bool afterCr_ = false;
};

}  // namespace quizmelt
