#pragma once
// Photographs as cameras and phones write them, made by code: a picture split into two coloured
// halves (so a test sees whether it was stretched whole, turned or mirrored), EXIF orientation
// tags, and a 48-megapixel phone photo.
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace orvalen::test {

// Left half `left`, right half `right`.
QImage HalvesPicture(int width, int height, QColor left = Qt::red, QColor right = Qt::blue);

// The picture encoded in a Qt image format ("JPEG", "BMP", "PNG").
QByteArray EncodePicture(const QImage& image, const char* format, int quality = 90);

// A JPEG with an EXIF block stating `orientation` (1 upright, 3 turned half way, 6 to be turned
// a quarter clockwise, 8 a quarter anticlockwise), put right after the JFIF header.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);

// A 24-bit BMP of the two halves, written row by row: quick even for pictures of hundreds of
// megabytes, which QImage would first have to hold and then encode.
QByteArray HalvesBmp(int width, int height, QColor left = Qt::red, QColor right = Qt::blue);

// A small picture encoded as a progressive (or baseline) JPEG whose frame header then claims
// width x height pixels: a few kilobytes that a decoder would take for a huge picture.
QByteArray ForgedHugeJpeg(bool progressive, int width = 65500, int height = 65500);

// An 8000 x 6000 JPEG, red left half and blue right half; made once per process.
const QByteArray& PhonePhotoJpeg();
constexpr int kPhonePhotoWidth = 8000;
constexpr int kPhonePhotoHeight = 6000;

} // namespace orvalen::test
