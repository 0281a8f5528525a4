// krptool render: the exact bitmap, PNG output, overlays at a size, and the failures.
#include "TempDirTest.h"
#include "cli/Commands.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "platform/GdiCanvas.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <sstream>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::KsnWriter;

namespace {

class RenderCommand : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        KsnWriter w;
        w.PaletteCode = 0; // grey
        // Samples vary with position, 1000 + 5x + 3y, so neighbouring pixels differ; (0, 0) gives
        // 1000 and (159, 119) gives 1000 + 795 + 357 = 2152.
        w.SetDisplaySamples([](int x, int y) { return static_cast<std::int16_t>(1000 + 5 * x + 3 * y); });
        w.AddCursorAtDisplay(40, 30);
        w.AddCursorAtDisplay(120, 90);
        Snapshot = PathOf("scene.ksn").toStdString();
        ASSERT_TRUE(w.WriteFile(Snapshot));
    }

    // Only standard error is kept in Err; standard output is discarded.
    int Render(const Args& args)
    {
        std::ostringstream out, err;
        const int code = RunRender(args, out, err);
        Err = err.str();
        return code;
    }

    // Returns an empty array when the file cannot be opened.
    QByteArray Read(const QString& name)
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::string Out(const char* name) { return PathOf(name).toStdString(); }

    std::string Snapshot;
    std::string Err;
};

TEST_F(RenderCommand, BmpIsTheRenderedBitmapBehindAFileHeader)
{
    ASSERT_EQ(Render({Snapshot, Out("a.bmp")}), ExitOk) << Err;
    const QByteArray bytes = Read("a.bmp");
    // 57600 = 160 × 120 × 3: rows of 160 three-byte pixels are 480 bytes, already a multiple of
    // four, so no row padding. The file and info headers add 14 + 40 bytes.
    ASSERT_EQ(bytes.size(), 14 + 40 + 57600);
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(u32(2), 57654u);  // bfSize
    EXPECT_EQ(u32(10), 54u);    // bfOffBits: no colour table
    // Offset 14 holds the info header's size, 40; offset 22 is the height and offset 28 the bits
    // per pixel.
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(static_cast<qint32>(u32(22)), 120); // positive height: bottom-up
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
    DibImage dib;
    ASSERT_TRUE(RenderSnapshotToDib(Snapshot, dib));
    // The bytes after the 54-byte headers must match the rendered DIB exactly.
    EXPECT_EQ(bytes.mid(54), QByteArray(reinterpret_cast<const char*>(dib.Bits().data()), 57600));
}

TEST_F(RenderCommand, PngHoldsTheSamePixels)
{
    ASSERT_EQ(Render({Snapshot, Out("a.png")}), ExitOk) << Err;
    const QImage png(PathOf("a.png"));
    DibImage dib;
    ASSERT_TRUE(RenderSnapshotToDib(Snapshot, dib));
    // The PNG is converted to RGB888 first so it compares against DibToQImage's format.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888), DibToQImage(dib));
}

TEST_F(RenderCommand, OverlaysAtASize)
{
    // Options may come before the positionals; 640x480 is four times the 160 by 120 default.
    ASSERT_EQ(Render({"--overlays", "--size", "640x480", Snapshot, Out("big.png")}), ExitOk) << Err;
    const QImage image(PathOf("big.png"));
    ASSERT_EQ(image.size(), QSize(640, 480));
    std::uint32_t bright = 0, dark = 0;
    // Index 1 picks the colours of the second cursor; only the bright one is checked.
    cKSN::GetCursorColours(1, bright, dark);
    // Cursor 2 is drawn at display (120, 90), i.e. (480, 360) at four times the size.
    EXPECT_EQ(image.pixel(480, 360) | 0xFF000000, qRgb(RedOf(bright), GreenOf(bright), BlueOf(bright)));
    // The centre circle is green around (320, 240).
    EXPECT_EQ(image.pixel(320, 232) | 0xFF000000, qRgb(0, 255, 0));

    // Default size with overlays, as a BMP.
    ASSERT_EQ(Render({Snapshot, Out("small.bmp"), "--overlays"}), ExitOk) << Err;
    const QImage small(PathOf("small.bmp"));
    ASSERT_EQ(small.size(), QSize(160, 120));
    // Index 0 is the first cursor, drawn at (40, 30) at the default size.
    cKSN::GetCursorColours(0, bright, dark);
    EXPECT_EQ(small.pixel(40, 30) | 0xFF000000, qRgb(RedOf(bright), GreenOf(bright), BlueOf(bright)));
}

