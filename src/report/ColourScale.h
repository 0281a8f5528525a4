#pragma once
// The colour bar printed beside a thermal picture when the project asks for one: the picture's
// palette from its low end (at the bottom) to its high end, with their temperatures above and below
// it. It stands left of the picture, in the page's margin, so nothing of the page moves.
#include "platform/GdiCanvas.h"
#include "snapshot/ColourPalette.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace orvalen {

struct ColourScaleContent {
    PaletteKind Palette = PaletteKind::Ironbow;
    QString Low; // as printed: "20.5 °C"
    QString High;
    QString Description; // "Colour scale", for a picture's description
};

namespace layout {
// Left of a picture whose left edge is at x: the labels from x - ColourScaleWidth, the bar ends
// ColourScaleGap before the picture. The labels take ColourScaleLabelHeight above and below it.
constexpr int ColourScaleWidth = 226;
constexpr int ColourScaleBar = 60;
constexpr int ColourScaleGap = 30;
constexpr int ColourScaleLabelHeight = 65;
} // namespace layout

// The bar as wide as the picture is tall: level 255 in the top row, level 0 in the bottom one.
QImage ColourScaleImage(PaletteKind palette);

// Draws the bar and its labels for a picture from (pictureLeft, pictureTop) to pictureBottom, in
// device units; the canvas's pen, font and text colour are as before afterwards.
void DrawColourScale(GdiCanvas& dc, const ColourScaleContent& scale, int pictureLeft, int pictureTop, int pictureBottom);

// The picture with its colour bar drawn left of it, as the page prints them, on white. printed is
// the picture's size in device units when it has fewer pixels than that (none: a pixel a unit);
// the bar is then drawn at the picture's own pixels per unit.
QImage WithColourScale(const QImage& picture, const ColourScaleContent& scale, const QSize& printed = QSize());

} // namespace orvalen
