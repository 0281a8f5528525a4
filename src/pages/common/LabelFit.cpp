/*
 * Grows a label's box to the height its font or its wrapped text needs. LabelRectForLineHeight
 * computes the new rectangle, and the two Fit functions give it the label's geometry, alignment
 * and the height they measured.
 */
#include "pages/common/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace orvalen {

QRect LabelRectForLineHeight(const QRect& rect, int lineHeight, Qt::Alignment alignment)
{
    const int missing = lineHeight - rect.height();
    if (missing <= 0)
        return rect;
    QRect grown = rect;
    grown.setHeight(lineHeight);
    // Neither top nor bottom alignment means centred, and an odd shortfall puts the extra pixel
    // below: missing 5 moves the top up 2 and the bottom down 3.
    if (!(alignment & (Qt::AlignTop | Qt::AlignBottom)))
        grown.moveTop(rect.top() - missing / 2);
    else if (alignment & Qt::AlignBottom)
        grown.moveBottom(rect.bottom());
    return grown;
}

void FitLabelToFont(QLabel* label)
{
    label->setGeometry(
        LabelRectForLineHeight(label->geometry(), QFontMetrics(label->font()).height(), label->alignment()));
}

void FitLabelToText(QLabel* label)
{
    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width()) {
        FitLabelToFont(label);
        return;
    }
    label->setWordWrap(true);
    label->setGeometry(LabelRectForLineHeight(label->geometry(), label->heightForWidth(label->width()), label->alignment()));
}

} // namespace orvalen
