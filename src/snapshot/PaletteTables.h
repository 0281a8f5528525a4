#pragma once
// Raw colour tables behind the palette classes, {red, green, blue} per level.
#include <cstdint>

namespace orvalen::palette_tables {

// Ironbow in 6-bit components (0..63); the palette multiplies them by 4.
extern const std::uint8_t kIronbow6Bit[256][3];
extern const std::uint8_t kHighContrast[256][3];
extern const std::uint8_t kRainbow[256][3];

} // namespace orvalen::palette_tables
