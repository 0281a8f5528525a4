// Phone photographs in the report: a 48-megapixel picture (above Qt's default decoding limit) as
// the logo and as an inspection's photograph, and pictures that carry an EXIF orientation.
#include "ReportTestSupport.h"

#include "PdfChecks.h"
#include "TempDirTest.h"
#include "core/PhotoFiles.h"
#include "report/PdfReport.h"

#include <gtest/gtest.h>

using namespace orvalen;
using namespace orvalen::test;

namespace {

bool Near(QRgb c, QColor expected, int tolerance = 40)
{
    return std::abs(qRed(c) - expected.red()) <= tolerance && std::abs(qGreen(c) - expected.green()) <= tolerance
        && std::abs(qBlue(c) - expected.blue()) <= tolerance;
}

} // namespace

class ReportPhotosTest : public TempDirTest {};

TEST_F(ReportPhotosTest, PhonePhotoPrintsAsLogoAndAsPhotograph)
{
    const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
    ASSERT_TRUE(WriteSnapshot(snapshot));
    const QString phone = WriteFile(QStringLiteral("phone.jpg"), PhonePhotoJpeg());
    ReportProject project = MakeProject(1, snapshot, phone);
    project.Title.LogoPath = phone;
    const QString pdf = PathOf(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_EQ(WriteReportPdf(pdf, project, 0, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
    ExpectQpdfClean(pdf);

    // The logo fitted into the top 2480 x 780 units (4:3, so 1040 x 780), the photograph at its
    // printed 913 x 700: each embedded at that size, not at camera resolution.
    bool logo = false, photo = false;
    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n')).mid(2);
    for (const QString& line : images) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 5)
            continue;
        const int width = f[3].toInt(), height = f[4].toInt();
        logo = logo || (height == 780 && std::abs(width - 1040) <= 1);
        photo = photo || (width == 913 && height == 700);
        EXPECT_LE(width, 1041) << line.toStdString();
    }
    EXPECT_TRUE(logo) << images.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(photo) << images.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportPhotosTest, TurnedPhotoAndLogoPrintUpright)
{
    const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
    ASSERT_TRUE(WriteSnapshot(snapshot));
    // Stored landscape, red left and blue right. The photograph is to be turned a quarter
    // clockwise (red on top), the logo a quarter anticlockwise (blue on top).
    const QByteArray stored = EncodePicture(HalvesPicture(400, 300), "JPEG");
    ReportProject project = MakeProject(1, snapshot, WriteFile(QStringLiteral("photo.jpg"), WithExifOrientation(stored, 6)));
    project.Title.LogoPath = WriteFile(QStringLiteral("logo.jpg"), WithExifOrientation(stored, 8));
    const std::vector<QImage> pages = RenderReportPages(project, 0, {0, 2});

    // The logo: 300 x 400 pixels upright at 96 dpi print as 937 x 1250 units, fitted to 584 x 780
    // from (948, 50).
    const QImage& title = pages.at(0);
    EXPECT_TRUE(Near(title.pixel(1240, 80), Qt::blue));
    EXPECT_TRUE(Near(title.pixel(1240, 800), Qt::red));
    EXPECT_TRUE(Near(title.pixel(960, 300), Qt::blue));
    EXPECT_TRUE(Near(title.pixel(930, 300), Qt::white, 0)) << "narrower than a landscape fit";

    // The photograph's half of the composite: (1240, 1200), 913 x 700.
    const QImage& item = pages.at(1);
    EXPECT_TRUE(Near(item.pixel(1696, 1260), Qt::red));
    EXPECT_TRUE(Near(item.pixel(1696, 1840), Qt::blue));
}
