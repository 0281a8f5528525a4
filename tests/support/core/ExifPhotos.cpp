#include "core/ExifPhotos.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvalen::test {

QByteArray WithExifDateTimeOriginal(const QByteArray& jpeg, const char* dateTime)
{
    ExifData* data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry);
    // Allocates the 20-byte ASCII value; the text replaces the current time it holds.
    exif_entry_initialize(entry, EXIF_TAG_DATE_TIME_ORIGINAL);
    std::memset(entry->data, 0, entry->size);
    std::memcpy(entry->data, dateTime, std::min<std::size_t>(std::strlen(dateTime), entry->size - 1));
    exif_entry_unref(entry);

    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &block, &size); // starts with "Exif\0\0"
    exif_data_unref(data);

    // APP1 segment: marker, then a big-endian length that counts itself.
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((size + 2) >> 8)).append(char((size + 2) & 0xFF));
    segment.append(reinterpret_cast<const char*>(block), int(size));
    std::free(block);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace orvalen::test
