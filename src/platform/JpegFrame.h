#pragma once
// What decoding a JPEG will cost, read from its header before any of it is decoded. A forged
// header can claim 65500 x 65500 pixels in a few kilobytes; for a progressive file (or a
// sequential one whose first scan holds only some of the components) the decoder keeps every DCT
// coefficient of the whole picture until the last scan, whatever scale it outputs, so such a file
// would take gigabytes. The program refuses it from this estimate instead.
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvalen {

struct JpegFrame {
    int Width = 0;
    int Height = 0;
    struct Component {
        int H = 1; // horizontal sampling factor, 1..4
        int V = 1; // vertical sampling factor, 1..4
    };
    std::vector<Component> Components;
    bool Progressive = false;
    // The decoder must hold the whole picture's coefficients: a progressive file, or a first scan
    // that does not hold every component.
    bool BuffersWholePicture = false;
};

// The frame header (SOF) of a JPEG and the first scan header after it; none when the bytes are not
// a JPEG or end before them (the decoder then refuses the file itself).
std::optional<JpegFrame> ReadJpegFrame(const QByteArray& bytes);

// Bytes the decoder allocates for a picture decoded at 1/scaleDenominator (1, 2, 4 or 8): the
// coefficient buffer when it keeps one (64 coefficients of 2 bytes per 8 x 8 block of every
// component), plus the decoded image (4 bytes per output pixel).
std::uint64_t JpegDecodeBytes(const JpegFrame& frame, int scaleDenominator);

} // namespace orvalen
