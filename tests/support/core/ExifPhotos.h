#pragma once
// Photographs with the EXIF data cameras and phones record (the time they were taken, an embedded
// thumbnail, the orientation), made by code with the EXIF library.
#include <QByteArray>

namespace orvalen::test {

// The JPEG with an EXIF block whose DateTimeOriginal is dateTime ("YYYY:MM:DD HH:MM:SS"), put
// right after the start-of-image marker.
QByteArray WithExifDateTimeOriginal(const QByteArray& jpeg, const char* dateTime);

// The JPEG with an EXIF block holding `thumbnail` (bytes stored as given, as cameras store their
// JPEG thumbnail) and, unless orientation is 0, an Orientation tag (1 to 8), put right after the
// start-of-image marker.
QByteArray WithExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnail, int orientation = 0);

} // namespace orvalen::test
