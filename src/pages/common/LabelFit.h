#pragma once
// Static texts are laid out in dialog units sized for a Latin dialog font. A font with taller
// lines (the CJK faces) would be clipped by those boxes, so a label grows to its font's line
// height, keeping its text where the layout put it.
#include <Qt>
#include <QRect>

class QLabel;

namespace orvalen {

// The box a label needs for lines of lineHeight pixels: unchanged when tall enough; otherwise a
// top-aligned text grows downwards and a vertically centred one grows evenly both ways.
QRect LabelRectForLineHeight(const QRect& rect, int lineHeight, Qt::Alignment alignment);

// Applies LabelRectForLineHeight to a placed label with its own font and alignment.
void FitLabelToFont(QLabel* label);
// The same, and a text wider than the label (a longer translation) wraps at its word breaks onto
// the lines it needs, the label growing as a taller font's would. For labels with room above and
// below them.
void FitLabelToText(QLabel* label);

} // namespace orvalen
