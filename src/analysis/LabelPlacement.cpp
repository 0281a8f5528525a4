#include "analysis/LabelPlacement.h"

#include <algorithm>

namespace orvalen {

namespace {

// Names closer than this run into each other: each has a one-pixel rim, and then a space.
constexpr int kGap = 3;

bool Crowd(const GdiRect& a, const GdiRect& b)
{
    return a.left < b.right + kGap && b.left < a.right + kGap && a.top < b.bottom + kGap && b.top < a.bottom + kGap;
}

bool Inside(const GdiRect& r, const GdiRect& picture)
{
    return r.left >= picture.left + 1 && r.top >= picture.top + 1 && r.right <= picture.right - 1
        && r.bottom <= picture.bottom - 1;
}

} // namespace

GdiRect PlaceLabel(int width, int height, const std::vector<LabelSpot>& candidates, const GdiRect& picture,
                   const std::vector<GdiRect>& placed)
{
    const auto at = [&](int x, int y) { return GdiRect{x, y, x + width, y + height}; };
    for (const LabelSpot& spot : candidates) {
        const GdiRect r = at(spot.X, spot.Y);
        if (Inside(r, picture) && std::none_of(placed.begin(), placed.end(), [&](const GdiRect& p) { return Crowd(r, p); }))
            return r;
    }
    if (candidates.empty())
        return at(picture.left + 1, picture.top + 1);
    // Kept on the picture, a pixel in from its edges (left and top win on a picture too small).
    const int x = std::max(picture.left + 1, std::min(candidates.front().X, picture.right - width - 1));
    const int y = std::max(picture.top + 1, std::min(candidates.front().Y, picture.bottom - height - 1));
    return at(x, y);
}

} // namespace orvalen
