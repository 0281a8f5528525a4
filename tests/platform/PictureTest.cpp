// Picture loading, sizes, fitting, thumbnails and stretched drawing.
#include "OddFiles.h"
#include "TempDirTest.h"
#include "core/PhotoFiles.h"

#include "platform/GdiCanvas.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

using namespace orvalen;

namespace {

// Records a test failure, naming the format, when the helper could not encode the image; the empty
// result is still returned.
QByteArray Encode(const QImage& image, const char* format, int quality = 95)
{
    QByteArray bytes = test::EncodePicture(image, format, quality);
    EXPECT_FALSE(bytes.isEmpty()) << format;
    return bytes;
}

QImage Solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A smooth gradient with some structure, so two scalers can be compared pixel by pixel.
QImage Gradient(int w, int h)
{
    // Red rises with x and green with y. Blue alternates between 40 and 200 in 100-pixel blocks
    // like a chessboard; for example, at (150, 50) the blocks sum to 1, so blue is 200.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, (x / 100 + y / 100) % 2 ? 200 : 40));
    return image;
}

bool Near(QRgb a, QColor b, int tolerance = 24)
{
    // Alpha is ignored. The default tolerance of 24 per channel absorbs JPEG and scaling error,
    // while 0 demands an exact colour.
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
        && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

// ---- FitToBox: the program's single-precision arithmetic ----

struct FitCase {
    int w, h, boxW, boxH, expectW, expectH;
};

class FitToBoxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToBoxTest, FitsWithSinglePrecisionRatio)
{
    const FitCase c = GetParam();
    EXPECT_EQ(FitToBox(c.w, c.h, c.boxW, c.boxH), QSize(c.expectW, c.expectH));
}

// For 300x50 in a 100x10 box, the width is fitted first: 100 wide and 50*100/300 = 16 high. The
// height is still over, so it becomes 10 and the width 100*10/16 = 62.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToBoxTest,
    ::testing::Values(FitCase{1000, 500, 2480, 780, 1000, 500},   // fits: never enlarged
                      FitCase{2480, 780, 2480, 780, 2480, 780},   // exactly the box
                      FitCase{4000, 3000, 2480, 780, 1040, 780},  // height overflows more
                      FitCase{1000, 1560, 2480, 780, 500, 780},
                      FitCase{4960, 780, 2480, 780, 2480, 389},   // float ratio, truncated product
                      FitCase{4960, 1560, 2480, 780, 2480, 779},
                      FitCase{300, 250, 200, 150, 180, 150},      // equal overflows: fitted by height
                      FitCase{300, 50, 100, 10, 62, 10},          // width first, then the height still too big
                      FitCase{0, 0, 2480, 780, 0, 0}));

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesZeroDivisor)
{
    // 5/2 = 2.5 rounds to 3, -2.5 to -3, and 4/3 down to 1. 105833*300/2540 = 12499.96 becomes
    // 12500.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(4, 1, 3), 1);
    EXPECT_EQ(MulDiv(105833, 300, 2540), 12500);
    EXPECT_EQ(MulDiv(7, 1, 0), -1);
    // 2^30 * 8 = 2^33 does not fit an int, so -1 is returned, as for a zero divisor.
    EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1); // does not fit an int
}

// ---- loading ----

class PictureFileTest : public TempDirTest {};

TEST_F(PictureFileTest, SizeInHimetricFollowsTheStatedResolution)
{
    QImage image = Solid(600, 300, Qt::green);
    // 11811 dots per metre is 300 dpi. 600 pixels are then 2 inches, or 5080 in HIMETRIC (0.01 mm)
    // units, and 192 pixels at 96 dpi.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    const std::optional<Picture> picture = LoadPictureFile(WriteFile("p300.jpg", Encode(image, "JPEG")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Bitmap().size(), QSize(600, 300));
    EXPECT_EQ(picture->HimetricWidth(), 5080);
    EXPECT_EQ(picture->HimetricHeight(), 2540);
    EXPECT_EQ(PictureSizeInPixels(*picture, 300, 300), QSize(600, 300));
    EXPECT_EQ(PictureSizeInPixels(*picture, 96, 96), QSize(192, 96));
}

