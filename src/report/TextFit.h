#pragma once
// The report prints the typed texts in cells of a fixed number of lines and characters; the
// pages colour an edit's text to warn when it will not fit. The cells' sizes live here, beside
// the report, so the pages, the report and the tests read the same numbers.
#include <QString>

namespace orvalen {

struct TextFit {
    int Chars;
    int Lines;
};

namespace fit {
// The inspection page: heading (name), the upper boxes, the comment and fault cells.
constexpr TextFit Name{36, 1};
constexpr TextFit Operator{17, 1};
constexpr TextFit Location{17, 1};
constexpr TextFit Equipment{11, 2};
constexpr TextFit Comment{51, 5};
// The fault cell: beyond the first it is cut off; beyond the second it is close to full.
constexpr TextFit FaultAction{24, 5};
constexpr TextFit FaultActionComfortable{18, 4};
// The title page's general comments.
constexpr TextFit GeneralComments{51, 35};
} // namespace fit

// True when text fits `lines` lines of `chars` characters: not longer than (chars + 1) * lines - 1,
// nothing cut when its lines are wrapped at chars characters as the report wraps them (a word
// longer than chars is broken where the Unicode line-breaking rules allow, so a Chinese sentence
// fits while a 52-letter word does not), and at most lines - 1 line breaks (the larger of the
// counts of line feeds and of carriage returns).
bool TextFitsReport(const QString& text, int chars, int lines);
inline bool TextFitsReport(const QString& text, TextFit cell) { return TextFitsReport(text, cell.Chars, cell.Lines); }

// True when text fits the title page's Company or Author cell, one line measured in the report's
// own font. These cells have no character rule of their own, and a count would be wrong both
// ways: the cell holds a 35-letter name in ordinary letters but only 15 capital W.
bool TextFitsTitleCell(const QString& text);

} // namespace orvalen
