#include "core/ExifPhotos.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvalen::test {

namespace {

ExifData* NewExifData()
{
    ExifData* data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    return data;
}

// A new entry of `tag` in `ifd`, initialised with the tag's default value, owned by the data.
ExifEntry* AddEntry(ExifData* data, ExifIfd ifd, ExifTag tag)
{
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(data->ifd[ifd], entry);
    exif_entry_initialize(entry, tag);
    exif_entry_unref(entry);
    return entry;
}

// Saves the data (and drops it) as an APP1 segment right after the JPEG's start-of-image marker.
QByteArray InsertExif(const QByteArray& jpeg, ExifData* data)
{
    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &block, &size); // starts with "Exif\0\0"
    exif_data_unref(data);
    if (!block || size + 2 > 0xFFFF)
        std::abort(); // a fixture that cannot be made must not pass for one without EXIF

    // APP1 segment: marker, then a big-endian length that counts itself.
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((size + 2) >> 8)).append(char((size + 2) & 0xFF));
    segment.append(reinterpret_cast<const char*>(block), int(size));
    std::free(block);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

QByteArray WithExifDateTimeOriginal(const QByteArray& jpeg, const char* dateTime)
{
    ExifData* data = NewExifData();
    // Allocates the 20-byte ASCII value; the text replaces the current time it holds.
    ExifEntry* entry = AddEntry(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    std::memset(entry->data, 0, entry->size);
    std::memcpy(entry->data, dateTime, std::min<std::size_t>(std::strlen(dateTime), entry->size - 1));
    return InsertExif(jpeg, data);
}

QByteArray WithExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnail, int orientation)
{
    ExifData* data = NewExifData();
    if (orientation != 0) {
        ExifEntry* entry = AddEntry(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION);
        exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, ExifShort(orientation));
    }
    // The library writes IFD1 with the thumbnail's offset and length, and frees it with the data.
    data->data = static_cast<unsigned char*>(std::malloc(std::size_t(thumbnail.size())));
    std::memcpy(data->data, thumbnail.constData(), std::size_t(thumbnail.size()));
    data->size = static_cast<unsigned int>(thumbnail.size());
    return InsertExif(jpeg, data);
}

} // namespace orvalen::test
