#include "report/ReportPictures.h"

#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace orvalen {

std::filesystem::path ReportFsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QImage LoadPhotoForPrint(const QString& path, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    QByteArray bytes;
    if (!ReadPictureFileBytes(path, bytes))
        return QImage();
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    reader.setAutoTransform(false); // photographs are used as stored, everywhere in the program
    // The JPEG decoder then decodes at 1/2, 1/4 or 1/8 scale and smooths the rest of the way.
    reader.setScaledSize(size);
    reader.setQuality(75);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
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
