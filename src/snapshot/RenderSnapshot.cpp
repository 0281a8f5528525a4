#include "snapshot/RenderSnapshot.h"

#include "snapshot/Ksn.h"

namespace orvalen {

bool RenderSnapshotToDib(const std::filesystem::path& path, DibImage& dib)
{
    cKSN ksn;
    if (!ksn.Open(path) || !ksn.IsValid())
        return false;
    ksn.SetPalette(MakePalette(ksn.SelectedPaletteKind()));
    ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    std::int32_t low = 0, high = 0;
    ksn.GetDisplayRange(low, high);
    if (const std::uint8_t* rgb = ksn.RenderRgb(low, high))
        dib.CreateFromRgb(cKSN::kWidth, cKSN::kHeight, rgb);
    return true;
}

} // namespace orvalen
