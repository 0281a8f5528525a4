// libFuzzer target: a photograph as the program loads one: its header judged, its EXIF thumbnail,
// the list thumbnail, and decodes for a preview box and at full size.
#include "FuzzJpegEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvalen::fuzz::RunJpeg(data, size);
    return 0;
}
