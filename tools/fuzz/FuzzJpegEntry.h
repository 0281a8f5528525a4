#pragma once
// The work one JPEG fuzz input goes through, shared by the libFuzzer target and by the test that
// replays the seed corpus under the sanitizers. Pictures only: it needs nothing above platform.
#include "platform/JpegFrame.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace orvalen::fuzz {

// A JPEG (any bytes) as the program loads a photograph: judged from its header, thumbnails of
// exactly the list's size, decoded for a box and whole.
inline void RunJpeg(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<JpegFrame> frame = ReadJpegFrame(bytes);
    // Refused from its header: nothing is decoded, so it costs nothing to try every way in.
    const bool refusedByHeader =
        frame && JpegDecodeBytes(*frame, 8) > (std::uint64_t(kPictureDecodeLimitMiB) << 20);
    // A header claiming a picture beyond a megapixel that may still be decoded (at a reduced scale)
    // costs the image library's own work, up to seconds per input: such inputs are judged, not
    // decoded, so the fuzzer keeps its pace on the parsing that is ours.
    if (!refusedByHeader) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const QSize claimed = QImageReader(&buffer).size();
        if (std::uint64_t(std::max(claimed.width(), 0)) * std::uint64_t(std::max(claimed.height(), 0)) > (1u << 20))
            return;
    }
    QImage thumbnail;
    QSize refused;
    if (DecodePictureThumbnail(bytes, thumbnail, &refused) && thumbnail.size() != QSize(kThumbnailWidth, kThumbnailHeight))
        std::abort();
    // Refused whenever the header says even the smallest decode is too large, and only ever from
    // a header that was read (also at a larger scale, when the decoder cannot scale this file).
    if ((refusedByHeader && refused.isEmpty()) || (!refused.isEmpty() && !frame))
        std::abort();
    // A JPEG is decoded no larger than the box it is shown in.
    const std::optional<Picture> shown = DecodePicture(bytes, QSize(261, 200), PictureFit::Stretch);
    if (shown && frame && (shown->Bitmap().width() > 261 || shown->Bitmap().height() > 200))
        std::abort();
    (void)DecodePicture(bytes, QSize(), PictureFit::Stretch);
}

} // namespace orvalen::fuzz
