/*
 * Holds back decoded text that ends partway through markup, so that Qt's XML reader is only ever
 * handed whole tags, comments, instructions, CDATA sections and document type declarations, and
 * checks each one as it is scanned: its length, a start tag's attributes, and any entity or
 * attribute-list declaration in a document type. Take is called for each piece. It hands on the
 * text up to the last whole markup and keeps the rest in held_, with the scan state in markup_,
 * quote_, declaration_ and scanned_, so the next call resumes where this one stopped. Rest gives
 * back whatever is still held at the end of the document, and lines_ and afterCr_ keep line
 * numbers for refusals across every call.
 */
#include "MarkupGate.h"

#include "Failure.h"

#include <algorithm>
#include <utility>

namespace quizmelt {

namespace {

// What Scan gives besides the end of whole markup: wait for more characters,
// or scan on now that the kind of markup is known.
constexpr qsizetype kWait = -1;
// Decide has set markup_ to a known kind, and Scan is to call itself once more to scan that kind.
constexpr qsizetype kDecided = -2;

// The longest opening Decide and the subset of a document type look at.
constexpr qsizetype kLongestOpening = 9;

// A character that may begin the name of an element: a start tag.
bool BeginsName(QChar c)
{
    const char16_t u = c.unicode();
    // Any unit from 0x80 up counts, so a non-ASCII name is left for the reader to judge.
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u == u':' || u >= 0x80;
}

// Never returns, so a caller needs no return after it.
[[noreturn]] void Refuse(FeedRefusalText refusalText, FeedRefusal which, const QStringList& arguments)
{
    throw Failure(refusalText(which, arguments));
}

}  // namespace

// A CR LF pair counts as one break, and a lone CR or LF as one each: "a\r\nb\rc\n" gives 2 LFs
// plus the CR before "c", so 3.
qsizetype XmlLineBreaks(QStringView text)
{
    // Pictures' text has none; looking for one is much quicker than counting.
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return 0;
    qsizetype breaks = text.count(u'\n');
    for (qsizetype i = text.indexOf(u'\r'); i >= 0; i = text.indexOf(u'\r', i + 1)) {
        // A CR at the very end counts as a break; an LF that opens the next piece is taken off
        // again by Lined::LineAt.
        if (i + 1 >= text.size() || text[i + 1] != u'\n')
            ++breaks;
    }
    return breaks;
}

// The line of Text[index], counting on from Line at Text's start.
qsizetype MarkupGate::Lined::LineAt(qsizetype index) const
{
    const bool joined = AfterCr && index > 0 && Text.front() == u'\n';
    return Line + XmlLineBreaks(Text.first(index)) - (joined ? 1 : 0);
}

void MarkupGate::CountLines(QStringView text)
{
    if (text.isEmpty())
        return;
    // lines_ moves past every character that has come, whether handed on or held.
    lines_ = Lined{text, lines_, afterCr_}.LineAt(text.size());
    afterCr_ = text.back() == u'\r';
}

// Gives a line inside a piece not yet passed to Take, as DocumentFeed::CheckDecoded needs before
// it takes the piece.
qsizetype MarkupGate::LineIn(QStringView next, qsizetype index) const
{
    return Lined{next, lines_, afterCr_}.LineAt(index);
}

QString MarkupGate::Take(QStringView text)
{
    Lined view;
    qsizetype at = 0;
    if (markup_ == Markup::None) {
        view = {text, lines_, afterCr_};
    } else {
        held_.append(text);
        // held_ always begins with "<", so no CR can come just before it.
        view = {held_, heldLine_, false};
        // Held markup is not scanned again from its "<"; scanning goes on where the last call
        // stopped.
        at = scanned_;
    }
    CountLines(text);
    qsizetype start = 0;  // where the markup being scanned begins
    qsizetype ready = 0;  // how many characters of the view may go on
    for (;;) {
        if (markup_ == Markup::None) {
            const qsizetype open = view.Text.indexOf(u'<', at);
            if (open < 0) {
                ready = view.Text.size();
                break;
            }
            markup_ = Markup::Undecided;
            start = ready = open;
            at = open + 1;
        }
        // Scan gives the end of whole markup, or a negative value to stop and hold from start on.
        const qsizetype end = Scan(view, start, at);
        if (end < 0)
            break;
        markup_ = Markup::None;
        at = ready = end;
    }
    QString out = view.Text.first(ready).toString();
    if (markup_ == Markup::None) {
        held_.clear();
        return out;
    }
    // Taken before held_ changes, since start is an index into the view.
    const qsizetype line = view.LineAt(start);
    // When the view is held_ itself, its first part is dropped in place; otherwise the tail of the
    // new text is copied.
    if (view.Text.constData() == held_.constData())
        held_.remove(0, start);
    else
        held_ = view.Text.sliced(start).toString();
    heldLine_ = line;
    // Kept relative to start, because held_ will begin there.
    scanned_ = at - start;
    return out;
}

QString MarkupGate::Rest()
{
    markup_ = Markup::None;
    return std::exchange(held_, QString());
}

qsizetype MarkupGate::Scan(const Lined& view, qsizetype start, qsizetype& at)
{
    switch (markup_) {
    case Markup::None:
        return start;
    case Markup::Undecided: {
        const qsizetype decided = Decide(view, start, at);
        // Recurses only once, since Decide never leaves markup_ Undecided when it returns
        // kDecided.
        return decided == kDecided ? Scan(view, start, at) : decided;
    }
    case Markup::StartTag:
        return ScanStartTag(view, start, at);
    case Markup::EndTag:
        // An end tag is held to the tag limit; every other kind of markup is held to the token
        // limit.
        return FindEnd(view, start, at, u">", kLongestTag);
    case Markup::Comment:
        return FindEnd(view, start, at, u"-->", kLongestToken);
    case Markup::Instruction:
        return FindEnd(view, start, at, u"?>", kLongestToken);
    case Markup::CData:
        return FindEnd(view, start, at, u"]]>", kLongestToken);
    case Markup::DocumentType:
        return ScanDocumentType(view, start, at);
    }
    return start;
}

// Markup that no test document holds ("<!ELEMENT" in content, "< ") goes on
// at once: the reader says what is wrong with it.
qsizetype MarkupGate::Decide(const Lined& view, qsizetype start, qsizetype& at)
{
    const QStringView rest = view.Text.sliced(start);
    // A lone "<" at the end of the text cannot be told apart yet.
    if (rest.size() < 2)
        return kWait;
    if (rest[1] == u'/' || rest[1] == u'?') {
        markup_ = rest[1] == u'/' ? Markup::EndTag : Markup::Instruction;
        at = start + 2;
        return kDecided;
    }
    if (rest[1] != u'!') {
        // "< " and the like: only the "<" goes on as markup, for the reader to refuse.
        if (!BeginsName(rest[1]))
            return start + 1;
        markup_ = Markup::StartTag;
        quote_ = 0;
        attributes_ = 0;
        at = start + 1;
        return kDecided;
    }
    const struct {
        QStringView Opening;
        Markup Kind;
    } openings[] = {
        {u"<!--", Markup::Comment},
        {u"<![CDATA[", Markup::CData},
        {u"<!DOCTYPE", Markup::DocumentType},
    };
    for (const auto& opening : openings) {
        if (rest.startsWith(opening.Opening)) {
            markup_ = opening.Kind;
            at = start + opening.Opening.size();
            quote_ = 0;
            declaration_ = Declaration::Head;
            return kDecided;
        }
        // The text is a prefix of an opening, such as "<!-" or "<![CD", so the wait is for more
        // characters.
        if (opening.Opening.startsWith(rest))
            return kWait;
    }
    // Any other "<!", such as "<!ELEMENT" in content, goes on as a single character.
    return start + 1;
}

void MarkupGate::CheckLength(const Lined& view, qsizetype start, qsizetype end, qsizetype longest) const
{
    if (end - start > longest)
        Refuse(refusalText_, FeedRefusal::TooLong, {QString::number(view.LineAt(start)), QString::number(longest)});
}

// The end of markup that ends in end, looked for from at on.
qsizetype MarkupGate::FindEnd(const Lined& view, qsizetype start, qsizetype& at, QStringView end,
                              qsizetype longest)
{
    const qsizetype found = view.Text.indexOf(end, at);
    if (found < 0) {
        // The end may begin in what has come and end in what comes next.
        at = std::max(at, view.Text.size() - (end.size() - 1));
        // Checked while waiting too, so held_ never grows far past longest.
        CheckLength(view, start, view.Text.size(), longest);
        return kWait;
    }
    CheckLength(view, start, found + end.size(), longest);
    return found + end.size();
}

qsizetype MarkupGate::ScanStartTag(const Lined& view, qsizetype start, qsizetype& at)
{
    const QStringView text = view.Text;
    while (at < text.size()) {
        if (quote_ != 0) {
            // A "<" cannot be in an attribute value: the reader says so.
            const qsizetype close = text.indexOf(QChar(quote_), at);
            // A "<" is looked for only between at and the closing quote, or to the end when there
            // is none.
            const qsizetype open = text.sliced(at, (close < 0 ? text.size() : close) - at).indexOf(u'<');
            // The tag goes on up to the "<", and the "<" begins the next markup.
            if (open >= 0)
                return at + open;
            if (close < 0) {
                at = text.size();
                break;
            }
            quote_ = 0;
            at = close + 1;
            continue;
        }
        const QChar c = text[at];
        if (c == u'>') {
            CheckLength(view, start, at + 1, kLongestTag);
            return at + 1;
        }
        if (c == u'<')
            return at;
        if (c == u'"' || c == u'\'')
            quote_ = c.unicode();
        else if (c == u'=' && ++attributes_ > kMostAttributes)
            Refuse(refusalText_, FeedRefusal::TooManyAttributes,
                   {QString::number(view.LineAt(start)), QString::number(kMostAttributes)});
        ++at;
    }
    CheckLength(view, start, text.size(), kLongestTag);
    return kWait;
}

// The declaration ends at its ">": after the internal subset in brackets,
// when it has one, in which comments, processing instructions and quoted
// literals may hold any "]" or ">".
qsizetype MarkupGate::ScanDocumentType(const Lined& view, qsizetype start, qsizetype& at)
{
    const QStringView text = view.Text;
    while (at < text.size()) {
        if (quote_ != 0) {
            const qsizetype close = text.indexOf(QChar(quote_), at);
            at = close < 0 ? text.size() : close + 1;
            if (close >= 0)
                quote_ = 0;
            continue;
        }
        if (declaration_ == Declaration::Comment || declaration_ == Declaration::Instruction) {
            const QStringView end = declaration_ == Declaration::Comment ? QStringView(u"-->") : QStringView(u"?>");
            const qsizetype found = text.indexOf(end, at);
            if (found < 0) {
                // As in FindEnd, the last characters are scanned again in case the end is split
                // between pieces.
                at = std::max(at, text.size() - (end.size() - 1));
                break;
            }
            declaration_ = Declaration::Subset;
            at = found + end.size();
            continue;
        }
        const QChar c = text[at];
        switch (declaration_) {
        case Declaration::Head:
        case Declaration::MarkupDeclaration:
            if (c == u'"' || c == u'\'')
                quote_ = c.unicode();
            else if (c == u'[' && declaration_ == Declaration::Head)
                declaration_ = Declaration::Subset;
            else if (c == u'>' && declaration_ == Declaration::MarkupDeclaration)
                declaration_ = Declaration::Subset;
            else if (c == u'>')
                return at + 1;
            break;
        case Declaration::Subset: {
            if (c == u']') {
                declaration_ = Declaration::AfterSubset;
                break;
            }
            if (c != u'<')
                break;
            const QStringView rest = text.sliced(at);
            // Fewer than 9 characters cannot yet be told apart from "<!ATTLIST", so at stays and
            // they are scanned again with more.
            if (rest.size() < kLongestOpening) {
                CheckLength(view, start, text.size(), kLongestToken);
                return kWait;
            }
            if (rest.startsWith(u"<!ENTITY"))
                Refuse(refusalText_, FeedRefusal::DeclaresEntities, {QString::number(view.LineAt(start))});
            if (rest.startsWith(u"<!ATTLIST"))
                Refuse(refusalText_, FeedRefusal::DeclaresAttributeLists, {QString::number(view.LineAt(start))});
            if (rest.startsWith(u"<!--")) {
                declaration_ = Declaration::Comment;
                at += 4;
                continue;
            }
            if (rest.startsWith(u"<?")) {
                declaration_ = Declaration::Instruction;
                at += 2;
                continue;
            }
            if (rest.startsWith(u"<!"))
                declaration_ = Declaration::MarkupDeclaration;
            break;
        }
        case Declaration::AfterSubset:
            if (c == u'>')
                return at + 1;
            break;
        // These two are handled before the switch and never reach it.
        case Declaration::Comment:
        case Declaration::Instruction:
            break;
        }
        ++at;
    }
    CheckLength(view, start, text.size(), kLongestToken);
    return kWait;
}

}  // namespace quizmelt
