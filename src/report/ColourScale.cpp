/*
 * Draws a palette's colour bar, with its high and low temperature labels, to the left of a thermal
 * picture. ColourScaleImage builds a strip one pixel wide and 256 rows tall from the palette.
 * DrawColourScale stretches that strip over the picture's height on a GdiCanvas, frames it and
 * writes the labels, then puts back the canvas's pen, brush, font and text colour. WithColourScale
 * combines picture and bar in one new image by calling DrawColourScale under a painter scaled to
 * the picture's pixels per device unit.
 */
#include "report/ColourScale.h"

#include <QPainter>

namespace orvalen {

QImage ColourScaleImage(PaletteKind palette)
{
    const cColourPalette colours = MakePalette(palette);
    QImage bar(1, 256, QImage::Format_RGB32);
    // Row 255 - level puts level 0 in the bottom row and level 255 in the top one.
    for (int level = 0; level < 256; ++level)
        bar.setPixel(0, 255 - level, qRgb(colours.GetRed(level), colours.GetGreen(level), colours.GetBlue(level)));
    return bar;
}

void DrawColourScale(GdiCanvas& dc, const ColourScaleContent& scale, int pictureLeft, int pictureTop, int pictureBottom)
{
    using namespace layout;
    // Example: pictureLeft 226 gives a bar from x 136 to 196 and labels starting at x 0.
    const int barRight = pictureLeft - ColourScaleGap;
    const GdiRect bar{barRight - ColourScaleBar, pictureTop, barRight, pictureBottom};
    QPainter& painter = dc.Painter();
    painter.save();
    // Each level a flat band, as the picture's own pixels are.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRect(bar.left, bar.top, bar.Width(), bar.Height()), ColourScaleImage(scale.Palette));
    painter.restore();

    const GdiPen pen = dc.SelectPen(GdiPen::Solid(3, Rgb(0, 0, 0)));
    const GdiBrush brush = dc.SelectBrush(GdiBrush::Hollow());
    dc.Rectangle(bar);
    dc.SelectBrush(brush);
    dc.SelectPen(pen);

    // Right-aligned to the bar, in a size that keeps "-999.9 °F" inside the margin.
    const GdiFont font = dc.SelectFont(GdiFont::Make(QStringLiteral("Arial"), 42, 400));
    const ColorRef colour = dc.SetTextColor(Rgb(0, 0, 0));
    const int labelLeft = pictureLeft - ColourScaleWidth;
    constexpr unsigned style = dt::Right | dt::SingleLine;
    dc.DrawText(scale.High, {labelLeft, pictureTop - ColourScaleLabelHeight, barRight, pictureTop - 10}, style | dt::Bottom);
    dc.DrawText(scale.Low, {labelLeft, pictureBottom + 10, barRight, pictureBottom + ColourScaleLabelHeight}, style);
    dc.SetTextColor(colour);
    dc.SelectFont(font);
}

QImage WithColourScale(const QImage& picture, const ColourScaleContent& scale, const QSize& printed)
{
    using namespace layout;
    const QSize units = printed.isEmpty() ? picture.size() : printed;
    const double kx = double(picture.width()) / units.width(), ky = double(picture.height()) / units.height();
    // The picture at whole pixels, unresampled; the bar and labels around it at its scale.
    const int left = qRound(ColourScaleWidth * kx), top = qRound(ColourScaleLabelHeight * ky);
    QImage out(left + picture.width(), 2 * top + picture.height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(left, top, picture);
    painter.scale(kx, ky);
    {
        GdiCanvas dc(painter);
        DrawColourScale(dc, scale, ColourScaleWidth, ColourScaleLabelHeight, ColourScaleLabelHeight + units.height());
    }
    painter.end();
    return out;
}

} // namespace orvalen
