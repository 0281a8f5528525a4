// GdiCanvas on a QImage: exclusive right/bottom edges, end point of lines, persistent selection,
// crisp stretching, and DrawText's line breaking, alignment, pitch and clipping.
#include "platform/GdiCanvas.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace orvalen;

namespace {

// Opaque white is the colour Blank fills with, and the one Map and InkBounds treat as no ink.
constexpr QRgb kWhite = 0xFFFFFFFF;

// The image is RGB32 and filled white, so any pixel that is not white afterwards was painted by
// the canvas.
QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// The painter lives only for this call and ends painting when it is destroyed, so the image is
// complete once Paint returns.
template <typename F>
void Paint(QImage& image, F&& draw)
{
    QPainter painter(&image);
    GdiCanvas canvas(painter);
    draw(canvas);
}

// Setting the alpha byte to full means comparisons with qRgb values and kWhite depend on the
// colour channels only.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

// '.' for white, '#' for anything else.
std::string Map(const QImage& image)
{
    std::string s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            s += At(image, x, y) == kWhite ? '.' : '#';
        s += '\n';
    }
    return s;
}

// Gives the smallest rectangle holding every non-white pixel of area, or of the whole image when
// area is null. It is built by uniting 1x1 rects, so it stays null when nothing was drawn, which
// the tests read as nothing painted.
QRect InkBounds(const QImage& image, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) != kWhite)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(GdiCanvas, ColourHelpers)
{
    // Colours pack red in the low byte: Rgb(1, 2, 3) is 0x00030201, and 0x00CCBBAA splits into red
    // AA, green BB and blue CC.
    EXPECT_EQ(Rgb(1, 2, 3), 0x00030201u);
    EXPECT_EQ(RedOf(0x00CCBBAA), 0xAA);
    EXPECT_EQ(GreenOf(0x00CCBBAA), 0xBB);
    EXPECT_EQ(BlueOf(0x00CCBBAA), 0xCC);
    EXPECT_EQ(ToQColor(Rgb(10, 20, 30)), QColor(10, 20, 30));
}