TEST_F(RenderCommand, Failures)
{
    // Not a snapshot.
    const std::string bad = WriteFile("bad.ksn", "hello").toStdString();
    EXPECT_EQ(Render({bad, Out("x.bmp")}), ExitBadInput);
    EXPECT_EQ(Err, "Could not open KSN\n");
    EXPECT_EQ(Render({Out("missing.ksn"), Out("x.bmp")}), ExitBadInput);
    // For a missing file the same message is followed by the path and the system's error text.
    EXPECT_EQ(Err, "Could not open KSN\n" + Out("missing.ksn") + ": No such file or directory\n");
    // A valid snapshot without an image.
    KsnWriter w;
    // A sample count of zero makes a snapshot that opens but has no image.
    w.SampleCount = 0;
    const std::string empty = Out("empty.ksn");
    ASSERT_TRUE(w.WriteFile(empty));
    EXPECT_EQ(Render({empty, Out("x.png")}), ExitBadInput);
    EXPECT_EQ(Err, "Failed to get bitmap from snapshot\n");
    // No output is created when there is no bitmap.
    EXPECT_FALSE(QFile::exists(PathOf("x.png")));
    // An output that cannot be written (its parent is a regular file).
    EXPECT_EQ(Render({Snapshot, Snapshot + "/out.bmp"}), ExitBadInput);
    EXPECT_FALSE(Err.empty());
}

TEST_F(RenderCommand, WrongUsage)
{
    // The cases are: no arguments, one positional, a .jpg extension, no extension, zero width,
    // width 4097, a size with no "x", a negative height, --size taking the snapshot path as its
    // value, an unknown option, and three positionals.
    const std::vector<Args> wrong = {
        {},
        {Snapshot},
        {Snapshot, Out("a.jpg")},
        {Snapshot, Out("a")},
        {"--size", "0x10", Snapshot, Out("a.png")},
        {"--size", "4097x10", Snapshot, Out("a.png")},
        {"--size", "10", Snapshot, Out("a.png")},
        {"--size", "10x-3", Snapshot, Out("a.png")},
        {"--size", Snapshot, Out("a.png")},
        {"--colour", Snapshot, Out("a.png")},
        {Snapshot, Out("a.png"), Out("b.png")},
    };
    for (const Args& args : wrong) {
        EXPECT_EQ(Render(args), ExitUsage) << ::testing::PrintToString(args);
        EXPECT_FALSE(Err.empty());
    }
    // 4096 is accepted as a width, and a height of 1 is allowed.
    EXPECT_EQ(Render({"--size", "4096x1", Snapshot, Out("wide.png")}), ExitOk) << Err;
    EXPECT_EQ(QImage(PathOf("wide.png")).size(), QSize(4096, 1));
}

} // namespace