TEST_F(PictureFileTest, PictureWithoutResolutionCountsAs96Dpi)
{
    // A JFIF header whose density unit is 0 states only an aspect ratio.
    QByteArray bytes = Encode(Solid(960, 480, Qt::green), "JPEG");
    // In this JPEG, bytes 6 to 9 hold "JFIF"; byte 13 is the density unit, and bytes 14 to 17 are
    // the two 16-bit densities, here set to 1:1.
    ASSERT_EQ(bytes.mid(6, 4), QByteArray("JFIF"));
    bytes[13] = 0;
    bytes[14] = 0; bytes[15] = 1; bytes[16] = 0; bytes[17] = 1;
    const std::optional<Picture> picture = LoadPictureFile(WriteFile("nodpi.jpg", bytes));
    ASSERT_TRUE(picture);
    // Counted as 96 dpi, 960 pixels are 10 inches, or 25400 HIMETRIC units.
    EXPECT_EQ(picture->HimetricWidth(), 25400);
    EXPECT_EQ(picture->HimetricHeight(), 12700);
}

TEST_F(PictureFileTest, BmpAndOtherFormatsDecodeWhateverTheName)
{
    const std::optional<Picture> bmp = LoadPictureFile(WriteFile("a.bmp", Encode(Solid(8, 6, Qt::red), "BMP")));
    ASSERT_TRUE(bmp);
    // BMP and PNG are lossless, so an exact colour is required.
    EXPECT_TRUE(Near(bmp->Bitmap().pixel(3, 3), Qt::red, 0));
    // No format check before decoding: a PNG named .jpg is still a picture.
    const std::optional<Picture> png = LoadPictureFile(WriteFile("really-png.jpg", Encode(Solid(5, 5, Qt::blue), "PNG")));
    ASSERT_TRUE(png);
    EXPECT_TRUE(Near(png->Bitmap().pixel(2, 2), Qt::blue, 0));
}

TEST_F(PictureFileTest, FailuresGiveNoneAndTellWhetherTheFileWasRead)
{
    QDir(Dir.path()).mkdir("folder.jpg");
    const QString notAFolder = WriteFile("plain", "x");
    struct Case {
        QString path;
        bool read;
    } cases[] = {
        {PathOf("missing.jpg"), false},
        {notAFolder + "/child.jpg", false}, // the parent is a regular file
        {PathOf("folder.jpg"), false},
        {WriteFile("empty.jpg", QByteArray()), false},
        {WriteFile("text.jpg", "this is not a picture"), true},
        {WriteFile("cut.jpg", Encode(Gradient(200, 200), "JPEG").left(20)), true},
        {QString(), false},
    };
    for (const Case& c : cases) {
        // read starts at the opposite of the expected value, which proves the loader sets it in
        // every case. An empty file counts as not read, while text and a cut JPEG are read and
        // then fail to decode.
        bool read = !c.read;
        EXPECT_FALSE(LoadPictureFile(c.path, &read)) << c.path.toStdString();
        EXPECT_EQ(read, c.read) << c.path.toStdString();
    }
}