TEST(GdiCanvas, FreshStateAndSelectionsPersistUntilReplaced)
{
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    GdiCanvas dc(painter);
    EXPECT_EQ(dc.CurrentPen().Colour, Rgb(0, 0, 0));
    EXPECT_EQ(dc.CurrentBrush().Colour, Rgb(255, 255, 255));
    EXPECT_EQ(dc.CurrentBkMode(), BkMode::Opaque);
    EXPECT_EQ(dc.TextColor(), Rgb(0, 0, 0));
    EXPECT_EQ(dc.BkColor(), Rgb(255, 255, 255));

    const GdiPen red = GdiPen::Solid(5, Rgb(255, 0, 0));
    // Each Select or Set call returns the previous value, so restoring means selecting what was
    // returned.
    const GdiPen old = dc.SelectPen(red);
    EXPECT_EQ(old.Width, 1);
    dc.Rectangle(20, 20, 30, 30); // drawing does not change the selection
    EXPECT_EQ(dc.CurrentPen().Width, 5);
    EXPECT_EQ(dc.SelectPen(old).Colour, Rgb(255, 0, 0));
    EXPECT_EQ(dc.SetTextColor(Rgb(1, 2, 3)), Rgb(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(Rgb(0, 0, 0)), Rgb(1, 2, 3));
    EXPECT_EQ(dc.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    // The stretch mode starts as ColorOnColor, the nearest-pixel mode that
    // StretchModesNearestAndSmooth relies on for its first image.
    EXPECT_EQ(dc.SetStretchMode(StretchMode::Halftone), StretchMode::ColorOnColor);
    const GdiFont bold = GdiFont::Make(QStringLiteral("Arial"), 50, 700);
    const GdiFont initial = dc.SelectFont(bold);
    EXPECT_EQ(dc.CurrentFont().Weight, 700);
    EXPECT_EQ(dc.SelectFont(initial).Height, 50);
}

TEST(GdiCanvas, RectangleCoversLeftToRightMinusOne)
{
    QImage image = Blank(8, 6);
    Paint(image, [](GdiCanvas& dc) {
        dc.SelectBrush(GdiBrush::Hollow());
        // Right and bottom are exclusive: left 1 to right 6 paints columns 1 to 5, and top 1 to
        // bottom 5 paints rows 1 to 4, as the map below shows.
        dc.Rectangle(1, 1, 6, 5);
    });
    EXPECT_EQ(Map(image), "........\n"
                          ".#####..\n"
                          ".#...#..\n"
                          ".#...#..\n"
                          ".#####..\n"
                          "........\n");
    EXPECT_EQ(At(image, 1, 1), qRgb(0, 0, 0)); // the default pen
}

TEST(GdiCanvas, RectangleFillsWithTheBrushAndWidePensStraddleTheEdge)
{
    QImage image = Blank(20, 20);
    Paint(image, [](GdiCanvas& dc) {
        dc.SelectBrush(GdiBrush::Solid(Rgb(0, 0, 255)));
        dc.SelectPen(GdiPen::Solid(3, Rgb(255, 0, 0)));
        dc.Rectangle(5, 5, 15, 15);
    });
    EXPECT_EQ(At(image, 10, 10), qRgb(0, 0, 255));
    // A 3-pixel pen on the edge pixels 5 and 14 covers 4..6 and 13..15.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(4, 4), QPoint(15, 15)));
    // Column 6 is the pen's inner pixel on the left and column 7 the first brush pixel; column 13
    // is the pen's inner pixel on the right.
    EXPECT_EQ(At(image, 6, 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(image, 7, 10), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 13, 10), qRgb(255, 0, 0));
}

TEST(GdiCanvas, HollowBrushAndNullPen)
{
    QImage hollow = Blank(8, 8);
    Paint(hollow, [](GdiCanvas& dc) {
        dc.SelectBrush(GdiBrush::Hollow());
        dc.Rectangle(0, 0, 8, 8);
    });
    EXPECT_EQ(At(hollow, 4, 4), kWhite);
    // With a hollow brush only the one-pixel outline is painted, at 0 and at 7 (right 8 minus
    // one).
    EXPECT_EQ(At(hollow, 7, 7), qRgb(0, 0, 0));

    // Without a pen the filled area is one pixel smaller each way.
    QImage nullPen = Blank(8, 8);
    Paint(nullPen, [](GdiCanvas& dc) {
        dc.SelectPen(GdiPen::None());
        dc.SelectBrush(GdiBrush::Solid(Rgb(0, 255, 0)));
        dc.Rectangle(1, 1, 6, 6);
    });
    // Rectangle(1, 1, 6, 6) with no pen fills 1 to 4: the exclusive edge drops 5, and the missing
    // outline drops one more.
    EXPECT_EQ(InkBounds(nullPen), QRect(QPoint(1, 1), QPoint(4, 4)));
}

TEST(GdiCanvas, FrameAndFillRect)
{
    QImage image = Blank(8, 6);
    Paint(image, [](GdiCanvas& dc) {
        dc.FrameRect({1, 1, 7, 5}, Rgb(0, 128, 0));
        dc.FrameRect({5, 5, 3, 3}, Rgb(0, 0, 0)); // inverted: nothing
        dc.FillRect({2, 2, 4, 4}, Rgb(200, 0, 0));
        dc.FillRect({6, 0, 6, 4}, Rgb(0, 0, 0)); // empty: nothing
    });
    // FrameRect({1, 1, 7, 5}) draws a one-pixel border over columns 1 to 6 and rows 1 to 4.
    // FillRect({2, 2, 4, 4}) fills columns and rows 2 to 3, just inside that border.
    EXPECT_EQ(Map(image), "........\n"
                          ".######.\n"
                          ".###..#.\n"
                          ".###..#.\n"
                          ".######.\n"
                          "........\n");
    EXPECT_EQ(At(image, 1, 1), qRgb(0, 128, 0));
    EXPECT_EQ(At(image, 3, 3), qRgb(200, 0, 0));
}

TEST(GdiCanvas, LineToLeavesTheEndPointUnpainted)
{
    struct Row {
        QPoint From, To;
        std::string Expected;
    };
    // The end point is left unpainted whichever way a line runs: 1,1 to 5,1 paints columns 1 to 4,
    // but 5,1 to 1,1 paints 5 down to 2. A line from a point to itself paints nothing.
    const Row rows[] = {
        {{1, 1}, {5, 1}, "......\n.####.\n......\n......\n......\n"},
        {{5, 1}, {1, 1}, "......\n..####\n......\n......\n......\n"},
        {{2, 4}, {2, 0}, "......\n..#...\n..#...\n..#...\n..#...\n"},
        {{0, 0}, {4, 4}, "#.....\n.#....\n..#...\n...#..\n......\n"},
        {{4, 4}, {0, 0}, "......\n.#....\n..#...\n...#..\n....#.\n"},
        {{3, 3}, {3, 3}, "......\n......\n......\n......\n......\n"},
    };
    for (const Row& r : rows) {
        QImage image = Blank(6, 5);
        Paint(image, [&](GdiCanvas& dc) {
            dc.MoveTo(r.From.x(), r.From.y());
            dc.LineTo(r.To.x(), r.To.y());
            // The current position moves to the end point even though that pixel is not painted.
            EXPECT_EQ(dc.CurrentX(), r.To.x());
            EXPECT_EQ(dc.CurrentY(), r.To.y());
        });
        EXPECT_EQ(Map(image), r.Expected) << r.From.x() << "," << r.From.y() << " -> " << r.To.x() << "," << r.To.y();
    }
}

TEST(GdiCanvas, ShallowLinesStayOnePixelThickAndConnected)
{
    QImage image = Blank(20, 6);
    Paint(image, [](GdiCanvas& dc) {
        dc.MoveTo(0, 0);
        dc.LineTo(19, 5);
    });
    // One pixel per column, rows never jumping by more than one.
    int previous = 0;
    // Columns 0 to 18 must each hold exactly one pixel; a row step larger than one would leave a
    // gap in the line.
    for (int x = 0; x < 19; ++x) {
        int count = 0, row = -1;
        for (int y = 0; y < 6; ++y)
            if (At(image, x, y) != kWhite)
                ++count, row = y;
        ASSERT_EQ(count, 1) << x;
        EXPECT_LE(row - previous, 1);
        previous = row;
    }
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(At(image, 19, y), kWhite); // the end column is the end point's
}

TEST(GdiCanvas, WideLinesAreDrawnWithTheirWidth)
{
    QImage image = Blank(30, 20);
    Paint(image, [](GdiCanvas& dc) {
        dc.SelectPen(GdiPen::Solid(5, Rgb(255, 0, 0)));
        dc.MoveTo(5, 10);
        dc.LineTo(25, 10);
    });
    const QRect ink = InkBounds(image);
    // A 5-pixel pen gives ink five rows high around row 10.
    EXPECT_EQ(ink.height(), 5);
    EXPECT_EQ(At(image, 15, 10), qRgb(255, 0, 0));
}

TEST(GdiCanvas, NullPenDrawsNoLine)
{
    QImage image = Blank(6, 6);
    Paint(image, [](GdiCanvas& dc) {
        dc.SelectPen(GdiPen::None());
        dc.MoveTo(0, 0);
        dc.LineTo(5, 5);
    });
    // A null pen draws nothing, so the image has no ink and InkBounds stays null.
    EXPECT_TRUE(InkBounds(image).isNull());
}

TEST(GdiCanvas, EllipseStaysInsideItsBox)
{
    QImage image = Blank(30, 30);
    Paint(image, [](GdiCanvas& dc) {
        dc.SelectBrush(GdiBrush::Solid(Rgb(0, 0, 255)));
        dc.Ellipse(5, 6, 25, 20);
    });
    // The box 5,6 to 25,20 has exclusive edges, so the ink runs from 5,6 to 24,19. The outline
    // touches each side of the box but not its corners.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(5, 6), QPoint(24, 19)));
    EXPECT_EQ(At(image, 15, 13), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 5, 6), kWhite); // corners of the box are outside the ellipse
}

TEST(GdiCanvas, StretchDibReadsBottomUpAndTopDownRowsWithPadding)
{
    // 1 x 2 pixels: 3 bytes per row padded to 4. Stored rows: red then blue.
    const std::uint8_t bits[] = {0, 0, 255, 0, 255, 0, 0, 0};
    // Each row holds blue, green and red bytes followed by one pad byte: row 0 is red (0, 0, 255)
    // and row 1 is blue (255, 0, 0), 8 bytes in all.
    QImage up = Blank(2, 4);
    Paint(up, [&](GdiCanvas& dc) { dc.StretchDib({0, 0, 2, 4}, 1, 2, bits, sizeof bits); });
    EXPECT_EQ(At(up, 0, 0), qRgb(0, 0, 255)); // bottom-up: the last row stored is on top
    EXPECT_EQ(At(up, 1, 3), qRgb(255, 0, 0));

    QImage down = Blank(2, 4);
    Paint(down, [&](GdiCanvas& dc) { dc.StretchDib({0, 0, 2, 4}, 1, -2, bits, sizeof bits); });
    EXPECT_EQ(At(down, 0, 0), qRgb(255, 0, 0));

    // Too few bytes for the size claimed: nothing is drawn.
    QImage shortData = Blank(2, 4);
    // Three padded rows would need 12 bytes, but only 8 are given.
    Paint(shortData, [&](GdiCanvas& dc) { dc.StretchDib({0, 0, 2, 4}, 1, 3, bits, sizeof bits); });
    EXPECT_TRUE(InkBounds(shortData).isNull());
}

TEST(GdiCanvas, StretchModesNearestAndSmooth)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(255, 255, 255));
    QImage nearest = Blank(8, 1);
    Paint(nearest, [&](GdiCanvas& dc) { dc.StretchImage({0, 0, 8, 1}, source); });
    // Nearest-pixel stretching of 2 columns onto 8 gives each source pixel four columns, so x 0 to
    // 3 are black and 4 to 7 white.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(nearest, x, 0), x < 4 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;

    QImage smooth = Blank(8, 1);
    Paint(smooth, [&](GdiCanvas& dc) {
        dc.SetStretchMode(StretchMode::Halftone);
        dc.StretchImage({0, 0, 8, 1}, source);
    });
    // Halftone blends neighbouring pixels, so column 3, next to the boundary, is grey, strictly
    // between black and white.
    const int mid = qRed(At(smooth, 3, 0));
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
}

