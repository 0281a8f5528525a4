// Phone photographs on the pages: 48-megapixel pictures (above Qt's default decoding limit) and
// portraits that carry an EXIF orientation, in the thumbnails, the image selection preview, the
// details page's picture area and the title page's logo.
#include "ImageSelectPageFixture.h"

#include "core/PhotoFiles.h"
#include "document/InspectionRecord.h"
#include "pages/title/TitleDlg.h"
#include "platform/Picture.h"

using namespace orvalen;

namespace {

// Where a picture's two halves show inside a rectangle: left and right, or for a turned one top
// and bottom.
struct Halves {
    QColor First, Second;
    bool Turned;

    QPoint FirstAt(const QRect& r) const
    {
        return Turned ? QPoint(r.center().x(), r.top() + r.height() / 8) : QPoint(r.left() + r.width() / 8, r.center().y());
    }
    QPoint SecondAt(const QRect& r) const
    {
        return Turned ? QPoint(r.center().x(), r.bottom() - r.height() / 8)
                      : QPoint(r.right() - r.width() / 8, r.center().y());
    }
};

} // namespace

class PhonePhotoTest : public ImageSelectPageTest {
protected:
    void ExpectHalves(const QImage& image, const QRect& area, const Halves& halves, const std::string& what) const
    {
        EXPECT_TRUE(Near(image.pixelColor(halves.FirstAt(area)), halves.First)) << what;
        EXPECT_TRUE(Near(image.pixelColor(halves.SecondAt(area)), halves.Second)) << what;
    }
};

TEST_F(PhonePhotoTest, BigAndTurnedPhotosShowInThumbnailsPreviewAndDetails)
{
    const QString snapshot = WriteSnapshot("s.ksn", 0);
    struct Photo {
        QString Path;
        Halves Shown;
    } photos[] = {
        {WriteFile("phone.jpg", test::PhonePhotoJpeg()), {Qt::red, Qt::blue, false}},
        // Stored landscape, red left; to be turned a quarter clockwise: red on top.
        {WriteFile("portrait.jpg", test::WithExifOrientation(test::EncodePicture(test::HalvesPicture(400, 300), "JPEG"), 6)),
         {Qt::red, Qt::blue, true}},
        // Over the limit too, and decoded by the platform because of its upper-case name.
        {WriteFile("scan.BMP", test::HalvesBmp(6000, 6000, Qt::green, Qt::blue)), {Qt::green, Qt::blue, false}},
    };
    std::vector<SelectionRecord> selections;
    for (const Photo& photo : photos)
        selections.push_back(SelectionRecord{snapshot, photo.Path, {}});
    ASSERT_TRUE(Page->LoadInspections(selections, std::vector<InspectionRecord>(selections.size())));
    EXPECT_TRUE(TakeMessages().empty());

    const QRect thumbnailArea(0, 0, kThumbnailWidth, kThumbnailHeight);
    for (int r = 0; r < int(std::size(photos)); ++r) {
        const std::string name = QFileInfo(photos[r].Path).fileName().toStdString();
        ExpectHalves(Page->Rows().InspectionImage(Page->Rows().RowImageIndex(r, 1)), thumbnailArea, photos[r].Shown, name + " thumbnail");
        ClickRow(r);
        QFrame* frame = Control<QFrame>("photoPreview");
        ExpectHalves(frame->grab().toImage(), frame->contentsRect(), photos[r].Shown, name + " preview");
        // Held at the size it is shown, not at camera resolution.
        ASSERT_TRUE(PhotoPreview()->Shown()) << name;
        const QSize held = PhotoPreview()->Shown()->Bitmap().size();
        EXPECT_LE(held.width(), frame->contentsRect().width()) << name;
        EXPECT_LE(held.height(), frame->contentsRect().height()) << name;
    }

    // The details page's photograph half: right of the 261-pixel thermal picture.
    Frame()->View()->SelectTab(2);
    QWidget* area = Details->findChild<QWidget*>(QStringLiteral("pictureArea"));
    ASSERT_NE(area, nullptr);
    const QRect photoHalf(DetailsDlg::ThermalWidth, 0, area->width() - DetailsDlg::ThermalWidth, area->height());
    for (int r = 0; r < 2; ++r) {
        ExpectHalves(area->grab().toImage(), photoHalf, photos[r].Shown, "details " + std::to_string(r));
        QTest::mouseClick(Details->findChild<QAbstractButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    }
}

TEST_F(PhonePhotoTest, PhonePhotoAndTurnedPictureAsTitleLogo)
{
    Frame()->View()->SelectTab(0);
    TitleDlg* title = GetPageAs<TitleDlg>(0);
    ASSERT_NE(title, nullptr);
    QFrame* preview = title->findChild<QFrame*>(QStringLiteral("logoPreview"));
    ASSERT_NE(preview, nullptr);
    const QRect box = preview->contentsRect();

    const QString phone = WriteFile("phone.jpg", test::PhonePhotoJpeg());
    title->SetLogoPath(phone);
    ASSERT_TRUE(title->GetLogo()) << "a 48-megapixel logo loads";
    EXPECT_EQ(title->GetTitleData().LogoPath, phone);
    EXPECT_LE(title->GetLogo()->Bitmap().height(), box.height()) << "held at the size it is shown";
    QRect shown = title->LogoRect().translated(-preview->pos());
    // 4:3 and far larger than the frame: as tall as the frame.
    EXPECT_EQ(shown.height(), box.height());
    EXPECT_NEAR(shown.width(), box.height() * 4 / 3, 1);
    ExpectHalves(preview->grab().toImage(), shown, {Qt::red, Qt::blue, false}, "phone logo");

    // A portrait logo is fitted by its upright size.
    title->SetLogoPath(WriteFile("turned.jpg", test::WithExifOrientation(
                                                    test::EncodePicture(test::HalvesPicture(80, 40), "JPEG"), 8)));
    shown = title->LogoRect().translated(-preview->pos());
    ASSERT_TRUE(title->GetLogo());
    EXPECT_EQ(shown.size(), PictureSizeInPixels(*title->GetLogo(), *preview));
    EXPECT_LT(shown.width(), shown.height());
    // A quarter anticlockwise: the right (blue) half comes on top.
    ExpectHalves(preview->grab().toImage(), shown, {Qt::blue, Qt::red, true}, "turned logo");
}
