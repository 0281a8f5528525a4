/*
 * Renders an inspection's snapshot through its chosen palette and corrected parameters, over
 * either a given shared range or the snapshot's own display range. It also works out the shared
 * range for a whole project, whose result fits the shared argument of RenderInspectionPicture.
 */
#include "analysis/InspectionPicture.h"

#include "platform/FsPath.h"

namespace orvalen {

bool RenderInspectionPicture(cKSN& ksn, const InspectionExtras& extras, const std::optional<TemperatureRange>& shared,
                             InspectionPicture& out)
{
    if (!ksn.IsValid() || !ksn.HasImage())
        return false;
    const MeasurementParameters parameters = EffectiveParameters(ksn, extras);
    out.Palette = InspectionPalette(ksn, extras);
    const cColourPalette palette = MakePalette(out.Palette);
    std::vector<std::uint8_t> rgb(cKSN::kRgbSize);
    if (shared) {
        out.Range = *shared;
        // With a shared range, the colours span exactly the range reported for the colour bar.
        RenderOnRange(ksn, parameters, *shared, palette, rgb.data());
    } else {
        std::int32_t low = 0, high = 0;
        ksn.GetDisplayRange(low, high);
        // The colours use the display range, while the reported range comes from PictureRange with
        // the corrected parameters.
        out.Range = PictureRange(ksn, parameters);
        // This changes the palette held by ksn itself, which is why ksn is passed as non-const.
        ksn.SetPalette(palette);
        ksn.RenderRgbInto(low, high, rgb.data());
    }
    out.Picture.CreateFromRgb(cKSN::kWidth, cKSN::kHeight, rgb.data());
    return out.Picture.IsValid();
}

std::optional<TemperatureRange> ProjectSharedRange(const ReportProject& project)
{
    // In other modes, SharedRange decides from the scale settings alone, with no pictures read.
    if (project.Extras.Scale.Use != SharedScale::Mode::AllPictures)
        return SharedRange(project.Extras.Scale, {});
    std::vector<TemperatureRange> ranges;
    // Only indexes present in both lists are read, so records without a selection never
    // contribute.
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QString& path = project.Selections[i].SnapshotPath;
        cKSN ksn;
        // A missing path, or a snapshot that fails to open, validate or decode, is skipped rather
        // than failing the range.
        if (path.isEmpty() || !ksn.Open(FsPath(path)) || !ksn.IsValid() || !ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight))
            continue;
        ranges.push_back(PictureRange(ksn, EffectiveParameters(ksn, project.Records[i].Extras)));
    }
    return SharedRange(project.Extras.Scale, ranges);
}

} // namespace orvalen
