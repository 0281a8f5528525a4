/*
 * Keeps a picture's palette and its high and low temperatures as text, which Show sets. It paints
 * them on demand as a vertical gradient at the widget's right edge, with the two labels
 * right-aligned against it.
 */
#include "pages/details/ColourBar.h"

#include "snapshot/Readouts.h"

#include <QPainter>

namespace orvalen {

void ColourBar::Show(const std::optional<InspectionPicture>& picture, int unit)
{
    Palette.reset();
    High.clear();
    Low.clear();
    // Without a picture the palette and both texts stay empty, so the tooltip is cleared and
    // paintEvent draws nothing.
    if (picture) {
        Palette = picture->Palette;
        const std::string unitText = TemperatureUnitText(unit);
        const auto text = [&](double celsius) {
            return QString::fromStdString(FormatTemperature(CelsiusToUnit(celsius, unit), unitText));
        };
        High = text(picture->Range.High);
        Low = text(picture->Range.Low);
    }
    setToolTip(Palette ? High + QLatin1Char('\n') + Low : QString());
    update();
}

void ColourBar::paintEvent(QPaintEvent*)
{
    if (!Palette)
        return;
    QPainter painter(this);
    const cColourPalette palette = MakePalette(*Palette);
    const int textHeight = fontMetrics().height();
    const QRect bar(width() - 14, textHeight, 12, height() - 2 * textHeight);
    for (int y = 0; y < bar.height(); ++y) {
        // The top row maps to 255 and the bottom row to near 0: with a 256-pixel bar, y 0 gives
        // 255 and y 255 gives 255 - 255 = 0.
        const int level = 255 - y * 256 / bar.height();
        painter.fillRect(bar.left(), bar.top() + y, bar.width(), 1,
                         QColor(palette.GetRed(level), palette.GetGreen(level), palette.GetBlue(level)));
    }
    painter.setPen(Qt::black);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.drawText(QRect(0, 0, width() - 16, textHeight), Qt::AlignRight | Qt::AlignVCenter, High);
    painter.drawText(QRect(0, height() - textHeight, width() - 16, textHeight), Qt::AlignRight | Qt::AlignVCenter, Low);
}

} // namespace orvalen
