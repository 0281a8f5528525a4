#include "report/ReportPictures.h"

#include "platform/Picture.h"

#include <QFile>

namespace orvalen {

std::filesystem::path ReportFsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QImage LoadPhotoForPrint(const QString& path, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    const std::optional<Picture> photo = LoadPictureFile(path, size, PictureFit::Stretch);
    if (!photo)
        return QImage();
    QImage image = photo->Bitmap();
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32);
    else if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

Picture PictureForPrint(const Picture& picture, const QSize& size)
{
    const QImage& bitmap = picture.Bitmap();
    if (size.isEmpty() || bitmap.isNull() || (bitmap.width() <= size.width() && bitmap.height() <= size.height()))
        return picture;
    return Picture(bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), picture.HimetricWidth(),
                   picture.HimetricHeight());
}

} // namespace orvalen