// ---- text ----

class GdiCanvasText : public ::testing::Test {
protected:
    // Each text test draws into its own fresh 300 by 200 white image.
    QImage Image = Blank(300, 200);
};

TEST_F(GdiCanvasText, PositiveHeightIsTheCellAndTheLinePitch)
{
    QPainter painter(&Image);
    GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 50));
    EXPECT_EQ(dc.LineHeight(), 50);
    EXPECT_GT(dc.Ascent(), 35);
    EXPECT_LT(dc.Ascent(), 50);
    // The em is about 50 / 1.117 for Arial's metrics.
    EXPECT_NEAR(dc.ResolveFont(dc.CurrentFont()).pixelSize(), 45, 1);
    // Both CRLF and a lone LF break a line, giving three lines of the 50-pixel cell, so DrawText
    // returns 150.
    EXPECT_EQ(dc.DrawText(QStringLiteral("A\r\nB\nC"), {0, 0, 300, 200}, dt::Left), 150);

    // A negative height is the em size itself, 40 pixels, rather than the cell height.
    dc.SelectFont(GdiFont::Make(QStringLiteral("Arial"), -40));
    EXPECT_EQ(dc.ResolveFont(dc.CurrentFont()).pixelSize(), 40);
    EXPECT_GT(dc.LineHeight(), 40); // em plus the face's leading room
}

