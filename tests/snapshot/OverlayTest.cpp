// Overlays drawn on a QImage: the centre circle, cursor crosses with their clipped outlines, and
// a DibImage stretched onto the canvas.
#include "core/KsnWriter.h"
#include "snapshot/draw/KsnOverlays.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include <QPainter>

using namespace orvalen;

namespace {

// Pixels are OR-ed with 0xFF000000 before every comparison, so this opaque white matches whatever
// alpha byte a pixel carries.
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// RedOf, GreenOf and BlueOf split the ColorRef; qRgb makes the result opaque, so it compares equal
// to the OR-ed pixels.
QRgb Q(ColorRef c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// Draws with a fresh canvas on the image.
template <typename F>
void Paint(QImage& image, F&& draw)
{
    // The painter is destroyed when Paint returns, which ends painting, so the image is complete
    // by the time the caller checks it.
    QPainter painter(&image);
    GdiCanvas canvas(painter);
    draw(canvas);
}

// The painted area as text: '.' white, 'B' bright, 'D' dark, '?' anything else.
std::string Map(const QImage& image, QRect area, QRgb bright, QRgb dark)
{
    // One text line per row, top to bottom, each ending in '\n'; bright and dark get their alpha
    // forced, so callers may pass values with a zero top byte.
    std::string s;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000;
            s += p == kWhite ? '.' : p == (bright | 0xFF000000) ? 'B' : p == (dark | 0xFF000000) ? 'D' : '?';
        }
        s += '\n';
    }
    return s;
}

// The union of all non-white pixels; it is an empty QRect when nothing was drawn.
QRect InkBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) != kWhite)
                r |= QRect(x, y, 1, 1);
    return r;
}

void LoadCursors(cKSN& ksn, std::vector<test::KsnCursor> cursors)
{
    test::KsnWriter w;
    w.Cursors = std::move(cursors);
    const auto bytes = w.Bytes();
    // An ASSERT in a void helper only leaves the helper, so a failed load here does not stop the
    // calling test.
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
}

// A default cKSN is enough for the circle, which depends only on the rectangle. The inked bounds
// must equal Box exactly, and every inked pixel must be pure green.
TEST(Overlays, CentreCircleSitsInItsBoxInGreen)
{
    struct Row {
        int W, H;
        QRect Box; // inclusive pixel box the outline must span
    };
    // 160 x 120: box (78, 58)-(82, 62); 106 x 80: (51, 38)-(54, 41) after truncation.
    for (const Row& r : {Row{160, 120, QRect(QPoint(78, 58), QPoint(81, 61))}, Row{106, 80, QRect(QPoint(51, 38), QPoint(53, 40))},
                         Row{640, 480, QRect(QPoint(312, 232), QPoint(327, 247))}}) {
        QImage image = Blank(r.W, r.H);
        cKSN ksn;
        Paint(image, [&](GdiCanvas& dc) { DrawCentreCircle(ksn, &dc, {0, 0, r.W, r.H}); });
        EXPECT_EQ(InkBounds(image), r.Box) << r.W;
        for (int y = 0; y < r.H; ++y) {
            for (int x = 0; x < r.W; ++x) {
                if ((image.pixel(x, y) | 0xFF000000) != kWhite) {
                    ASSERT_EQ(image.pixel(x, y) | 0xFF000000, qRgb(0, 255, 0));
                }
            }
        }
        // Hollow: the centre stays white (big enough to have an inside).
        if (r.W == 640) {
            // At 640 x 480 the outline is 16 pixels across, so an unpainted inside can be checked
            // at the centre.
            EXPECT_EQ(image.pixel(320, 240) | 0xFF000000, kWhite);
        }
    }
}

