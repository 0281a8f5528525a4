// Loading BMP files into a DibImage: the public BMP test suite (every file loads or is refused
// without reading outside it; good files match their reference renderings), plus files made
// here that lie about their sizes.
//
// Files of the suite that are refused on purpose: Huffman-coded (q/pal1huffmsb), embedded JPEG
// and PNG (q/rgb24jpeg, q/rgb24png), RLE24 (q/rgb24rle24) and 64-bit pixels (q/rgba64); none of
// them is a format photographs or logos come in. q/rgb24prof2 is read but not compared: its
// reference shows the colours after its embedded colour profile, which we do not apply.
#include "TempDirTest.h"
#include "snapshot/DibImage.h"
#include "snapshot/draw/KsnOverlays.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <cstring>

using namespace orvalen;

namespace {

QString SuiteDir()
{
    return QDir::cleanPath(QStringLiteral(ORVALEN_SOURCE_DIR) + QStringLiteral("/../shared/testdata/bmpsuite"));
}

// Largest difference of any colour channel over the pixels the reference shows opaque.
int MaxDifference(const QImage& mine, const QImage& reference)
{
    if (mine.size() != reference.size())
        return 1000;
    int worst = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb r = reference.pixel(x, y);
            if (qAlpha(r) < 255)
                continue;
            const QRgb m = mine.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(r) - qRed(m)), std::abs(qGreen(r) - qGreen(m)),
                              std::abs(qBlue(r) - qBlue(m))});
        }
    }
    return worst;
}