TEST_F(GdiCanvasText, LinesStartAtTheTopAndStepByTheCell)
{
    {
        QPainter painter(&Image);
        GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 40));
        dc.SetBkMode(BkMode::Transparent);
        // VCenter and Bottom have no effect without SingleLine.
        dc.DrawText(QStringLiteral("H\nH"), {10, 20, 200, 180}, dt::Left | dt::VCenter | dt::Bottom);
    }
    const QRect first = InkBounds(Image, QRect(0, 20, 300, 40));
    const QRect second = InkBounds(Image, QRect(0, 60, 300, 40));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // The second line's ink starts exactly one 40-pixel cell below the first line's, and the first
    // line starts at or below the rectangle's top at 20.
    EXPECT_EQ(second.top() - first.top(), 40);
    EXPECT_GE(first.top(), 20);
    // Rows 100 and below stay white, because with top alignment the two lines end at 20 + 2 x 40.
    EXPECT_TRUE(InkBounds(Image, QRect(0, 100, 300, 100)).isNull());
}

TEST_F(GdiCanvasText, AlignmentLeftCentreRight)
{
    QRect left, centre, right;
    for (unsigned format : {dt::Left, dt::Center, dt::Right}) {
        QImage image = Blank(300, 60);
        {
            QPainter painter(&image);
            GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 30));
            dc.SetBkMode(BkMode::Transparent);
            dc.DrawText(QStringLiteral("IIII"), {50, 10, 250, 50}, format);
        }
        (format == dt::Left ? left : format == dt::Center ? centre : right) = InkBounds(image);
    }
    // The rectangle runs from 50 to 250 with its right edge exclusive, so right alignment ends
    // near 249 and centring lies near 150. The 3-pixel tolerances allow for the glyphs' side
    // bearings.
    EXPECT_LE(std::abs(left.left() - 50), 3);
    EXPECT_LE(std::abs(right.right() - 249), 3);
    EXPECT_LE(std::abs((centre.left() + centre.right()) / 2 - 150), 3);
}