// Display x is 159 minus camera x, and y is not mirrored. Each arm reaches 5 pixels from the
// centre, so columns 160 to 164 and rows -5 to -1 fall outside the rectangle and are dropped.
TEST(Overlays, CursorAtTheCornerIsClippedToTheRectangle)
{
    // Camera (0, 0) is drawn at display (159, 0): both outlines are cut by the top and right edges.
    QImage image = Blank(160, 120);
    cKSN ksn;
    LoadCursors(ksn, {{0, 0}});
    Paint(image, [&](GdiCanvas& dc) { DrawCursor(ksn, &dc, {0, 0, 160, 120}, 0); });
    std::uint32_t bright = 0, dark = 0;
    cKSN::GetCursorColours(0, bright, dark);
    EXPECT_EQ(Map(image, QRect(150, 0, 10, 8), Q(bright), Q(dark)),
              "....DBBBBB\n"
              "....DDDDDB\n"
              "........DB\n"
              "........DB\n"
              "........DB\n"
              "........DD\n"
              "..........\n"
              "..........\n");
    EXPECT_EQ(InkBounds(image), QRect(QPoint(154, 0), QPoint(159, 5)));
}

TEST(Overlays, CursorInsideIsAPlusWithOutlinedArms)
{
    QImage image = Blank(160, 120);
    cKSN ksn;
    // Camera x 139 maps to display x 20, and the map window 14..26 by 24..36 is centred on (20,
    // 30).
    LoadCursors(ksn, {{159 - 20, 30}});
    Paint(image, [&](GdiCanvas& dc) { DrawCursor(ksn, &dc, {0, 0, 160, 120}, 0); });
    std::uint32_t bright = 0, dark = 0;
    cKSN::GetCursorColours(0, bright, dark);
    // The bright arms reach 4 pixels from the centre, and a one-pixel dark outline surrounds them,
    // closing at 5.
    EXPECT_EQ(Map(image, QRect(14, 24, 13, 13), Q(bright), Q(dark)),
              ".............\n"
              ".....DDD.....\n"
              ".....DBD.....\n"
              ".....DBD.....\n"
              ".....DBD.....\n"
              ".DDDDDBDDDDD.\n"
              ".DBBBBBBBBBD.\n"
              ".DDDDDBDDDDD.\n"
              ".....DBD.....\n"
              ".....DBD.....\n"
              ".....DBD.....\n"
              ".....DDD.....\n"
              ".............\n");
}

// Worked numbers: (159 - 80) * 106 / 160 = 52.3375 and 60 * 80 / 120 = 40. The cross is then drawn
// full size, 5 pixels each way.
TEST(Overlays, CursorPositionOnAThumbnail)
{
    // 106 x 80: camera (80, 60) lands at (52, 40): 52.3375 and 40.0 truncated.
    QImage image = Blank(106, 80);
    cKSN ksn;
    LoadCursors(ksn, {{80, 60}});
    Paint(image, [&](GdiCanvas& dc) { DrawAllCursors(ksn, &dc, {0, 0, 106, 80}); });
    std::uint32_t bright = 0, dark = 0;
    cKSN::GetCursorColours(0, bright, dark);
    EXPECT_EQ(image.pixel(52, 40) | 0xFF000000, Q(bright));
    EXPECT_EQ(InkBounds(image), QRect(QPoint(47, 35), QPoint(57, 45)));
}

// Starting bright and dark at 1 shows the call wrote both. The top byte of bright must be zero.
// Index -1, 10 and 1000 all give white on black, a bright colour none of the ten cursors uses.
TEST(Overlays, EachCursorHasItsOwnColourWithADarkerShadeAndOthersAreWhite)
{
    // What the marks need of the colours, whatever the table holds: ten cursors told apart by
    // their bright colour, a dark shade no channel brighter than it, and white on black beyond.
    const auto channels = [](std::uint32_t c) { return std::array<int, 3>{int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)}; };
    std::set<std::uint32_t> brights;
    for (int i = 0; i < 10; ++i) {
        std::uint32_t bright = 1, dark = 1;
        cKSN::GetCursorColours(i, bright, dark);
        EXPECT_EQ(bright >> 24, 0u) << i;
        EXPECT_NE(bright, dark) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(channels(dark)[k], channels(bright)[k]) << i;
        brights.insert(bright);
    }
    EXPECT_EQ(brights.size(), 10u);
    for (int outside : {-1, 10, 1000}) {
        std::uint32_t bright = 1, dark = 1;
        cKSN::GetCursorColours(outside, bright, dark);
        EXPECT_EQ(bright, 0x00FFFFFFu) << outside;
        EXPECT_EQ(dark, 0u) << outside;
        EXPECT_EQ(brights.count(bright), 0u);
    }
}