TEST_F(PictureFileTest, BitmapRefusesOnlyLowerCaseBmpNames)
{
    const QByteArray bmp = Encode(Solid(8, 6, Qt::red), "BMP");
    QImage bitmap;
    // The lower-case .bmp suffix is refused before reading, while .BMP with the same bytes loads,
    // so the check is case-sensitive.
    EXPECT_FALSE(LoadPictureBitmap(WriteFile("x.bmp", bmp), bitmap));
    EXPECT_TRUE(bitmap.isNull());
    ASSERT_TRUE(LoadPictureBitmap(WriteFile("x.BMP", bmp), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(8, 6));
    EXPECT_FALSE(LoadPictureBitmap(WriteFile("bad.jpg", "nope"), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(8, 6)) << "a failure leaves the caller's bitmap alone";
}

TEST_F(PictureFileTest, OnlyRegularFilesUpToTheCapAreRead)
{
    // A valid picture at the start of a sparse file: its length alone decides.
    const QByteArray jpeg = Encode(Solid(40, 30, Qt::green), "JPEG");
    // A sparse 1 MiB file holding a JPEG at its start loads, because bytes after the picture are
    // ignored.
    ASSERT_TRUE(test::MakeSparseFile(PathOf("padded.jpg"), 1 << 20, jpeg));
    EXPECT_TRUE(LoadPictureFile(PathOf("padded.jpg"))) << "bytes after the picture are ignored";
    // One byte over kMaxPictureFileBytes must be refused on its length alone, whatever the bytes
    // are.
    ASSERT_TRUE(test::MakeSparseFile(PathOf("huge.JPG"), std::uint64_t(kMaxPictureFileBytes) + 1, jpeg));

    std::vector<test::OddFile> refused = test::MakeOddFiles(Dir.path(), QStringLiteral("JPG"));
    refused.push_back({"too large", PathOf("huge.JPG")});
    // The guard watches pipe.JPG. If it ever had to release a blocked reader, some loader opened
    // the FIFO.
    const test::FifoHangGuard guard(PathOf("pipe.JPG"));
    for (const test::OddFile& file : refused) {
        bool read = true;
        // Each odd file is refused by the shown-size, thumbnail and bitmap loaders, and read stays
        // false.
        EXPECT_FALSE(LoadPictureFile(file.Path, QSize(100, 100), PictureFit::Stretch, &read)) << file.Kind;
        EXPECT_FALSE(read) << file.Kind;
        QImage image;
        EXPECT_FALSE(LoadPictureThumbnail(file.Path, image)) << file.Kind;
        EXPECT_FALSE(LoadPictureBitmap(file.Path, image)) << file.Kind;
    }
    EXPECT_FALSE(guard.Released()) << "a reader blocked on the FIFO";
}

// ---- orientation and decoding at the shown size ----

struct OrientationCase {
    int orientation;
    bool turned;                // upright size is the stored size transposed
    QColor first, second;       // left then right halves, or top then bottom when turned

    // Names each parameter by its orientation in gtest's output instead of printing raw bytes.
    friend void PrintTo(const OrientationCase& c, std::ostream* os) { *os << "orientation " << c.orientation; }
};

class PictureOrientationTest : public PictureFileTest, public ::testing::WithParamInterface<OrientationCase> {
protected:
    // The two halves of an upright picture, along its width or, when turned, its height.
    static void ExpectHalves(const QImage& image, const OrientationCase& c, const char* what)
    {
        const int w = image.width(), h = image.height();
        // The sample points lie an eighth in from each end of the split axis and in the middle
        // across it, away from the blurred seam.
        const QPoint first = c.turned ? QPoint(w / 2, h / 8) : QPoint(w / 8, h / 2);
        const QPoint second = c.turned ? QPoint(w / 2, h - 1 - h / 8) : QPoint(w - 1 - w / 8, h / 2);
        EXPECT_TRUE(Near(image.pixel(first), c.first)) << what << " orientation " << c.orientation;
        EXPECT_TRUE(Near(image.pixel(second), c.second)) << what << " orientation " << c.orientation;
    }
};

TEST_P(PictureOrientationTest, PhotosComeOutUprightAtEverySize)
{
    const OrientationCase c = GetParam();
    // Stored 400 x 200, red left, blue right.
    const QString path = WriteFile("oriented.jpg", test::WithExifOrientation(Encode(test::HalvesPicture(400, 200), "JPEG"), c.orientation));
    // EXIF orientations 6 and 8 are quarter turns, so the upright size swaps the stored 400x200.
    // Orientation 3 is a half turn, which swaps the halves.
    const QSize upright = c.turned ? QSize(200, 400) : QSize(400, 200);

    const std::optional<Picture> full = LoadPictureFile(path);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Bitmap().size(), upright);
    EXPECT_EQ(full->HimetricWidth() < full->HimetricHeight(), c.turned);
    ExpectHalves(full->Bitmap(), c, "full");

    // Shown in a box narrower than the picture: decoded smaller, in the upright orientation, with
    // the whole picture's HIMETRIC size.
    const std::optional<Picture> shown = LoadPictureFile(path, QSize(50, 120), PictureFit::Stretch);
    ASSERT_TRUE(shown);
    // Stretch bounds each side on its own. Both 400x200 and 200x400 come out 50x120 in this box.
    EXPECT_EQ(shown->Bitmap().size(), upright.boundedTo(QSize(50, 120)));
    // HIMETRIC size comes from the whole picture, never from the smaller decode.
    EXPECT_EQ(shown->HimetricWidth(), full->HimetricWidth());
    EXPECT_EQ(shown->HimetricHeight(), full->HimetricHeight());
    ExpectHalves(shown->Bitmap(), c, "shown");

    QImage thumbnail;
    ASSERT_TRUE(LoadPictureThumbnail(path, thumbnail));
    ExpectHalves(thumbnail, c, "thumbnail");
}

INSTANTIATE_TEST_SUITE_P(Exif, PictureOrientationTest,
                         ::testing::Values(OrientationCase{1, false, Qt::red, Qt::blue},
                                           OrientationCase{3, false, Qt::blue, Qt::red},
                                           OrientationCase{6, true, Qt::red, Qt::blue},
                                           OrientationCase{8, true, Qt::blue, Qt::red}));

TEST_F(PictureFileTest, ShownSizeLimitsTheDecodeButNotTheSize)
{
    // 300 dpi, so the HIMETRIC size shows it comes from the whole picture and the file's resolution.
    QImage image = test::HalvesPicture(1200, 600);
    // At 300 dpi, 1200x600 pixels are 4x2 inches, giving the 10160x5080 HIMETRIC expected for
    // every box.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    for (const char* format : {"JPEG", "BMP"}) {
        const QString path = WriteFile(QString("p300.%1").arg(format), Encode(image, format));
        struct Case {
            QSize box;
            PictureFit fit;
            QSize pixels;
        } cases[] = {
            {{300, 300}, PictureFit::Stretch, {300, 300}},   // each side bounded by the box
            {{300, 300}, PictureFit::Fit, {300, 150}},       // aspect kept
            {{2000, 2000}, PictureFit::Fit, {1200, 600}},    // never enlarged
            {{2000, 100}, PictureFit::Stretch, {1200, 100}},
            {{300, 0}, PictureFit::Fit, {1200, 600}},        // a box not laid out yet: whole
        };
        for (const Case& c : cases) {
            const std::optional<Picture> picture = LoadPictureFile(path, c.box, c.fit);
            ASSERT_TRUE(picture) << format;
            EXPECT_EQ(picture->Bitmap().size(), c.pixels) << format;
            EXPECT_EQ(picture->HimetricWidth(), 10160) << format;
            EXPECT_EQ(picture->HimetricHeight(), 5080) << format;
            // Red at the left edge and blue at the right edge show that the picture was neither
            // cropped nor mirrored.
            EXPECT_TRUE(Near(picture->Bitmap().pixel(0, 0), Qt::red)) << format;
            EXPECT_TRUE(Near(picture->Bitmap().pixel(c.pixels.width() - 1, 0), Qt::blue)) << format;
        }
    }
}

