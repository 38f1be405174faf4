#include "SourceNormalizer.h"

#include "TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kCrLf = u"\r\n";

// Cuts a text into lines as the line list does: CR LF, a lone CR and a lone LF
// each end a line, and a NUL ends the text.
class LineReader {
public:
    explicit LineReader(QStringView text) : text_(text) {}

    bool Next(QStringView& line)
    {
        if (pos_ >= text_.size() || text_[pos_].unicode() == 0)
            return false;
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_].unicode() != 0 && text_[pos_] != u'\r'
               && text_[pos_] != u'\n')
            ++pos_;
        line = text_.sliced(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == u'\r')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
        return true;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Writes the normalised lines. Between the first and the last line, a blank
// line after a blank line goes and any other blank line is emptied; the first
// and the last line stay as they are. A line is held back until the next one
// arrives, since only then is it known not to be the last.
class BlankRunCollapser {
public:
    // origins, when given, receives the origin of every line written.
    BlankRunCollapser(qsizetype sizeHint, QList<qsizetype>* origins)
        : origins_(origins)
    {
        text_.reserve(sizeHint + 2);
    }

    void Add(QStringView line, qsizetype origin)
    {
        if (count_ > 0)
            SettleInnerOrFirstLine();
        pendingOrigin_ = origin;
        pending_.truncate(0);  // keeps the buffer for the next line
        if (TrimBlanksView(line) == u"?")
            pending_.append(u' ');
        else
            pending_.append(line);
        ++count_;
    }

    QString Finish()
    {
        if (count_ > 0) {
            text_ += pending_;
            text_ += kCrLf;
            if (origins_)
                origins_->append(pendingOrigin_);
        }
        return std::move(text_);
    }

private:
    void SettleInnerOrFirstLine()
    {
        const bool blank = IsBlankText(pending_);
        const bool inner = count_ > 1;
        if (inner && blank && previousBlank_)
            return;  // the line goes; the one before it stays the previous line
        if (!(inner && blank))
            text_ += pending_;
        text_ += kCrLf;
        if (origins_)
            origins_->append(pendingOrigin_);
        previousBlank_ = blank;
    }

    QList<qsizetype>* origins_;
    QString text_;
    QString pending_;
    qsizetype pendingOrigin_ = 0;
    qsizetype count_ = 0;
    bool previousBlank_ = false;
};

bool EndsWithForcedBreak(QStringView line)
{
    return line.endsWith(u"\\\\");
}

// The line breaks in the blanks trimmed from the start of the text, counted as
// the line list counts them.
qsizetype LineBreaksIn(QStringView blanks)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        if (blanks[i] == u'\n' && (i == 0 || blanks[i - 1] != u'\r'))
            ++count;
        else if (blanks[i] == u'\r')
            ++count;
    }
    return count;
}

QString Normalize(QStringView text, QList<qsizetype>* origins)
{
    const QStringView trimmed = TrimBlanksView(text);
    LineReader reader(trimmed);
    BlankRunCollapser collapser(trimmed.size(), origins);
    qsizetype lineNumber = origins ? LineBreaksIn(text.first(trimmed.data() - text.data())) : 0;
    // Two backslashes before a line break join the line with the next one,
    // the marker standing in for the break; the joined line counts as the first one's.
    QString joined;
    qsizetype joinedOrigin = 0;
    QStringView line;
    while (reader.Next(line)) {
        ++lineNumber;
        if (EndsWithForcedBreak(line)) {
            if (joined.isEmpty())
                joinedOrigin = lineNumber;
            joined += line.chopped(2);
            joined += kLineBreakMarker;
            continue;
        }
        if (joined.isEmpty()) {
            collapser.Add(line, lineNumber);
        } else {
            joined += line;
            collapser.Add(joined, joinedOrigin);
            joined.clear();
        }
    }
    if (!joined.isEmpty())
        collapser.Add(joined, joinedOrigin);
    return collapser.Finish();
}

}  // namespace

QString NormalizeSourceText(QStringView text)
{
    return Normalize(text, nullptr);
}

TNormalisedText NormalizeSourceTextWithOrigins(QStringView text)
{
    TNormalisedText normalised;
    normalised.Text = Normalize(text, &normalised.LineOrigins);
    return normalised;
}

}  // namespace quizmelt