// Cursors are at camera x 150, 120, 90 and 60, which is display x 9, 39, 69 and 99, all at y 60.
TEST(Overlays, WhichCursorsAreDrawn)
{
    std::vector<test::KsnCursor> cursors;
    for (int i = 0; i < 4; ++i)
        cursors.push_back({static_cast<std::uint16_t>(150 - 30 * i), 60});
    cKSN ksn;
    LoadCursors(ksn, cursors);
    auto brightOf = [](int i) {
        std::uint32_t b = 0, d = 0;
        cKSN::GetCursorColours(i, b, d);
        return Q(b);
    };
    auto centre = [](int i) { return QPoint(159 - (150 - 30 * i), 60); };

    QImage pair = Blank(160, 120);
    // A pair with -1 and 2 draws only cursor 2; cursor 0's centre stays white.
    Paint(pair, [&](GdiCanvas& dc) { DrawCursorPair(ksn, &dc, {0, 0, 160, 120}, -1, 2); });
    EXPECT_EQ(pair.pixel(centre(2)) | 0xFF000000, brightOf(2));
    EXPECT_EQ(pair.pixel(centre(0)) | 0xFF000000, kWhite);

    QImage all = Blank(160, 120);
    Paint(all, [&](GdiCanvas& dc) {
        DrawAllCursors(ksn, &dc, {0, 0, 160, 120});
        DrawCursor(ksn, &dc, {0, 0, 160, 120}, 10); // no position for index 10: nothing
        DrawCursor(ksn, &dc, {0, 0, 160, 120}, -3);
    });
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(all.pixel(centre(i)) | 0xFF000000, brightOf(i)) << i;
    // The bounds run from 9 - 5 to 99 + 5 and from 55 to 65, which confirms that indexes 10 and -3
    // added no ink.
    EXPECT_EQ(InkBounds(all), QRect(QPoint(centre(0).x() - 5, 55), QPoint(centre(3).x() + 5, 65)));

    // A null canvas draws nothing and does not crash.
    DrawAllCursors(ksn, nullptr, {0, 0, 160, 120});
    DrawCentreCircle(ksn, nullptr, {0, 0, 160, 120});
}

TEST(Overlays, LaterCursorsDrawOverEarlierOnes)
{
    cKSN ksn;
    // Both cursors sit at camera (79, 60), which is display (80, 60). Only the colour of the
    // second shows, so cursors are drawn in index order.
    LoadCursors(ksn, {{79, 60}, {79, 60}});
    QImage image = Blank(160, 120);
    Paint(image, [&](GdiCanvas& dc) { DrawAllCursors(ksn, &dc, {0, 0, 160, 120}); });
    std::uint32_t b = 0, d = 0;
    cKSN::GetCursorColours(1, b, d);
    EXPECT_EQ(image.pixel(80, 60) | 0xFF000000, Q(b));
}

TEST(Overlays, DibStretchesOntoTheCanvasWithoutSmoothing)
{
    // 2 x 2 bitmap: bottom row red, green; top row blue, white (rows given bottom first).
    const std::uint8_t rgb[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    DibImage dib;
    dib.CreateFromRgb(2, 2, rgb);
    QImage image = Blank(8, 6);
    // Each source pixel becomes a 4 x 3 block; (3, 2) is the last row of the top-left block, so
    // nearest-neighbour sampling keeps it blue.
    Paint(image, [&](GdiCanvas& dc) { DrawDib(dc, {0, 0, 8, 6}, dib); });
    EXPECT_EQ(image.pixel(0, 0) | 0xFF000000, qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(7, 0) | 0xFF000000, qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 5) | 0xFF000000, qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 5) | 0xFF000000, qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(3, 2) | 0xFF000000, qRgb(0, 0, 255)); // no blend at the seam

    // DibToQImage turns the bottom-first rows upright, so row 1 is the source's bottom row,
    // starting with red. An empty DibImage gives a null image.
    const QImage q = DibToQImage(dib);
    EXPECT_EQ(q.pixel(0, 1) | 0xFF000000, qRgb(255, 0, 0));
    EXPECT_TRUE(DibToQImage(DibImage()).isNull());
}

} // namespace
