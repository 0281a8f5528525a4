// Layout facts of the report checked on pages rendered to 300-dpi images: the logo's fitted size
// and position, the composite picture's place and scale, the pen lines, the cursor label colours
// and the 5-unit pen the title page leaves for every later page.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/InspectionReport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRect>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// Bounding box of the pixels of one colour (within a tolerance) inside an area.
QRect BoxOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (match(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool Near(QRgb c, int r, int g, int b, int tolerance = 40)
{
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance && std::abs(qBlue(c) - b) <= tolerance;
}
bool IsWhite(QRgb c) { return Near(c, 255, 255, 255, 0); }
bool IsBlack(QRgb c) { return Near(c, 0, 0, 0, 0); }

int CountInColumn(const QImage& image, int x, int top, int bottom, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace

class ReportLayoutTest : public TempDirTest {
protected:
    QString Snapshot(const SnapshotShape& shape = {})
    {
        const QString path = PathOf(QStringLiteral("snap%1.ksn").arg(++Snapshots));
        EXPECT_TRUE(WriteSnapshot(path, shape));
        return path;
    }
    int Snapshots = 0;
};

TEST_F(ReportLayoutTest, LogoIsFittedIntoTheTopAndCentredAndTheTitleFollowsIt)
{
    struct Case {
        int Width, Height;
        QRect Expected;
    };
    // At 300 dpi a logo's pixels are device units as they are.
    const Case cases[] = {
        {3000, 500, QRect(0, 50, 2480, 413)},
        {1000, 1000, QRect(850, 50, 780, 780)},
        {2000, 300, QRect(240, 50, 2000, 300)},
    };
    for (const Case& c : cases) {
        const QString logo = PathOf(QStringLiteral("logo%1x%2.png").arg(c.Width).arg(c.Height));
        ASSERT_TRUE(WriteSolidPicture(logo, c.Width, c.Height, qRgb(0, 0, 255), 300));
        ReportProject project = MakeProject(0, QString());
        project.Title.LogoPath = logo;
        const QImage page = RenderReportPages(project, 0, {0}).at(0);
        const QRect logoBox = BoxOf(page, QRect(0, 0, 2480, 1000), [](QRgb p) { return Near(p, 0, 0, 255); });
        EXPECT_EQ(logoBox, c.Expected) << c.Width << "x" << c.Height;

        // The title's text lies in the band 100 to 170 units below the logo, and nothing is
        // drawn between the logo and that band.
        const int l = c.Expected.height();
        const QRect title = BoxOf(page, QRect(0, 50 + l, 2480, 1150 - (50 + l)), IsBlack);
        EXPECT_GE(title.top(), l + 100);
        EXPECT_LT(title.bottom(), l + 170);
        EXPECT_NEAR(title.center().x(), 1240, 5); // centred
    }

    // Without a logo (or with one that does not load) the title moves up.
    ReportProject project = MakeProject(0, QString());
    project.Title.LogoPath = WriteFile(QStringLiteral("notalogo.png"), QByteArray("garbage"));
    const QImage page = RenderReportPages(project, 0, {0}).at(0);
    const QRect title = BoxOf(page, QRect(0, 0, 2480, 1150), IsBlack);
    EXPECT_GE(title.top(), 100);
    EXPECT_LT(title.bottom(), 170);
}

TEST_F(ReportLayoutTest, CompositeFillsItsRectangleThermalLeftPhotoRight)
{
    SnapshotShape shape;
    shape.Cursors = {};
    shape.Samples = [](int x, int y) -> std::int16_t { return static_cast<std::int16_t>(2000 + 10 * x + 5 * y); };
    const QString photo = PathOf(QStringLiteral("green.jpg"));
    ASSERT_TRUE(WriteSolidPicture(photo, 1600, 1200, qRgb(0, 200, 0)));
    ReportProject project = MakeProject(2, Snapshot(shape), photo);
    project.Selections[1].PhotoPath = PathOf(QStringLiteral("missing.jpg")); // named but not there
    const std::vector<QImage> pages = RenderReportPages(project, 0, {2, 3});
    const QImage& page = pages.at(0);

    const auto isPhoto = [](QRgb p) { return Near(p, 0, 200, 0, 12); };
    const auto isThermal = [&](QRgb p) { return !IsWhite(p) && !isPhoto(p); };
    // Thermal half: (326, 1200) to (1239.5, 1900); photograph: on to 2153.
    EXPECT_EQ(BoxOf(page, QRect(300, 1180, 1900, 740), isPhoto), QRect(1240, 1200, 913, 700));
    // (The captions above end at 1190.)
    const QRect thermal = BoxOf(page, QRect(300, 1192, 1900, 728), isThermal);
    EXPECT_EQ(thermal.left(), 326);
    EXPECT_EQ(thermal.top(), 1200);
    EXPECT_EQ(thermal.bottom(), 1899);
    EXPECT_NEAR(thermal.right(), 1239, 1);
    // Thermal pixels are square blocks, not smoothed: a 160-pixel row shows 160 colours at most.
    QSet<QRgb> colours;
    for (int x = 326; x < 1239; ++x)
        colours.insert(page.pixel(x, 1300));
    EXPECT_LE(colours.size(), 160);
    EXPECT_GE(colours.size(), 100);

    // A photograph that does not load leaves its half unpainted.
    EXPECT_EQ(BoxOf(pages.at(1), QRect(1245, 1205, 900, 690), [](QRgb p) { return !IsWhite(p); }), QRect());
}

TEST_F(ReportLayoutTest, PenLinesAreScaledWithTheCompositeAndClippedToIt)
{
    ReportProject project = MakeProject(1, Snapshot());
    // Horizontal lines in composite units over the photograph half (which is white: no photo).
    project.Selections[0].Strokes = {
        {300, 100, 500, 100, 2, static_cast<std::int32_t>(Rgb(255, 0, 0))},
        {300, 150, 500, 150, 0, static_cast<std::int32_t>(Rgb(255, 0, 0))},
        {400, 80, 400, 120, 4, static_cast<std::int32_t>(Rgb(0, 0, 255))}, // later: over the first line
        {480, 190, 700, 190, 4, static_cast<std::int32_t>(Rgb(0, 0, 255))}, // runs off the composite
    };
    const QImage page = RenderReportPages(project, 0, {2}).at(0);
    // Mostly covered by the line (its edges are smoothed).
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 150 && qBlue(p) < 150; };
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 150 && qGreen(p) < 150; };
    // Width 2 is 7 units thick at y = 1200 + 3.5 * 100; width 0 counts as 1: 3.5 units.
    EXPECT_NEAR(CountInColumn(page, 1800, 1500, 1600, red), 7, 1);
    EXPECT_NEAR(CountInColumn(page, 1800, 1680, 1780, red), 3.5, 1);
    EXPECT_TRUE(blue(page.pixel(326 + 1400, 1550)));
    EXPECT_FALSE(red(page.pixel(326 + 1400, 1550)));
    // The last line stops at the composite's right edge (x 2153).
    EXPECT_TRUE(blue(page.pixel(2140, 1200 + 665)));
    EXPECT_TRUE(IsWhite(page.pixel(2170, 1200 + 665)));
}

TEST_F(ReportLayoutTest, CursorMarksAndLabelsUseTheCursorColours)
{
    SnapshotShape shape;
    shape.Cursors = {{40, 60}, {120, 30}};
    ReportProject project = MakeProject(1, Snapshot(shape));
    project.Records[0].FirstCursor = 2; // cursor index 1: bright (255, 128, 0)
    project.Records[0].SecondCursor = 1; // cursor index 0: bright (0, 255, 0)
    const QImage page = RenderReportPages(project, 0, {2}).at(0);
    const auto green = [](QRgb p) { return Near(p, 0, 255, 0, 0); };
    const auto orange = [](QRgb p) { return Near(p, 255, 128, 0, 0); };

    // The first row's label is in its cursor's colour, the value stays black.
    EXPECT_FALSE(BoxOf(page, QRect(105, 2075, 320, 60), orange).isEmpty());
    EXPECT_TRUE(BoxOf(page, QRect(105, 2075, 320, 60), green).isEmpty());
    EXPECT_TRUE(BoxOf(page, QRect(435, 2075, 530, 60), orange).isEmpty());
    EXPECT_FALSE(BoxOf(page, QRect(435, 2075, 530, 60), IsBlack).isEmpty());
    EXPECT_FALSE(BoxOf(page, QRect(105, 2145, 320, 60), green).isEmpty());

    // The crosses: display (40, 60) of 160 x 120 is composite (65, 100), page (553.5, 1550);
    // display (120, 30) is composite (195, 50), page (1008.5, 1375).
    // (Searched near where they belong: the centre circle is green too.)
    const QRect first = BoxOf(page, QRect(480, 1470, 150, 160), green);
    const QRect second = BoxOf(page, QRect(326, 1200, 913, 700), orange);
    EXPECT_NEAR(first.center().x(), 555, 6);
    EXPECT_NEAR(first.center().y(), 1552, 6);
    EXPECT_NEAR(second.center().x(), 1010, 6);
    EXPECT_NEAR(second.center().y(), 1377, 6);
    EXPECT_NEAR(first.width(), 9 * 3.5, 4); // a nine-pixel cross of the composite
    EXPECT_NEAR(second.height(), 9 * 3.5, 4);
}

TEST_F(ReportLayoutTest, TitlePagePenOfFiveUnitsIsUsedByEveryLaterPage)
{
    const ReportProject project = MakeProject(1, Snapshot());
    const std::vector<QImage> pages = RenderReportPages(project, 0, {0, 1, 2, 3});
    // Title page box edge at y 1200, the contents line at y 340, an inspection box at y 300,
    // the summary header at y 270: each 5 units thick.
    EXPECT_EQ(CountInColumn(pages[0], 300, 1190, 1210, IsBlack), 5);
    EXPECT_EQ(CountInColumn(pages[1], 1500, 330, 350, IsBlack), 5);
    EXPECT_EQ(CountInColumn(pages[2], 300, 290, 310, IsBlack), 5);
    EXPECT_EQ(CountInColumn(pages[3], 1000, 260, 280, IsBlack), 5);
}
