#pragma once
// An inspection's thermal picture as the page and the report show it: in its chosen palette (or
// its snapshot's), over the project's shared temperature range when the project has one (or the
// snapshot's own raw range), with the range it spans for the colour bar. A picture with neither
// is exactly the snapshot's own rendering.
#include "analysis/SharedScale.h"
#include "document/ReportProject.h"
#include "snapshot/DibImage.h"

#include <optional>

namespace orvalen {

struct InspectionPicture {
    DibImage Picture;             // 160 x 120
    TemperatureRange Range;       // degrees Celsius, low and high end of the colours
    PaletteKind Palette = PaletteKind::Ironbow;
};

// ksn: opened, valid and decoded. False without an image.
bool RenderInspectionPicture(cKSN& ksn, const InspectionExtras& extras, const std::optional<TemperatureRange>& shared,
                             InspectionPicture& out);

// The range all of a project's pictures share, or none when it has no shared scale. For "all
// pictures" every snapshot that opens is read (those that do not are left out).
std::optional<TemperatureRange> ProjectSharedRange(const ReportProject& project);

} // namespace orvalen
