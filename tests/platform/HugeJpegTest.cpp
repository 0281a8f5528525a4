// A JPEG whose header claims a huge picture: its decoder's memory is judged from the header, and
// a file that would need more than a picture may take is refused unread by every way pictures
// are loaded, with its size in pixels for the message.
#include "platform/JpegFrame.h"
#include "platform/Picture.h"

#include "TempDirTest.h"
#include "core/ExifPhotos.h"
#include "core/PhotoFiles.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

constexpr std::uint64_t kLimit = std::uint64_t(kPictureDecodeLimitMiB) << 20;

TEST(JpegFrameTest, TheHeaderTellsWhatDecodingWouldTake)
{
    const std::optional<JpegFrame> progressive = ReadJpegFrame(test::ForgedHugeJpeg(true));
    ASSERT_TRUE(progressive);
    EXPECT_EQ(progressive->Width, 65500);
    EXPECT_EQ(progressive->Height, 65500);
    ASSERT_EQ(progressive->Components.size(), 3u);
    EXPECT_TRUE(progressive->Progressive);
    EXPECT_TRUE(progressive->BuffersWholePicture);
    // Every coefficient of the whole picture, whatever the output scale: about 12.9 GB for 4:2:0.
    EXPECT_GT(JpegDecodeBytes(*progressive, 8), std::uint64_t(12) << 30);

    const std::optional<JpegFrame> baseline = ReadJpegFrame(test::ForgedHugeJpeg(false));
    ASSERT_TRUE(baseline);
    EXPECT_FALSE(baseline->BuffersWholePicture);
    // Only the output: an eighth of each side fits, the whole picture does not.
    EXPECT_LE(JpegDecodeBytes(*baseline, 8), kLimit);
    EXPECT_GT(JpegDecodeBytes(*baseline, 1), kLimit);

    // A real progressive photo of 48 megapixels stays well within the limit.
    JpegFrame phone = *progressive;
    phone.Width = 8000;
    phone.Height = 6000;
    EXPECT_LT(JpegDecodeBytes(phone, 1), kLimit);

    // Not a JPEG, or cut before its first scan: nothing to judge (the decoder refuses it).
    const QByteArray whole = test::ForgedHugeJpeg(true);
    for (const QByteArray& bytes : {QByteArray("BM...."), whole.left(whole.indexOf("\xFF\xDA")), QByteArray()})
        EXPECT_FALSE(ReadJpegFrame(bytes));
}

class HugeJpegTest : public TempDirTest {};

TEST_F(HugeJpegTest, EveryLoaderRefusesTheForgedProgressiveFileWithItsSize)
{
    // With an EXIF thumbnail that would stand in for the photo in the lists.
    const QByteArray thumbnail = test::EncodePicture(test::HalvesPicture(160, 120), "JPEG");
    const QString path = WriteFile("forged.jpg", test::WithExifThumbnail(test::ForgedHugeJpeg(true), thumbnail));
    const QSize forged(65500, 65500);

    QSize refused;
    bool read = false;
    EXPECT_FALSE(LoadPictureFile(path, &read, &refused));
    EXPECT_TRUE(read);
    EXPECT_EQ(refused, forged);

    for (const PictureFit fit : {PictureFit::Stretch, PictureFit::Fit}) {
        refused = QSize();
        EXPECT_FALSE(LoadPictureFile(path, QSize(261, 200), fit, nullptr, &refused));
        EXPECT_EQ(refused, forged);
    }

    QImage thumb;
    refused = QSize();
    EXPECT_FALSE(LoadPictureThumbnail(path, thumb, &refused));
    EXPECT_EQ(refused, forged);
    EXPECT_TRUE(thumb.isNull());
    EXPECT_FALSE(LoadPictureBitmap(path, thumb));

    // Its embedded thumbnail may lie the same way; the photo's own is then decoded instead.
    const QString photo = WriteFile("photo.jpg", test::WithExifThumbnail(test::EncodePicture(test::HalvesPicture(640, 480), "JPEG"),
                                                                         test::ForgedHugeJpeg(true, 64000, 48000)));
    refused = QSize();
    EXPECT_TRUE(LoadPictureThumbnail(photo, thumb, &refused));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(thumb.size(), QSize(kThumbnailWidth, kThumbnailHeight));
}

TEST_F(HugeJpegTest, TheSameSizeWithoutProgressiveScansIsNotRefused)
{
    // Decoded at an eighth of each side, its output fits: it is left to the decoder as before.
    const QString path = WriteFile("baseline.jpg", test::ForgedHugeJpeg(false));
    QImage thumb;
    QSize refused;
    EXPECT_TRUE(LoadPictureThumbnail(path, thumb, &refused));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(thumb.size(), QSize(kThumbnailWidth, kThumbnailHeight));
}

} // namespace
