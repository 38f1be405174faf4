#include "SourceNormalizer.h"

#include "TextPrimitives.h"

namespace quizmelt {

namespace {

constexpr QStringView kCrLf = u"\r\n";

// Writes the normalized lines. Between the first and the last line, a blank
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

// The line breaks in the blanks trimmed from the start of the text. A NUL
// among them ends no text: trimming took it away with the other blanks.
qsizetype LineBreaksIn(QStringView blanks)
{
    qsizetype count = 0;
    for (QStringView piece : blanks.split(QChar(u'\0'))) {
        LineCutter lines(piece);
        for (QStringView line; lines.Next(line);)
            count += lines.HadBreak() ? 1 : 0;
    }
    return count;
}

}  // namespace

// The joined line of forced line breaks and the collapser, which both go
// on from one piece to the next.
class PiecewiseNormalizer::State {
public:
    State(qsizetype sizeHint, QList<qsizetype>* origins) : collapser(sizeHint, origins) {}

    BlankRunCollapser collapser;
    QString joined;
    qsizetype joinedOrigin = 0;
};

PiecewiseNormalizer::PiecewiseNormalizer(qsizetype sizeHint, qsizetype linesBefore, bool withOrigins)
    : lineNumber_(linesBefore)
{
    state_ = std::make_unique<State>(sizeHint, withOrigins ? &result_.LineOrigins : nullptr);
}

PiecewiseNormalizer::~PiecewiseNormalizer() = default;

void PiecewiseNormalizer::Add(QStringView piece)
{
    State& s = *state_;
    LineCutter reader(piece);
    // Two backslashes before a line break join the line with the next one,
    // the marker standing in for the break; the joined line counts as the first one's.
    QStringView line;
    while (reader.Next(line)) {
        ++lineNumber_;
        if (EndsWithForcedBreak(line)) {
            if (s.joined.isEmpty())
                s.joinedOrigin = lineNumber_;
            s.joined += line.chopped(2);
            s.joined += kLineBreakMarker;
            continue;
        }
        if (s.joined.isEmpty()) {
            s.collapser.Add(line, lineNumber_);
        } else {
            s.joined += line;
            s.collapser.Add(s.joined, s.joinedOrigin);
            s.joined.clear();
        }
    }
}

NormalizedText PiecewiseNormalizer::Finish()
{
    State& s = *state_;
    if (!s.joined.isEmpty())
        s.collapser.Add(s.joined, s.joinedOrigin);
    result_.Text = s.collapser.Finish();
    return std::move(result_);
}

qsizetype LineBreaksBefore(QStringView blanks)
{
    return LineBreaksIn(blanks);
}

namespace {

NormalizedText Normalize(QStringView text, bool withOrigins)
{
    const QStringView trimmed = TrimBlanksView(text);
    PiecewiseNormalizer normalizer(trimmed.size(),
                                   withOrigins ? LineBreaksIn(text.first(trimmed.data() - text.data())) : 0,
                                   withOrigins);
    normalizer.Add(trimmed);
    return normalizer.Finish();
}

}  // namespace

QString NormalizeSourceText(QStringView text)
{
    return Normalize(text, false).Text;
}

NormalizedText NormalizeSourceTextWithOrigins(QStringView text)
{
    return Normalize(text, true);
}

}  // namespace quizmelt
