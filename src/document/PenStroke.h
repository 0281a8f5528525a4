#pragma once
// One straight pen line drawn over an inspection's pictures, in pixels of the details page's
// picture area.
#include <cstdint>

namespace orvalen {

struct PenStroke {
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    std::int32_t Width = 0;
    std::int32_t Colour = 0; // 0x00BBGGRR
};

inline bool operator==(const PenStroke& a, const PenStroke& b)
{
    return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Width == b.Width
        && a.Colour == b.Colour;
}
inline bool operator!=(const PenStroke& a, const PenStroke& b) { return !(a == b); }

} // namespace orvalen
