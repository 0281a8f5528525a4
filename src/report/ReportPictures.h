#pragma once
// Pictures as the report prints them: photographs decoded straight to their printed size (a
// 12-megapixel photo is never held, nor embedded in the PDF, at camera resolution) and logos
// reduced to their fitted size.
#include "platform/Picture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>

namespace orvalen {

// A path as the snapshot reader takes it (the file system's encoding).
std::filesystem::path ReportFsPath(const QString& path);

// The photograph, upright, stretched (aspect ratio not kept) to exactly `size` with smooth scaling,
// decoded at a reduced scale where the format allows it. The file is read whole with one read, as
// every picture is. A null image when the file is missing, unreadable or not a picture.
QImage LoadPhotoForPrint(const QString& path, const QSize& size);

// The picture with its pixels smoothly reduced to `size` when it holds more than that; its
// HIMETRIC size is kept. Drawing it stretched to `size` then looks the same and embeds far fewer
// pixels.
Picture PictureForPrint(const Picture& picture, const QSize& size);

} // namespace orvalen
