#include "platform/TextWrap.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace orvalen {
namespace {

class Filler {
public:
    Filler(QStringView paragraph, int width, const TextMeasure& measure, QStringView ellipsis)
        : Text(paragraph), Limit(width), Measure(measure), Ellipsis(ellipsis.toString())
    {
    }

    std::vector<WrappedLine> Run()
    {
        for (qsizetype at = 0;;) {
            qsizetype end = Text.indexOf(QLatin1Char(' '), at);
            if (end < 0)
                end = Text.size();
            AddWord(at, end);
            if (end == Text.size())
                break;
            at = end + 1;
        }
        Flush();
        return std::move(Lines);
    }

private:
    // The width of [from, to), or, for a long run whose beginning alone is wider than the line,
    // that beginning's width: enough to know it does not fit, without shaping all of it (a
    // Chinese paragraph is one long "word"). Advances are never negative, so a run is never
    // narrower than its beginning.
    int Measured(qsizetype from, qsizetype to) const
    {
        constexpr qsizetype kLongRun = 256;
        if (to - from > kLongRun) {
            const int beginning = Measure(Text.mid(from, kLongRun));
            if (beginning > Limit)
                return beginning;
        }
        return Measure(Text.mid(from, to - from));
    }

    void Flush()
    {
        if (Open)
            Lines.push_back({LineStart, LineEnd - LineStart, false});
        Open = false;
    }

    void StartLine(qsizetype from, qsizetype to, int width)
    {
        LineStart = from;
        LineEnd = to;
        LineWidth = width;
        Open = true;
    }

    void AddWord(qsizetype from, qsizetype to)
    {
        // The line so far with this word, measured as one text (the spaces between words included).
        const qsizetype start = Open ? LineStart : from;
        const int joined = Measured(start, to);
        if (joined <= Limit) {
            StartLine(start, to, joined);
            return;
        }
        const int alone = Open ? Measured(from, to) : joined;
        if (alone <= Limit) {
            Flush();
            StartLine(from, to, alone);
            return;
        }
        BreakWord(from, to);
    }

    // A word wider than a line: its pieces between line-break opportunities fill the line it
    // starts on and the lines after it.
    void BreakWord(qsizetype from, qsizetype to)
    {
        if (from == to) { // an empty word wider than the line: only a negative width does that
            Flush();
            Lines.push_back({from, 0, true});
            return;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, Text.data() + from, to - from);
        bool first = true;
        for (qsizetype at = from; at < to;) {
            qsizetype end = from + finder.toNextBoundary();
            if (end <= at || end > to)
                end = to;
            if (Open) {
                // The first piece is measured with the line (as a word would be); later ones are
                // added to the line's width.
                const int width = first ? Measured(LineStart, end) : LineWidth + Measured(LineEnd, end);
                if (width <= Limit) {
                    StartLine(LineStart, end, width);
                    at = end;
                    first = false;
                    continue;
                }
                Flush();
            }
            first = false;
            const int alone = Measured(at, end);
            if (alone <= Limit)
                StartLine(at, end, alone);
            else
                Lines.push_back({at, KeptBeforeEllipsis(at, end), true});
            at = end;
        }
    }

    // The longest prefix of [from, to) that fits with the ellipsis (0 when none does), found by
    // doubling and halving; a surrogate pair is never split.
    qsizetype KeptBeforeEllipsis(qsizetype from, qsizetype to) const
    {
        const auto fits = [&](qsizetype n) {
            return Measure(Text.mid(from, n).toString() + Ellipsis) <= Limit;
        };
        const qsizetype length = to - from;
        qsizetype good = 0, bad = length + 1;
        for (qsizetype n = 1; n < bad;) {
            const qsizetype probe = std::min(n, length);
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
            if (probe == length)
                break;
            n *= 2;
        }
        while (bad - good > 1) {
            const qsizetype mid = good + (bad - good) / 2;
            (fits(mid) ? good : bad) = mid;
        }
        if (good > 0 && good < length && Text[from + good - 1].isHighSurrogate())
            --good;
        return good;
    }

    QStringView Text;
    int Limit;
    const TextMeasure& Measure;
    QString Ellipsis;
    std::vector<WrappedLine> Lines;
    bool Open = false;
    qsizetype LineStart = 0;
    qsizetype LineEnd = 0;
    int LineWidth = 0;
};

} // namespace

std::vector<WrappedLine> WrapParagraph(QStringView paragraph, int width, const TextMeasure& measure,
                                       QStringView ellipsis)
{
    return Filler(paragraph, width, measure, ellipsis).Run();
}

} // namespace orvalen
