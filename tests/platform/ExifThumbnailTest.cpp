// List thumbnails from the EXIF thumbnail cameras embed in their JPEGs, and the fall back to
// decoding the photo when the embedded one cannot stand in for it.
#include "TempDirTest.h"
#include "core/ExifPhotos.h"
#include "core/PhotoFiles.h"

#include "platform/Picture.h"

#include <cstdlib>
#include <ostream>

using namespace orvalen;

namespace {

QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes = test::EncodePicture(image, "JPEG", 95);
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

bool Near(QRgb a, QColor b, int tolerance = 40)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
        && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// A smooth picture with structure in both directions, so a turn or mirror done wrong shows.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 128 + 100 * ((x * 4 / w + y * 3 / h) % 2)));
    return image;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    long long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(total) / (a.width() * a.height());
}

enum class Embedded { None, Picture, Garbage, CutOff };

struct ExifCase {
    const char* name;
    QSize photo;     // stored size
    QSize thumbnail; // stored size of the embedded thumbnail
    int orientation; // 0: no Orientation tag
    Embedded embedded;
    bool usesEmbedded;

    friend void PrintTo(const ExifCase& c, std::ostream* os) { *os << c.name; }
};

class ExifThumbnailTest : public TempDirTest, public ::testing::WithParamInterface<ExifCase> {};
class EmbeddedThumbnailTest : public TempDirTest {};

} // namespace

// The photo is red | blue, its embedded thumbnail green | yellow, so the result shows which one
// was used, and (by where the halves lie) that it was turned upright.
TEST_P(ExifThumbnailTest, UsesTheEmbeddedThumbnailOnlyWhenItCanStandInForThePhoto)
{
    const ExifCase c = GetParam();
    const QByteArray small = Jpeg(test::HalvesPicture(c.thumbnail.width(), c.thumbnail.height(), Qt::green, Qt::yellow));
    QByteArray embedded;
    switch (c.embedded) {
    case Embedded::None: break;
    case Embedded::Picture: embedded = small; break;
    case Embedded::Garbage: embedded = QByteArray(2000, '\x5A'); break;
    case Embedded::CutOff: embedded = small.left(small.size() * 2 / 3); break;
    }
    const QByteArray photo = Jpeg(test::HalvesPicture(c.photo.width(), c.photo.height()));
    const QByteArray bytes = c.embedded == Embedded::None
        ? (c.orientation ? test::WithExifOrientation(photo, c.orientation) : photo)
        : test::WithExifThumbnail(photo, embedded, c.orientation);

    QImage fromExif;
    EXPECT_EQ(EmbeddedPictureThumbnail(bytes, fromExif), c.usesEmbedded);
    QImage thumbnail;
    ASSERT_TRUE(LoadPictureThumbnail(WriteFile("photo.jpg", bytes), thumbnail));
    ASSERT_EQ(thumbnail.size(), QSize(kThumbnailWidth, kThumbnailHeight));
    if (c.usesEmbedded) {
        EXPECT_EQ(thumbnail, fromExif);
    }

    // Upright: a quarter turn (6, 8) puts the stored left half at the top (6) or bottom (8); a
    // half turn (3) puts it on the right.
    const QColor left = c.usesEmbedded ? QColor(Qt::green) : QColor(Qt::red);
    const QColor right = c.usesEmbedded ? QColor(Qt::yellow) : QColor(Qt::blue);
    const bool turned = c.orientation == 6 || c.orientation == 8;
    const bool swapped = c.orientation == 8 || c.orientation == 3;
    const QColor first = swapped ? right : left, second = swapped ? left : right;
    const QPoint a = turned ? QPoint(53, 8) : QPoint(10, 40);
    const QPoint b = turned ? QPoint(53, 71) : QPoint(95, 40);
    EXPECT_TRUE(Near(thumbnail.pixel(a), first)) << QColor(thumbnail.pixel(a)).name().toStdString();
    EXPECT_TRUE(Near(thumbnail.pixel(b), second)) << QColor(thumbnail.pixel(b)).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Photos, ExifThumbnailTest,
    ::testing::Values(
        ExifCase{"NoThumbnail", {400, 300}, {160, 120}, 0, Embedded::None, false},
        ExifCase{"Matching", {400, 300}, {160, 120}, 0, Embedded::Picture, true},
        ExifCase{"ExactlyListSize", {424, 320}, {106, 80}, 1, Embedded::Picture, true},
        ExifCase{"TooSmall", {400, 300}, {80, 60}, 1, Embedded::Picture, false},
        // 106 x 80 stored, but 80 x 106 once turned upright.
        ExifCase{"TooNarrowOnceUpright", {424, 320}, {106, 80}, 6, Embedded::Picture, false},
        // A 3:2 photo whose thumbnail is 4:3 (padded with bars by some cameras).
        ExifCase{"OtherShape", {600, 400}, {160, 120}, 1, Embedded::Picture, false},
        ExifCase{"ShapeWithinAPixel", {600, 400}, {160, 107}, 1, Embedded::Picture, true},
        ExifCase{"TurnedClockwise", {400, 300}, {160, 120}, 6, Embedded::Picture, true},
        ExifCase{"TurnedAnticlockwise", {400, 300}, {160, 120}, 8, Embedded::Picture, true},
        ExifCase{"TurnedHalfWay", {400, 300}, {160, 120}, 3, Embedded::Picture, true},
        ExifCase{"NotAPicture", {400, 300}, {160, 120}, 1, Embedded::Garbage, false},
        ExifCase{"CutOff", {400, 300}, {160, 120}, 1, Embedded::CutOff, false}),
    [](const ::testing::TestParamInfo<ExifCase>& info) { return std::string(info.param.name); });

// Whatever the orientation (mirrored ones included), the embedded thumbnail gives what decoding
// the photo itself gives.
TEST_F(EmbeddedThumbnailTest, LooksLikeTheDecodedPhotoInEveryOrientation)
{
    const QImage picture = Gradient(800, 600);
    const QByteArray photo = Jpeg(picture);
    const QByteArray small = Jpeg(picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        QImage fromExif;
        ASSERT_TRUE(EmbeddedPictureThumbnail(test::WithExifThumbnail(photo, small, orientation), fromExif))
            << orientation;
        // The same photo without an embedded thumbnail goes through the decoder and its own turning.
        const QByteArray plain = test::WithExifOrientation(photo, orientation);
        QImage decoded;
        ASSERT_FALSE(EmbeddedPictureThumbnail(plain, decoded));
        ASSERT_TRUE(LoadPictureThumbnail(WriteFile(QString("p%1.jpg").arg(orientation), plain), decoded));
        EXPECT_LT(MeanDifference(fromExif, decoded), 12.0) << "orientation " << orientation;
    }
}

TEST_F(EmbeddedThumbnailTest, OtherFormatsAndEmptyInputGiveNothing)
{
    QImage thumbnail;
    EXPECT_FALSE(EmbeddedPictureThumbnail(QByteArray(), thumbnail));
    EXPECT_FALSE(EmbeddedPictureThumbnail(test::HalvesBmp(400, 300), thumbnail));
    EXPECT_FALSE(EmbeddedPictureThumbnail(QByteArray("\xFF\xD8\xFF", 3), thumbnail));
    EXPECT_TRUE(thumbnail.isNull());
}
