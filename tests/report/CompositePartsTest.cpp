// The Word report draws each half of an inspection's composite picture on its own: each half must
// be exactly that part of the whole picture, and a photograph no pen line reaches is used as read.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "core/PhotoFiles.h"
#include "report/Composite.h"
#include "report/InspectionReport.h"
#include "report/ReportContent.h"

#include <gtest/gtest.h>

#include <QRectF>

using namespace orvalen;
using namespace orvalen::test;

class CompositePartsTest : public TempDirTest {
protected:
    ReportProject Project(const std::vector<PenStroke>& strokes)
    {
        const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
        SnapshotShape shape;
        shape.Samples = [](int x, int y) { return std::int16_t(2000 + 20 * x + 10 * y); };
        EXPECT_TRUE(WriteSnapshot(snapshot, shape));
        const QString photo = WriteFile(QStringLiteral("photo.jpg"), EncodePicture(HalvesPicture(800, 600), "JPEG"));
        ReportProject project = MakeProject(1, snapshot, photo);
        project.Selections[0].Strokes = strokes;
        DefaultCursorChoices(project);
        return project;
    }
};

TEST_F(CompositePartsTest, EachHalfIsThatPartOfTheWholePicture)
{
    const QRect thermalHalf(0, 0, 914, 700), photoHalf(914, 0, 913, 700);
    struct Case {
        const char* Name;
        std::vector<PenStroke> Strokes;
        bool PhotoAsRead;
    };
    const Case cases[] = {
        {"no pen lines", {}, true},
        {"a line over the thermal half only", {{20, 20, 240, 180, 4, 0x00FFFFFF}}, true},
        {"a line across both halves", {{100, 50, 400, 150, 5, 0x000000FF}}, false},
        {"a wide pen whose round end reaches over the middle", {{240, 100, 255, 100, 20, 0x0000FF00}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ReportProject project = Project(c.Strokes);
        const ReportContent content(project, 0, OwnTexts());
        const InspectionSection section = content.Inspection(0, content.ReadPictures(0));
        const QImage whole = RenderCompositePicture(section);
        ASSERT_EQ(whole.size(), QSize(1827, 700));
        EXPECT_TRUE(RenderCompositePicture(section, thermalHalf) == whole.copy(thermalHalf));
        const QImage photo = RenderCompositePicture(section, photoHalf);
        ASSERT_EQ(photo.size(), photoHalf.size());
        EXPECT_EQ(photo.cacheKey() == section.Pictures.Photo.cacheKey(), c.PhotoAsRead);
        if (!c.PhotoAsRead)
            EXPECT_TRUE(photo == whole.copy(photoHalf));
    }
}

TEST_F(CompositePartsTest, AHalfDrawnIntoFewerPixelsShowsEachMeasuredPixelAsAnEvenBlock)
{
    const ReportProject project = Project({});
    const ReportContent content(project, 0, OwnTexts());
    const InspectionSection section = content.Inspection(0, content.ReadPictures(0));
    const QImage whole = RenderCompositePicture(section);
    const QImage blocks = RenderCompositePicture(section, QRect(0, 0, 914, 700), QSize(640, 480));
    ASSERT_EQ(blocks.size(), QSize(640, 480));
    // Cells along the top row, clear of the cursors and the centre mark: four by four pixels of
    // one colour, the colour the full-size picture shows in the middle of that cell.
    for (const int cell : {3, 40, 77, 150}) {
        const QRgb colour = blocks.pixel(4 * cell, 4);
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                ASSERT_EQ(blocks.pixel(4 * cell + dx, 4 + dy), colour) << cell;
        EXPECT_EQ(whole.pixel(int((cell + 0.5) * 914 / 160), int(1.5 * 700 / 120)), colour) << cell;
    }
}

TEST(CompositeStrokes, ALineReachesAnAreaWithItsPenAndRoundEnds)
{
    const QRectF photoHalf(261, 0, 261, 200);
    struct Case {
        PenStroke Stroke;
        bool Reaches;
    };
    const Case cases[] = {
        {{10, 10, 250, 190, 4, 0}, false},
        {{10, 10, 258, 10, 4, 0}, false},  // ends 2 units short of it
        {{10, 10, 258, 10, 8, 0}, true},   // its round end reaches in
        {{300, 10, 300, 10, 0, 0}, true},  // a dot, drawn one unit wide
        {{10, 100, 600, 100, 1, 0}, true}, // runs across it
        {{400, 250, 500, 300, 3, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrokesReach({c.Stroke}, photoHalf), c.Reaches) << c.Stroke.X1 << "," << c.Stroke.Y1 << " width " << c.Stroke.Width;
}