TEST_F(PictureFileTest, PhonePhotosAboveQtsDefaultLimitDecode)
{
    // 48 megapixels: more than Qt's image reader allocates by default. JPEG decodes at a reduced
    // scale; a BMP (here under a name the thumbnail code decodes) is decoded whole, then scaled.
    const QString jpeg = WriteFile("phone.jpg", test::PhonePhotoJpeg());
    // The 48-megapixel JPEG is decoded reduced and then scaled to exactly the 261x200 box.
    const std::optional<Picture> shown = LoadPictureFile(jpeg, QSize(261, 200), PictureFit::Stretch);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Bitmap().size(), QSize(261, 200));
    // The whole photo's size (to the rounding of the 96 dpi the JPEG states).
    const QSize natural = PictureSizeInPixels(*shown, 96, 96);
    EXPECT_NEAR(natural.width(), test::kPhonePhotoWidth, 2);
    EXPECT_NEAR(natural.height(), test::kPhonePhotoHeight, 2);
    EXPECT_TRUE(Near(shown->Bitmap().pixel(10, 100), Qt::red));
    EXPECT_TRUE(Near(shown->Bitmap().pixel(250, 100), Qt::blue));

    QImage thumbnail;
    ASSERT_TRUE(LoadPictureThumbnail(jpeg, thumbnail));
    EXPECT_TRUE(Near(thumbnail.pixel(100, 40), Qt::blue));
    thumbnail = QImage();
    // The upper-case .BMP name passes the thumbnail loader's suffix rule. Its 6000x6000 pixels are
    // decoded whole.
    ASSERT_TRUE(LoadPictureThumbnail(WriteFile("phone.BMP", test::HalvesBmp(6000, 6000)), thumbnail));
    EXPECT_TRUE(Near(thumbnail.pixel(5, 40), Qt::red));
    EXPECT_TRUE(Near(thumbnail.pixel(100, 40), Qt::blue));
}

