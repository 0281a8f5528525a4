#pragma once
// Greedy line filling, shared by the report's word-wrapped text (GdiCanvas, DrawText's WordBreak)
// and the pages' text-fit rule, so that what a page calls "fits" is what the report prints.
//
// A paragraph (no line ends inside) is filled line by line:
// - Words are the runs between spaces. Each line takes as many words as fit, measured together
//   with the spaces between them; a word that does not fit on the line so far starts the next
//   line. Text whose words each fit on a line therefore wraps at its spaces only, as it always has
//   (a hyphenated word moves to the next line whole).
// - A word wider than a whole line (a Chinese or Japanese sentence has no spaces; a long part
//   number may have none) is broken where the Unicode line-breaking rules allow a break
//   (QTextBoundaryFinder's line boundaries: between ideographs but not before "。", after a
//   hyphen, ...). Its pieces continue the line it starts on and fill the lines after it.
// - Only a piece that cannot be broken and is still wider than a line is cut: the line keeps the
//   piece's longest prefix that fits together with the ellipsis, and the rest of the piece is lost.
//
// The cost is linear in the paragraph's length: a word is measured with the line it joins (lines
// are bounded by the width), a long word is known to be too wide from its beginning, a broken
// word's pieces are measured one by one and their widths added (no kerning or ligature joins two
// pieces of a line), and a cut is found by a doubling search. (Trying every prefix of an
// unbreakable word, longest first, made the cost grow with the square of its length.)
#include <QStringView>

#include <functional>
#include <vector>

namespace orvalen {

// The width of a piece of text in the unit of the wrapping width (device units, or characters).
using TextMeasure = std::function<int(QStringView)>;

// One line of a wrapped paragraph: the characters [Start, Start + Length) of the paragraph. A cut
// line is followed by the ellipsis when drawn.
struct WrappedLine {
    qsizetype Start = 0;
    qsizetype Length = 0;
    bool Cut = false;

    bool operator==(const WrappedLine& o) const { return Start == o.Start && Length == o.Length && Cut == o.Cut; }
};

// The lines of paragraph filled into width. An empty paragraph is one empty line.
std::vector<WrappedLine> WrapParagraph(QStringView paragraph, int width, const TextMeasure& measure,
                                       QStringView ellipsis);

} // namespace orvalen
