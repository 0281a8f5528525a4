/*
 * Walks a JPEG's marker segments from the start-of-image marker to the first scan. It takes the
 * first frame header's size, component sampling factors and progressive flag, and from the scan
 * header it decides whether the decoder must buffer the whole picture. Any structure the walk
 * cannot follow yields no frame, and JpegDecodeBytes turns a frame into a byte estimate.
 */
#include "platform/JpegFrame.h"

#include <algorithm>

namespace orvalen {
namespace {

// The byte is read as unsigned, so values above 0x7F do not come out negative.
std::uint8_t At(const QByteArray& bytes, qsizetype i) { return std::uint8_t(bytes[i]); }

// A big-endian 16-bit value, which is how JPEG stores lengths and dimensions.
int Word(const QByteArray& bytes, qsizetype i) { return (At(bytes, i) << 8) | At(bytes, i + 1); }

bool IsFrameMarker(std::uint8_t m)
{
    // SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::uint64_t DivideUp(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

} // namespace

std::optional<JpegFrame> ReadJpegFrame(const QByteArray& bytes)
{
    if (bytes.size() < 4 || At(bytes, 0) != 0xFF || At(bytes, 1) != 0xD8)
        return std::nullopt;
    std::optional<JpegFrame> frame;
    qsizetype i = 2;
    // Four bytes are needed to read a marker and its length.
    while (i + 4 <= bytes.size()) {
        if (At(bytes, i) != 0xFF)
            return std::nullopt; // not at a marker: the decoder will refuse it
        const std::uint8_t marker = At(bytes, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9)
            return std::nullopt;
        const int length = Word(bytes, i + 2);
        const qsizetype body = i + 4;
        // The length counts its own two bytes but not the marker, so the segment ends at i + 2 +
        // length.
        if (length < 2 || i + 2 + length > bytes.size())
            return std::nullopt;
        if (IsFrameMarker(marker) && !frame) {
            if (length < 8)
                return std::nullopt;
            JpegFrame f;
            // The body holds the precision, height, width and component count, then three bytes
            // per component (id, sampling, table); three components need a length of 17.
            f.Height = Word(bytes, body + 1);
            f.Width = Word(bytes, body + 3);
            const int count = At(bytes, body + 5);
            if (length < 8 + 3 * count)
                return std::nullopt;
            for (int c = 0; c < count; ++c) {
                const std::uint8_t sampling = At(bytes, body + 6 + 3 * c + 1);
                // Sampling nibbles outside 1..4, such as 0, are clamped into range, which keeps
                // every divisor below at 1 or more.
                f.Components.push_back({std::clamp(sampling >> 4, 1, 4), std::clamp(sampling & 0x0F, 1, 4)});
            }
            f.Progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            frame = f;
        } else if (marker == 0xDA) { // the first scan
            if (!frame)
                return std::nullopt;
            const int inScan = At(bytes, body);
            // A three-component frame whose first scan lists only one component must buffer.
            frame->BuffersWholePicture = frame->Progressive || inScan < int(frame->Components.size());
            return frame;
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::uint64_t JpegDecodeBytes(const JpegFrame& frame, int scaleDenominator)
{
    // Only the output image depends on the scale. For example, 4000 x 3000 at scale 8 gives 500 x
    // 375 x 4 = 750000 bytes, while the coefficient buffer stays the same at every scale.
    const std::uint64_t scale = std::uint64_t(std::clamp(scaleDenominator, 1, 8));
    const std::uint64_t out = DivideUp(std::uint64_t(frame.Width), scale) * DivideUp(std::uint64_t(frame.Height), scale) * 4;
    if (!frame.BuffersWholePicture || frame.Components.empty())
        return out;
    int hMax = 1, vMax = 1;
    for (const JpegFrame::Component& c : frame.Components) {
        hMax = std::max(hMax, c.H);
        vMax = std::max(vMax, c.V);
    }
    std::uint64_t coefficients = 0;
    for (const JpegFrame::Component& c : frame.Components) {
        // Blocks of the component, padded to whole MCUs as the decoder allocates them.
        const std::uint64_t wide = DivideUp(DivideUp(std::uint64_t(frame.Width) * c.H, hMax), 8);
        const std::uint64_t high = DivideUp(DivideUp(std::uint64_t(frame.Height) * c.V, vMax), 8);
        coefficients += DivideUp(wide, c.H) * c.H * DivideUp(high, c.V) * c.V * 64 * 2;
    }
    return coefficients + out;
}

} // namespace orvalen