// ---- thumbnails ----

TEST_F(PictureFileTest, FastThumbnailMatchesTheFullDecode)
{
    const QString path = WriteFile("big.jpg", Encode(Gradient(1600, 1200), "JPEG", 90));
    QImage fast;
    ASSERT_TRUE(LoadPictureThumbnail(path, fast));
    ASSERT_EQ(fast.size(), QSize(kThumbnailWidth, kThumbnailHeight));
    EXPECT_EQ(fast.format(), QImage::Format_RGB32);

    QImage full;
    ASSERT_TRUE(LoadPictureBitmap(path, full));
    // The reference is the full decode scaled by MakeThumbnail. The fast path must stay under 6 on
    // average and under 120 at worst, as a sum of channel differences.
    const QImage reference = MakeThumbnail(full);
    long long total = 0;
    int worst = 0;
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            const QRgb a = fast.pixel(x, y), b = reference.pixel(x, y);
            const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            total += d;
            worst = std::max(worst, d);
        }
    }
    EXPECT_LT(double(total) / (kThumbnailWidth * kThumbnailHeight), 6.0);
    EXPECT_LT(worst, 120);
}

TEST_F(PictureFileTest, ThumbnailStretchesTheWholePicture)
{
    // A 4:1 picture is squeezed, not cropped: both halves survive.
    for (const char* format : {"JPEG", "PNG"}) {
        QImage thumb;
        ASSERT_TRUE(LoadPictureThumbnail(WriteFile(QString("wide.%1").arg(format), Encode(test::HalvesPicture(800, 200), format)), thumb));
        // 800x200 is squeezed into 106x80, not cropped, so the red left and blue right halves both
        // remain.
        ASSERT_EQ(thumb.size(), QSize(106, 80));
        EXPECT_TRUE(Near(thumb.pixel(5, 40), Qt::red)) << format;
        EXPECT_TRUE(Near(thumb.pixel(100, 40), Qt::blue)) << format;
    }
    // Smaller than a thumbnail: stretched up.
    QImage small;
    ASSERT_TRUE(LoadPictureThumbnail(WriteFile("small.JPG", Encode(test::HalvesPicture(20, 10), "JPEG")), small));
    EXPECT_EQ(small.size(), QSize(106, 80));
    // The lower-case bmp rule holds here too.
    EXPECT_FALSE(LoadPictureThumbnail(WriteFile("s.bmp", Encode(test::HalvesPicture(20, 10), "BMP")), small));
}

TEST(MakeThumbnailTest, DropsAlphaKeepingColourAndHandlesNull)
{
    // A null image gives a null thumbnail instead of failing.
    EXPECT_TRUE(MakeThumbnail(QImage()).isNull());
    QImage transparent(212, 160, QImage::Format_ARGB32);
    // Each pixel is red with zero alpha. The thumbnail must keep that red rather than turning
    // black when alpha is dropped.
    transparent.fill(QColor(255, 0, 0, 0));
    const QImage thumb = MakeThumbnail(transparent);
    ASSERT_EQ(thumb.size(), QSize(106, 80));
    EXPECT_EQ(thumb.format(), QImage::Format_RGB32);
    EXPECT_TRUE(Near(thumb.pixel(50, 40), Qt::red, 2));
}

TEST(DrawStretchedTest, FillsTheRectangleUprightWithoutKeepingTheAspect)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(255, 255, 0));
    const Picture picture(source, 53, 53);

    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        GdiCanvas dc(painter);
        // The target rectangle starts at (5,5) and is 20x10, covering x 5..24 and y 5..14. Each
        // source pixel fills a 10x5 quarter of it. Points (4,4) and (25,15) lie just outside and
        // stay white.
        DrawStretched(picture, dc, 5, 5, 20, 10);
    }
    EXPECT_EQ(target.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(23, 6), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(6, 13), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(23, 13), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(25, 15), qRgb(255, 255, 255));
}

// ---- thumbnails straight from bitmap rows ----

