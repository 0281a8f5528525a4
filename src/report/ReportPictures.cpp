/*
 * Prepares pictures at their printed size. Photographs are decoded, stretched to exactly the asked
 * size and kept in one of two 32-bit formats. Other pictures are reduced only when they are larger
 * than the asked size. ReadInspectionPictures opens the snapshot, renders the thermal picture and
 * loads the photo, and returns them together as one movable bundle.
 */
#include "report/ReportPictures.h"

#include "platform/Picture.h"
#include "report/InspectionReport.h"
#include "report/ReportReadouts.h"
#include "snapshot/Ksn.h"

namespace orvalen {

QImage LoadPhotoForPrint(const QString& path, const QSize& size)
{
    // An empty size gives a null image without reading the file.
    if (size.isEmpty())
        return QImage();
    const std::optional<Picture> photo = LoadPictureFile(path, size, PictureFit::Stretch);
    if (!photo)
        return QImage();
    QImage image = photo->Bitmap();
    // The decoded picture may come out at another size, so it is rescaled to exactly `size`.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drawing code then gets only ARGB32 (with alpha) or RGB32 (without it).
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32);
    else if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

Picture PictureForPrint(const Picture& picture, const QSize& size)
{
    const QImage& bitmap = picture.Bitmap();
    // Returned unchanged when it fits in both dimensions. For a size of 1000x700, an 800x600
    // bitmap stays as it is, while a 1200x600 one becomes exactly 1000x700, aspect ratio not kept.
    if (size.isEmpty() || bitmap.isNull() || (bitmap.width() <= size.width() && bitmap.height() <= size.height()))
        return picture;
    return Picture(bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), picture.HimetricWidth(),
                   picture.HimetricHeight());
}

// Defaulted here, where cKSN is a complete type, because deleting through unique_ptr<cKSN> needs
// the full type.
InspectionPictures::InspectionPictures() = default;
InspectionPictures::~InspectionPictures() = default;
InspectionPictures::InspectionPictures(InspectionPictures&&) noexcept = default;
InspectionPictures& InspectionPictures::operator=(InspectionPictures&&) noexcept = default;

InspectionPictures ReadInspectionPictures(const SelectionRecord& selection, const InspectionExtras& extras,
                                          const std::optional<TemperatureRange>& shared)
{
    InspectionPictures pictures;
    auto ksn = std::make_unique<cKSN>();
    InspectionPicture thermal;
    // Either failure returns the empty bundle: Snapshot stays null and the photo is never read.
    if (!OpenReportSnapshot(selection.SnapshotPath, *ksn) || !RenderInspectionPicture(*ksn, extras, shared, thermal))
        return pictures;
    pictures.Thermal = std::move(thermal.Picture);
    pictures.ThermalRange = thermal.Range;
    pictures.ThermalPalette = thermal.Palette;
    // The snapshot is moved in only after rendering succeeded, so a non-null Snapshot means
    // Thermal is usable.
    pictures.Snapshot = std::move(ksn);
    if (!selection.PhotoPath.isEmpty())
        pictures.Photo = LoadPhotoForPrint(selection.PhotoPath, QSize(layout::PhotoPrintWidth, layout::PhotoPrintHeight));
    return pictures;
}

} // namespace orvalen