TEST_F(GdiCanvasText, ClippedToTheRectangle)
{
    {
        QPainter painter(&Image);
        GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 40));
        dc.SetBkMode(BkMode::Transparent);
        // The second line only half fits: its upper part shows; nothing spills outside.
        dc.DrawText(QStringLiteral("WWWWWWWWWWWWWWW\nHHH\nHHH"), {20, 20, 120, 80}, dt::Left);
    }
    const QRect ink = InkBounds(Image);
    // The rectangle is 20,20 to 120,80. The long first line is cut at column 119, and the second
    // line, whose cell starts at row 60, is cut at row 79.
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 119);
    EXPECT_LE(ink.bottom(), 79);
    EXPECT_GE(ink.bottom(), 65); // part of the second line is there
}

TEST_F(GdiCanvasText, OpaqueModeFillsTheCellBehindEachLine)
{
    QPainter painter(&Image);
    GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 30));
    dc.SetBkColor(Rgb(255, 255, 0));
    dc.DrawText(QStringLiteral("Hi"), {0, 0, 300, 100}, dt::Left);
    const int width = dc.TextWidth(QStringLiteral("Hi"));
    // In opaque mode the background fills the 30-pixel cell, rows 0 to 29, across the text width
    // and no further.
    EXPECT_EQ(At(Image, 0, 29), qRgb(255, 255, 0));
    EXPECT_EQ(At(Image, width - 1, 0), qRgb(255, 255, 0));
    EXPECT_EQ(At(Image, width + 1, 0), kWhite);
    EXPECT_EQ(At(Image, 0, 30), kWhite);

    dc.SetBkMode(BkMode::Transparent);
    dc.DrawText(QStringLiteral("Hi"), {0, 50, 300, 100}, dt::Left);
    // Transparent mode draws only the glyphs, so the bottom row of that cell, 50 + 29, stays
    // white.
    EXPECT_EQ(At(Image, 0, 79), kWhite);
}