namespace {

// 24-bit rows (blue, green, red) padded to 4 bytes, in the order given by `bottomUp`, of a picture
// whose pixel (x, y), y counted from the top, has colour f(x, y).
std::vector<std::uint8_t> DibRows(int w, int h, bool bottomUp, const std::function<QRgb(int, int)>& f)
{
    // Each row takes 3 bytes per pixel, rounded up to a multiple of 4: width 161 takes 483 bytes
    // and pads to 484.
    const std::size_t stride = (std::size_t(w) * 3 + 3) / 4 * 4;
    // The 0xEE fill keeps the padding bytes non-zero, so reading padding as pixels would show as
    // wrong colours.
    std::vector<std::uint8_t> bits(stride * h, 0xEE);
    for (int y = 0; y < h; ++y) {
        // Bottom-up rows store the top picture row last.
        std::uint8_t* row = bits.data() + stride * std::size_t(bottomUp ? h - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = f(x, y);
            row[3 * x] = std::uint8_t(qBlue(c));
            row[3 * x + 1] = std::uint8_t(qGreen(c));
            row[3 * x + 2] = std::uint8_t(qRed(c));
        }
    }
    return bits;
}

} // namespace

TEST(MakeThumbnailFromDibTest, KeepsOrientationAndAveragesLikeTheImageScaler)
{
    // Rows 0..60 red, 61..119 blue, as shown; stored both ways.
    auto halves = [](int, int y) { return y <= 60 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); };
    for (bool bottomUp : {true, false}) {
        const auto bits = DibRows(161, 120, bottomUp, halves); // odd width: padded rows
        // A negative height marks top-down rows, as in a DIB header, and the same picture must
        // come out either way.
        const QImage thumb = MakeThumbnailFromDib(161, bottomUp ? 120 : -120, bits.data(), bits.size());
        ASSERT_EQ(thumb.size(), QSize(106, 80));
        EXPECT_EQ(thumb.format(), QImage::Format_RGB32);
        EXPECT_EQ(thumb.pixel(50, 2), qRgb(255, 0, 0)) << bottomUp;
        EXPECT_EQ(thumb.pixel(50, 77), qRgb(0, 0, 255)) << bottomUp;
        // Thumbnail row 40 covers rows 60 .. 61.5: one red row and half a blue one.
        EXPECT_EQ(thumb.pixel(50, 40), qRgb(170, 0, 85)) << bottomUp;
    }

    // The pattern varies from pixel to pixel, so any difference between the two filters shows.
    // Only the mean per-channel difference, under 12, is required.
    auto pattern = [](int x, int y) { return qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, ((x ^ y) * 11) & 0xFF); };
    const auto bits = DibRows(160, 120, true, pattern);
    QImage reference(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            reference.setPixel(x, y, pattern(x, y));
    const QImage ours = MakeThumbnailFromDib(160, 120, bits.data(), bits.size());
    const QImage qts = MakeThumbnail(reference);
    double total = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 106; ++x)
            total += std::abs(qRed(ours.pixel(x, y)) - qRed(qts.pixel(x, y)))
                + std::abs(qGreen(ours.pixel(x, y)) - qGreen(qts.pixel(x, y)))
                + std::abs(qBlue(ours.pixel(x, y)) - qBlue(qts.pixel(x, y)));
    EXPECT_LT(total / (106 * 80 * 3), 12.0) << "a different filter, but the same average picture";

    // Bits one byte short of width times height rows are refused, as are a zero width and null
    // bits.
    EXPECT_TRUE(MakeThumbnailFromDib(160, 120, bits.data(), bits.size() - 1).isNull()) << "short bits are refused";
    EXPECT_TRUE(MakeThumbnailFromDib(0, 120, bits.data(), bits.size()).isNull());
    EXPECT_TRUE(MakeThumbnailFromDib(160, 120, nullptr, bits.size()).isNull());
    // Smaller than a thumbnail: stretched up, colours exact.
    const auto tiny = DibRows(2, 1, true, [](int x, int) { return x ? qRgb(0, 255, 0) : qRgb(255, 255, 0); });
    // A 2x1 picture stretched to a full thumbnail keeps each source colour exactly across its
    // half.
    const QImage up = MakeThumbnailFromDib(2, 1, tiny.data(), tiny.size());
    EXPECT_EQ(up.pixel(10, 40), qRgb(255, 255, 0));
    EXPECT_EQ(up.pixel(100, 40), qRgb(0, 255, 0));
}
