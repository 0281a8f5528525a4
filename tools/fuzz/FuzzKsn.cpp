// libFuzzer target: KSN reading, decoding, rendering and temperature readout.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvalen::fuzz::RunKsn(data, size);
    return 0;
}
