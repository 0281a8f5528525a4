#pragma once
// Photographs that carry the time they were taken, as cameras and phones record it (EXIF
// DateTimeOriginal), made by code with the EXIF library.
#include <QByteArray>

namespace orvalen::test {

// The JPEG with an EXIF block whose DateTimeOriginal is dateTime ("YYYY:MM:DD HH:MM:SS"), put
// right after the start-of-image marker.
QByteArray WithExifDateTimeOriginal(const QByteArray& jpeg, const char* dateTime);

} // namespace orvalen::test
