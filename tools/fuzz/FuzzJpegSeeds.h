#pragma once
// Seed inputs for the JPEG fuzz target, made by code; the platform tests replay them under the
// sanitizers and can write them out as a corpus (see JpegFuzzSeedTest).
#include "core/ExifPhotos.h"
#include "core/PhotoFiles.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvalen::fuzz {

using JpegBytes = std::vector<std::uint8_t>;

// Photographs as cameras write them: baseline and progressive, EXIF thumbnails and orientations, and
// a forged header claiming a huge progressive picture.
inline std::vector<std::pair<std::string, JpegBytes>> JpegSeeds()
{
    std::vector<std::pair<std::string, JpegBytes>> seeds;
    auto add = [&seeds](const char* name, const QByteArray& bytes) {
        seeds.emplace_back(name, JpegBytes(bytes.begin(), bytes.end()));
    };
    const QByteArray plain = test::EncodePicture(test::HalvesPicture(160, 120), "JPEG", 60);
    const QByteArray thumbnail = test::EncodePicture(test::HalvesPicture(160, 120), "JPEG", 30);
    add("baseline", plain);
    add("progressive", test::ForgedHugeJpeg(true, 64, 48));
    add("exif-thumbnail", test::WithExifThumbnail(test::EncodePicture(test::HalvesPicture(320, 240), "JPEG", 40), thumbnail));
    add("exif-thumbnail-turned", test::WithExifThumbnail(test::EncodePicture(test::HalvesPicture(240, 320), "JPEG", 40),
                                                         thumbnail, 6));
    add("exif-orientation", test::WithExifOrientation(plain, 8));
    add("exif-date", test::WithExifDateTimeOriginal(plain, "2025:06:01 10:05:30"));
    add("forged-progressive", test::ForgedHugeJpeg(true));
    return seeds;
}

} // namespace orvalen::fuzz
