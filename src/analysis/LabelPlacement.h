#pragma once
// Where the name of a mark goes on a picture: at the first of the mark's preferred spots where it
// lies wholly on the picture and clear of the names placed before it, so two tools measuring the
// same cell (a spot on the hot point) do not print their names over each other.
#include "platform/GdiCanvas.h"

#include <vector>

namespace orvalen {

struct LabelSpot {
    int X; // top left of the label
    int Y;
};

// The label's rectangle (width x height) at the first free candidate (a few pixels clear of every
// placed one); where every candidate is off the picture or taken, at the first one moved onto the
// picture.
GdiRect PlaceLabel(int width, int height, const std::vector<LabelSpot>& candidates, const GdiRect& picture,
                   const std::vector<GdiRect>& placed);

} // namespace orvalen
