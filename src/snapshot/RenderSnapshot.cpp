#include "snapshot/RenderSnapshot.h"

#include "snapshot/Ksn.h"

namespace orvalen {

bool RenderSnapshotToDib(const std::filesystem::path& path, DibImage& dib)
{
    cKSN ksn;
    return RenderSnapshotToDib(path, dib, ksn);
}

bool RenderSnapshotToDib(const std::filesystem::path& path, DibImage& dib, cKSN& ksn)
{
    if (!ksn.Open(path) || !ksn.IsValid())
        return false;
    ksn.SetPalette(MakePalette(ksn.SelectedPaletteKind()));
    ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    std::int32_t low = 0, high = 0;
    ksn.GetDisplayRange(low, high);
    // A 160-pixel row is 480 bytes, a multiple of 4, so the bitmap's rows are exactly the
    // rendered rows: render straight into it.
    if (ksn.HasImage()) {
        dib.CreateFromRgb(cKSN::kWidth, cKSN::kHeight, nullptr);
        ksn.RenderRgbInto(low, high, dib.MutableBits());
    }
    return true;
}

} // namespace orvalen
