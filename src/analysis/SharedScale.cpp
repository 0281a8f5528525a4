/*
 * Works out temperature ranges for pictures and colours snapshots on them through the temperature
 * model with an inspection's parameters. A caller takes PictureRange of each picture and lets
 * SharedRange merge them under the project's setting. When that gives a range, it draws each
 * picture with RenderOnRange in the palette InspectionPalette picks.
 */
#include "analysis/SharedScale.h"

#include "snapshot/TemperatureModel.h"

#include <algorithm>
#include <cmath>

namespace orvalen {

double PixelCelsius(const cKSN& ksn, std::int32_t raw, const MeasurementParameters& parameters)
{
    // Always Celsius, whatever the snapshot's unit, so ranges and colour levels from different
    // pictures compare directly.
    return RawTemperature(static_cast<double>(raw), static_cast<double>(ksn.RawScale), TemperatureScale::Celsius,
                          parameters.Emissivity, parameters.ReflectedTemperature);
}

TemperatureRange PictureRange(const cKSN& ksn, const MeasurementParameters& parameters)
{
    std::int32_t low = 0, high = 0;
    // Each end is converted on its own, so with the model the Low end may come out above High,
    // which TemperatureRange allows.
    ksn.GetDisplayRange(low, high);
    return {PixelCelsius(ksn, low, parameters), PixelCelsius(ksn, high, parameters)};
}

std::optional<TemperatureRange> SharedRange(const SharedScale& setting, const std::vector<TemperatureRange>& pictures)
{
    switch (setting.Use) {
    case SharedScale::Mode::Off:
        return std::nullopt;
    case SharedScale::Mode::Fixed:
        return TemperatureRange{setting.Low, setting.High};
    case SharedScale::Mode::AllPictures:
        break;
    }
    std::optional<TemperatureRange> all;
    for (const TemperatureRange& r : pictures) {
        // Each range is ordered first, so a backwards one still widens the result: {30, 20} then
        // {25, 40} give {20, 40}.
        const double low = std::min(r.Low, r.High);
        const double high = std::max(r.Low, r.High);
        // A range with a non-finite end is skipped; if every range is, the result is none, as for
        // no pictures.
        if (!std::isfinite(low) || !std::isfinite(high))
            continue;
        if (!all)
            all = TemperatureRange{low, high};
        all->Low = std::min(all->Low, low);
        all->High = std::max(all->High, high);
    }
    return all;
}

bool RenderOnRange(const cKSN& ksn, const MeasurementParameters& parameters, const TemperatureRange& range,
                   const cColourPalette& palette, std::uint8_t* out)
{
    if (!ksn.IsValid() || !ksn.HasImage() || out == nullptr)
        return false;
    const bool flat = range.High == range.Low;
    // k maps the span onto 0..255 and is negative when Low lies above High. With 20..40, k is
    // 12.75, and a 30 °C pixel gives 127.5, truncated to level 127.
    const double k = flat ? 0.0 : 255.0 / (range.High - range.Low);
    std::uint8_t* p = out;
    for (int y = 0; y < cKSN::kHeight; ++y) {
        for (int x = 0; x < cKSN::kWidth; ++x, p += 3) {
            const double scaled = flat ? 0.0 : (PixelCelsius(ksn, ksn.RawAt(x, y), parameters) - range.Low) * k;
            // A NaN fails both comparisons and lands on level 0.
            const int level = scaled >= 255.0 ? 255 : scaled > 0.0 ? static_cast<int>(scaled) : 0;
            p[0] = palette.GetBlue(level);
            p[1] = palette.GetGreen(level);
            p[2] = palette.GetRed(level);
        }
    }
    return true;
}

PaletteKind InspectionPalette(const cKSN& ksn, const InspectionExtras& extras)
{
    return extras.Palette ? *extras.Palette : ksn.SelectedPaletteKind();
}

} // namespace orvalen