TEST_F(GdiCanvasText, WordBreakFillsGreedilyAndCutsLongWords)
{
    QPainter painter(&Image);
    GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 20));
    const int w = dc.TextWidth(QStringLiteral("alpha beta"));
    // These flags together wrap lines at spaces and cut over-long words with an ellipsis, as the
    // cases below show.
    const unsigned W = dt::WordBreak | dt::WordEllipsis | dt::ModifyString;
    EXPECT_EQ(dc.LayoutText(QStringLiteral("alpha beta gamma"), w, W), QStringList({"alpha beta", "gamma"}));
    // One pixel narrower than "alpha beta" no longer fits two words, so each word takes its own
    // line.
    EXPECT_EQ(dc.LayoutText(QStringLiteral("alpha beta gamma"), w - 1, W), QStringList({"alpha", "beta", "gamma"}));
    // Line feeds break first; an empty paragraph is an empty line.
    EXPECT_EQ(dc.LayoutText(QStringLiteral("alpha\r\n\r\nbeta"), w, W), QStringList({"alpha", "", "beta"}));
    // A word wider than the line keeps the longest prefix that fits with "..."; the next word
    // starts a new line.
    const QString longWord = QStringLiteral("Supercalifragilistic");
    const int narrow = dc.TextWidth(QStringLiteral("Superca..."));
    const QStringList cut = dc.LayoutText(longWord + QStringLiteral(" ok"), narrow, W);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0], QStringLiteral("Superca..."));
    EXPECT_EQ(cut[1], QStringLiteral("ok"));
    // Without WordBreak nothing wraps.
    EXPECT_EQ(dc.LayoutText(QStringLiteral("alpha beta gamma"), 10, dt::Left), QStringList({"alpha beta gamma"}));
    // SingleLine ignores line feeds.
    EXPECT_EQ(dc.LayoutText(QStringLiteral("a\nb"), 300, dt::SingleLine).size(), 1);
    // Two wrapped lines of the 20-pixel cell give a drawn height of 40.
    EXPECT_EQ(dc.DrawText(QStringLiteral("alpha beta gamma"), {0, 0, w, 200}, W), 40);

    // A sentence without spaces is broken between its characters: every line within the width,
    // nothing lost, no "...".
    const QString japanese = QStringLiteral("変電所の遮断器端子で異常な発熱を確認しました。");
    const QStringList lines = dc.LayoutText(japanese, w, W);
    EXPECT_GT(lines.size(), 1);
    // Joining the lines gives back the whole sentence, so breaking between characters loses
    // nothing.
    EXPECT_EQ(lines.join(QString()), japanese);
    for (const QString& line : lines)
        EXPECT_LE(dc.TextWidth(line), w) << line.toStdString();
}

TEST_F(GdiCanvasText, SingleLineCentresVertically)
{
    {
        QPainter painter(&Image);
        GdiCanvas dc(painter, GdiFont::Make(QStringLiteral("Arial"), 20));
        dc.SetBkColor(Rgb(0, 0, 0));
        dc.DrawText(QStringLiteral("x"), {0, 0, 300, 100}, dt::SingleLine | dt::VCenter);
    }
    const QRect ink = InkBounds(Image);
    // In the default opaque mode with a black background, the ink is the 20-pixel cell itself,
    // centred in 100 rows: the top is (100 - 20) / 2 = 40 and the bottom is 59.
    EXPECT_EQ(ink.top(), 40);
    EXPECT_EQ(ink.bottom(), 59);
}

} // namespace
