#pragma once
// Colours on a temperature scale: with one scale for all pictures, a pixel's colour follows its
// temperature (through the temperature model with the inspection's parameters), not the raw value,
// so equal temperatures have equal colours in every picture whatever each snapshot's emissivity.
// Also the range each picture shows, for the colour bar beside it.
#include "analysis/TemperatureField.h"
#include "document/ProjectExtras.h"
#include "snapshot/ColourPalette.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvalen {

// A range of temperatures in degrees Celsius; Low may lie above High (the colours then run
// backwards, as a snapshot's own stored range may).
struct TemperatureRange {
    double Low = 0.0;
    double High = 0.0;
};

// The temperature of a picture pixel (the unsmoothed raw value the picture is coloured from) in
// degrees Celsius; 0 for an emissivity of 0 or below, as the model gives.
double PixelCelsius(const cKSN& ksn, std::int32_t raw, const MeasurementParameters& parameters);

// The range a decoded snapshot's own colours span (its stored or automatic raw range) in degrees
// Celsius with the given parameters.
TemperatureRange PictureRange(const cKSN& ksn, const MeasurementParameters& parameters);

// The range every picture shares under the project's setting, from the ranges of its pictures (for
// "all pictures": from the lowest low to the highest high). None when the setting is off, or is
// "all pictures" and there is no picture.
std::optional<TemperatureRange> SharedRange(const SharedScale& setting, const std::vector<TemperatureRange>& pictures);

// Colours a decoded snapshot on a temperature range: level = (T - low) x 255 / (high - low)
// truncated toward zero and held to 0..255 (0 when low equals high or T is not a number), then the
// palette's colour, written as RenderRgb writes (blue, green, red per pixel, grid row 0 first) into
// out of cKSN::kRgbSize bytes. False, nothing written, without an image.
bool RenderOnRange(const cKSN& ksn, const MeasurementParameters& parameters, const TemperatureRange& range,
                   const cColourPalette& palette, std::uint8_t* out);

// The palette an inspection's picture is drawn in: its chosen one, else the one its snapshot names.
PaletteKind InspectionPalette(const cKSN& ksn, const InspectionExtras& extras);

} // namespace orvalen
