#pragma once
// The report prints the typed texts in cells of a fixed number of lines and characters; the
// pages colour an edit's text to warn when it will not fit.
#include <QString>

namespace orvalen {

// True when text fits `lines` lines of `chars` characters: not longer than (chars + 1) * lines - 1,
// nothing cut when its lines are wrapped at chars characters as the report wraps them (a word
// longer than chars is broken where the Unicode line-breaking rules allow, so a Chinese sentence
// fits while a 52-letter word does not), and at most lines - 1 line breaks (the larger of the
// counts of line feeds and of carriage returns).
bool TextFitsReport(const QString& text, int chars, int lines);

} // namespace orvalen