// Draws the image stretched onto a canvas, as the pages do.
void DrawIt(const DibImage& dib)
{
    QImage target(64, 48, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    GdiCanvas dc(painter);
    DrawDib(dc, {0, 0, 64, 48}, dib);
}

TEST(BmpSuite, EveryFileLoadsOrIsRefusedAndDraws)
{
    const QDir root(SuiteDir());
    if (!root.exists())
        GTEST_SKIP() << "BMP test suite not found at " << SuiteDir().toStdString();
    const QStringList mayFail = {"q/pal1huffmsb.bmp", "q/rgb24jpeg.bmp", "q/rgb24png.bmp", "q/rgb24rle24.bmp",
                                 "q/rgba64.bmp"};
    int files = 0;
    for (const QString folder : {"g", "q", "b", "x"}) {
        for (const QString& name : QDir(root.filePath(folder)).entryList({"*.bmp"}, QDir::Files)) {
            ++files;
            const QString rel = folder + "/" + name;
            DibImage dib(root.filePath(rel).toStdString());
            if (folder == "g" || (folder == "q" && !mayFail.contains(rel))) {
                EXPECT_TRUE(dib.IsValid()) << rel.toStdString();
            }
            if (dib.IsValid()) {
                EXPECT_EQ(dib.Bits().size(), static_cast<std::size_t>(dib.Stride()) * dib.Height());
                DrawIt(dib);
            }
        }
    }
    EXPECT_GT(files, 90);
}

TEST(BmpSuite, GoodFilesMatchTheirReferences)
{
    const QDir root(SuiteDir());
    if (!root.exists())
        GTEST_SKIP() << "BMP test suite not found at " << SuiteDir().toStdString();
    struct Row {
        const char* File;
        const char* Reference;
    };
    const Row rows[] = {
        // good
        {"g/pal1.bmp", "pal1"}, {"g/pal1bg.bmp", "pal1bg"}, {"g/pal1wb.bmp", "pal1"}, {"g/pal4.bmp", "pal4"},
        {"g/pal4gs.bmp", "pal4gs"}, {"g/pal4rle.bmp", "pal4"}, {"g/pal8-0.bmp", "pal8"}, {"g/pal8.bmp", "pal8"},
        {"g/pal8gs.bmp", "pal8gs"}, {"g/pal8nonsquare.bmp", "pal8nonsquare-e"}, {"g/pal8os2.bmp", "pal8"},
        {"g/pal8rle.bmp", "pal8"}, {"g/pal8topdown.bmp", "pal8"}, {"g/pal8v4.bmp", "pal8"}, {"g/pal8v5.bmp", "pal8"},
        {"g/pal8w124.bmp", "pal8w124"}, {"g/pal8w125.bmp", "pal8w125"}, {"g/pal8w126.bmp", "pal8w126"},
        {"g/rgb16-565.bmp", "rgb16-565"}, {"g/rgb16-565pal.bmp", "rgb16-565"}, {"g/rgb16.bmp", "rgb16"},
        {"g/rgb16bfdef.bmp", "rgb16"}, {"g/rgb24.bmp", "rgb24"}, {"g/rgb24pal.bmp", "rgb24"},
        {"g/rgb32.bmp", "rgb24"}, {"g/rgb32bf.bmp", "rgb24"}, {"g/rgb32bfdef.bmp", "rgb24"},
        // questionable ones we read (pixels an RLE stream leaves out take colour 0: the "-0" renderings)
        {"q/pal1p1.bmp", "pal1p1"}, {"q/pal2.bmp", "pal2"}, {"q/pal2color.bmp", "pal2color"},
        {"q/pal4rlecut.bmp", "pal4rlecut-0"}, {"q/pal4rletrns.bmp", "pal4rletrns-0"}, {"q/pal8offs.bmp", "pal8"},
        {"q/pal8os2-hs.bmp", "pal8"}, {"q/pal8os2-sz.bmp", "pal8"}, {"q/pal8os2sp.bmp", "pal8"},
        {"q/pal8os2v2-16.bmp", "pal8"}, {"q/pal8os2v2-40sz.bmp", "pal8"}, {"q/pal8os2v2-sz.bmp", "pal8"},
        {"q/pal8os2v2.bmp", "pal8"}, {"q/pal8oversizepal.bmp", "pal8"}, {"q/pal8rlecut.bmp", "pal8rlecut-0"},
        {"q/pal8rletrns.bmp", "pal8rletrns-0"}, {"q/rgb16-231.bmp", "rgb16-231"}, {"q/rgb16-3103.bmp", "rgb16-3103"},
        {"q/rgb16faketrns.bmp", "rgb16"}, {"q/rgb24largepal.bmp", "rgb24"}, {"q/rgb24lprof.bmp", "rgb24"},
        {"q/rgb24prof.bmp", "rgb24"}, {"q/rgb32-7187.bmp", "rgb32-7187"}, {"q/rgb32fakealpha.bmp", "fakealpha"},
        {"q/rgba16-1924.bmp", "rgba16-1924"}, {"q/rgba16-4444.bmp", "rgba16-4444"},
        {"q/rgba16-5551.bmp", "rgba16-5551"}, {"q/rgba32-1.bmp", "rgba32"}, {"q/rgba32-2.bmp", "rgba32"},
        {"q/rgba32-1010102.bmp", "rgba32-1010102"}, {"q/rgba32-61754.bmp", "rgba32-61754"},
        {"q/rgba32-81284.bmp", "rgba32-81284"}, {"q/rgba32abf.bmp", "rgba32"}, {"q/rgba32h56.bmp", "rgba32"},
    };
    for (const Row& r : rows) {
        DibImage dib(root.filePath(r.File).toStdString());
        ASSERT_TRUE(dib.IsValid()) << r.File;
        const QImage reference(root.filePath(QStringLiteral("reference/%1.png").arg(r.Reference)));
        ASSERT_FALSE(reference.isNull()) << r.Reference;
        // Channels of fewer than 8 bits may widen with a rounding that differs by one.
        EXPECT_LE(MaxDifference(DibToQImage(dib), reference), 2) << r.File;
    }
}

// ---- files made here ----

void Put16(QByteArray& b, int at, int v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(QByteArray& b, int at, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 4 x 2 8-bit BMP with a 3-entry colour table: indexes laid out as the test gives them.
QByteArray Pal8(int width, int height, const QByteArray& pixels, int compression = 0)
{
    QByteArray b(54 + 12, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 54 + 12);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, height);
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 30, compression);
    Put32(b, 46, 3);
    const char table[] = {0, 0, 0, 0, 0, 0, char(255), 0, char(255), 0, 0, 0}; // black, red, blue
    std::memcpy(b.data() + 54, table, 12);
    b += pixels;
    Put32(b, 2, b.size());
    return b;
}

bool Load(DibImage& dib, const QByteArray& bytes)
{
    return dib.LoadBmpMemory(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

std::string Colours(const DibImage& dib)
{
    std::string s;
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            std::uint8_t b = 0, g = 0, r = 0;
            dib.PixelAt(x, y, b, g, r);
            s += r == 255 ? 'R' : b == 255 ? 'B' : (r | g | b) == 0 ? '0' : '?';
        }
        s += '\n';
    }
    return s;
}

TEST(BmpLoad, PalettedRowsAreBottomUpAndPadded)
{
    // Bottom row R B R B, top row B B 0 R; rows are 4 bytes, no padding needed.
    DibImage dib;
    ASSERT_TRUE(Load(dib, Pal8(4, 2, QByteArray("\x01\x02\x01\x02\x02\x02\x00\x01", 8))));
    EXPECT_EQ(Colours(dib), "BB0R\nRBRB\n");
    EXPECT_EQ(dib.ColourTable().size(), 12u);
    // Top-down rows with a 3-pixel width padded to 4 bytes.
    ASSERT_TRUE(Load(dib, Pal8(3, -2, QByteArray("\x01\x02\x01\x00\x02\x02\x00\x00", 8))));
    EXPECT_EQ(Colours(dib), "RBR\nBB0\n");
}

TEST(BmpLoad, Rle8RunsDeltasAndAbsoluteRuns)
{
    // Row 0: run of 2 R, absolute run B R B (padded), end of line; row 1: delta 2 right, 1 B, end.
    const QByteArray rle("\x02\x01\x00\x03\x02\x01\x02\x00\x00\x00"
                         "\x00\x02\x02\x00\x01\x02\x00\x01",
                         18);
    DibImage dib;
    ASSERT_TRUE(Load(dib, Pal8(6, 2, rle, 1)));
    EXPECT_EQ(Colours(dib), "00B000\nRRBRB0\n");
}

TEST(BmpLoad, FilesThatLieAreRefusedWithoutReadingOutside)
{
    DibImage dib;
    // Pixel data shorter than the size promises.
    EXPECT_FALSE(Load(dib, Pal8(4, 3, QByteArray("\x01\x02\x01\x02", 4))));
    // Colour indexes past the table draw black.
    EXPECT_TRUE(Load(dib, Pal8(4, 1, QByteArray("\xFF\x07\x01\x00", 4))));
    EXPECT_EQ(Colours(dib), "00R0\n");
    // A huge size in a tiny file, zero and negative widths, a bad signature, an offset past the end.
    QByteArray huge = Pal8(4, 1, QByteArray(4, '\1'));
    Put32(huge, 18, 100000);
    Put32(huge, 22, 100000);
    EXPECT_FALSE(Load(dib, huge));
    QByteArray hugeRle = Pal8(4, 1, QByteArray("\x00\x01", 2), 1);
    Put32(hugeRle, 18, 0x7FFFFFFF);
    EXPECT_FALSE(Load(dib, hugeRle));
    // An RLE picture far larger than its few bytes could paint, though under the pixel limit.
    QByteArray bigRle = Pal8(4, 1, QByteArray("\x00\x01", 2), 1);
    Put32(bigRle, 18, 4000);
    Put32(bigRle, 22, 4000);
    EXPECT_FALSE(Load(dib, bigRle));
    QByteArray zero = Pal8(4, 1, QByteArray(4, '\1'));
    Put32(zero, 18, 0);
    EXPECT_FALSE(Load(dib, zero));
    QByteArray negative = Pal8(4, 1, QByteArray(4, '\1'));
    Put32(negative, 18, -4);
    EXPECT_FALSE(Load(dib, negative));
    QByteArray signature = Pal8(4, 1, QByteArray(4, '\1'));
    signature[0] = 'X';
    EXPECT_FALSE(Load(dib, signature));
    QByteArray offset = Pal8(4, 1, QByteArray(4, '\1'));
    Put32(offset, 10, 5000);
    EXPECT_FALSE(Load(dib, offset));
    QByteArray header = Pal8(4, 1, QByteArray(4, '\1'));
    Put32(header, 14, 5000);
    EXPECT_FALSE(Load(dib, header));
    // Every prefix of a good file is handled (most are refused).
    const QByteArray good = Pal8(4, 2, QByteArray("\x01\x02\x01\x02\x02\x02\x00\x01", 8));
    for (int n = 0; n < good.size(); ++n) {
        Load(dib, good.left(n));
        EXPECT_FALSE(dib.IsValid()) << n;
    }
    EXPECT_FALSE(dib.LoadBmpMemory(nullptr, 100));
}

class BmpFiles : public TempDirTest {};

TEST_F(BmpFiles, LoadsWhatQtWritesAndRefusesWhatIsNotThere)
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(x * 50, y * 100, 7));
    const QString path = PathOf("photo.bmp");
    ASSERT_TRUE(image.save(path, "BMP"));
    DibImage dib(path.toStdString());
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(DibToQImage(dib).convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(dib.FileHeader().bfType, 0x4D42);

    EXPECT_FALSE(dib.LoadBmpFile(PathOf("missing.bmp").toStdString()));
    EXPECT_FALSE(dib.IsValid());
    EXPECT_FALSE(dib.LoadBmpFile(""));
    EXPECT_FALSE(dib.LoadBmpFile(Dir.path().toStdString()));
    EXPECT_FALSE(dib.LoadBmpFile((path + "/x.bmp").toStdString()));
}

} // namespace
