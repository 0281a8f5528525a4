#pragma once
// Pictures as the report prints them: photographs decoded straight to their printed size (a
// 12-megapixel photo is never held, nor embedded in the PDF, at camera resolution) and logos
// reduced to their fitted size.
#include "analysis/InspectionPicture.h"
#include "document/SelectionRecord.h"
#include "platform/Picture.h"
#include "snapshot/DibImage.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace orvalen {

class cKSN;

// The photograph, upright, stretched (aspect ratio not kept) to exactly `size` with smooth scaling,
// decoded at a reduced scale where the format allows it. The file is read whole with one read, as
// every picture is. A null image when the file is missing, unreadable or not a picture.
QImage LoadPhotoForPrint(const QString& path, const QSize& size);

// The picture with its pixels smoothly reduced to `size` when it holds more than that; its
// HIMETRIC size is kept. Drawing it stretched to `size` then looks the same and embeds far fewer
// pixels.
Picture PictureForPrint(const Picture& picture, const QSize& size);

// What an inspection page draws from files: its snapshot, opened, decoded and rendered as the
// inspection's picture (its palette, the project's shared scale), and its photograph at printed
// size. Read in one go, so it can be read ahead of drawing on any thread.
struct InspectionPictures {
    InspectionPictures();
    ~InspectionPictures();
    InspectionPictures(InspectionPictures&&) noexcept;
    InspectionPictures& operator=(InspectionPictures&&) noexcept;

    // Null when the snapshot cannot be used; the page is then printed without it (and nothing else
    // is read).
    std::unique_ptr<cKSN> Snapshot;
    DibImage Thermal;
    // The temperatures (degrees Celsius) and palette Thermal's colours span, for its colour bar.
    TemperatureRange ThermalRange;
    PaletteKind ThermalPalette = PaletteKind::Ironbow;
    // Null when no photo is named or it does not load.
    QImage Photo;
};

// Reads what the inspection page of selection draws, its thermal picture as extras and the
// project's shared range (none: its own range) colour it; touches nothing but the files it names.
InspectionPictures ReadInspectionPictures(const SelectionRecord& selection, const InspectionExtras& extras = {},
                                          const std::optional<TemperatureRange>& shared = std::nullopt);

} // namespace orvalen