TEST_F(RenderCommand, ToolsAreDrawnWhiteOnADarkOutlineWhereTheyMeasure)
{
    ASSERT_EQ(Render({"--size", "640x480", "--box", "10,20,30,15", "--spot", "100,60", Snapshot, Out("tools.png")}), ExitOk)
        << Err;
    const QImage image(PathOf("tools.png"));
    ASSERT_EQ(image.size(), QSize(640, 480));
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    // The box covers cells 10..39 x 20..34: pixels 40..159 x 80..139 at four times the size.
    for (const int y : {120, 130}) {
        // The box's left edge column 40 is white, and columns 39 and 41 on either side are the
        // dark outline.
        EXPECT_EQ(image.pixel(40, y) | 0xFF000000, white) << y;
        EXPECT_EQ(image.pixel(39, y) | 0xFF000000, black) << y;
        EXPECT_EQ(image.pixel(41, y) | 0xFF000000, black) << y;
        EXPECT_EQ(image.pixel(159, y) | 0xFF000000, white) << y;
    }
    // Row 139 is the box's bottom edge, the last row of cell 34 at four times the size: 34 × 4 +
    // 3.
    EXPECT_EQ(image.pixel(100, 139) | 0xFF000000, white);
    // The spot is a plus sign at the centre of cell (100, 60).
    EXPECT_EQ(image.pixel(402, 242) | 0xFF000000, white);
    // Five pixels left of and five pixels above the spot's centre lie on the dark outline, not the
    // white plus sign.
    EXPECT_EQ(image.pixel(397, 242) | 0xFF000000, black);
    EXPECT_EQ(image.pixel(402, 237) | 0xFF000000, black);
    // Away from the marks the picture is the snapshot's.
    ASSERT_EQ(Render({"--size", "640x480", Snapshot, Out("plain.png")}), ExitOk) << Err;
    const QImage plain(PathOf("plain.png"));
    // A corner far from both marks matches the unmarked render, while a pixel on the box edge does
    // not.
    EXPECT_EQ(image.pixel(600, 20), plain.pixel(600, 20));
    EXPECT_NE(image.pixel(40, 120), plain.pixel(40, 120));
}

TEST_F(RenderCommand, AnInspectionAsItsReportPageShowsIt)
{
    ReportProject project;
    // One selection pointing at the test snapshot, with no photo; the record uses cursor 0 for
    // both choices, a rainbow palette and a box where the previous test drew one.
    project.Selections.push_back({QString::fromStdString(Snapshot), QString(), {}});
    project.Records.emplace_back();
    project.Records[0].FirstCursor = 0;
    project.Records[0].SecondCursor = 0;
    project.Records[0].Extras.Palette = PaletteKind::Rainbow;
    project.Records[0].Extras.Tools = {{ToolKind::Box, "Bx1", 10, 20, 30, 15, {}}};
    const std::string krp = WriteFile("p.krp", WriteKrpProject(project)).toStdString();
    // The inspection number is one-based: in the cases below, 0 is a usage error and 2, past the
    // single record, is bad input.
    ASSERT_EQ(Render({"--size", "640x480", "--inspection", krp, "1", Out("insp.png")}), ExitOk) << Err;
    const QImage image(PathOf("insp.png"));
    // (40, 130) lies on the box's left edge, so the record's tool is drawn.
    EXPECT_EQ(image.pixel(40, 130) | 0xFF000000, qRgb(255, 255, 255));

    // The same snapshot stored with the rainbow palette, without marks.
    KsnWriter w;
    w.PaletteCode = 2;
    // The same sample function as SetUp, so only the stored palette differs from the scene
    // snapshot.
    w.SetDisplaySamples([](int x, int y) { return static_cast<std::int16_t>(1000 + 5 * x + 3 * y); });
    const std::string rainbow = PathOf("rainbow.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(rainbow));
    ASSERT_EQ(Render({"--size", "640x480", rainbow, Out("rainbow.png")}), ExitOk) << Err;
    const QImage want(PathOf("rainbow.png"));
    // Points away from the box must match the snapshot stored with that palette, showing the
    // record's palette replaced the snapshot's grey.
    for (const QPoint p : {QPoint(600, 20), QPoint(300, 400), QPoint(10, 470)})
        EXPECT_EQ(image.pixel(p), want.pixel(p)) << p.x() << "," << p.y();

    const struct {
        Args Arguments;
        int Code;
    } wrong[] = {
        {{"--inspection", krp, "0", Out("x.png")}, ExitUsage},
        {{"--inspection", krp, "2", Out("x.png")}, ExitBadInput},
        {{"--overlays", "--inspection", krp, "1", Out("x.png")}, ExitUsage},
        {{"--box", "1,1,200,1", Snapshot, Out("x.png")}, ExitUsage},
    };
    for (const auto& c : wrong)
        EXPECT_EQ(Render(c.Arguments), c.Code) << c.Arguments[c.Arguments.size() - 2];
    // No failing case wrote the output file.
    EXPECT_FALSE(QFile::exists(PathOf("x.png")));
}
