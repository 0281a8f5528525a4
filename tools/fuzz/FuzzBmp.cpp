// libFuzzer target: BMP loading into a DibImage and drawing it.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvalen::fuzz::RunBmp(data, size);
    return 0;
}
