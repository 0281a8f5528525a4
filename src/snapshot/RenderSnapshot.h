#pragma once
// The whole chain from a snapshot file to its 160 x 120 false-colour bitmap.
#include "snapshot/DibImage.h"

#include <filesystem>

namespace orvalen {

class cKSN;

// Opens the snapshot, selects the palette its code names, decodes it and renders it over the
// stored display range (or the automatic one) into dib. False only when the file does not open
// or is not a valid snapshot; a valid snapshot without samples returns true and leaves dib as it
// was, so callers test dib.IsValid().
bool RenderSnapshotToDib(const std::filesystem::path& path, DibImage& dib);
// The same into a snapshot of the caller's, which afterwards holds the file as read and decoded
// (header, cursors, grid), so marks or temperatures drawn with the picture come from the same
// read as the picture itself, without reading the file again.
bool RenderSnapshotToDib(const std::filesystem::path& path, DibImage& dib, cKSN& ksn);

} // namespace orvalen
