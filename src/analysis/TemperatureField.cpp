/*
 * Builds a snapshot's or an inspection's measurement parameters and reads snapshot temperatures
 * through a shared TemperatureTable. The table is keyed by those parameters and the snapshot's
 * scales, and display rows map onto the bottom-row-first grid. The file also converts between
 * Celsius and the display unit.
 */
#include "analysis/TemperatureField.h"

#include <cmath>

namespace orvalen {

MeasurementParameters CameraParameters(const cKSN& ksn)
{
    // The snapshot stores both in hundredths: 9500 gives an emissivity of 0.95, and 2350 gives
    // 23.5 °C.
    return {ksn.Emissivity / 100.0, ksn.ReflectedTemperature / 100.0};
}

MeasurementParameters EffectiveParameters(const cKSN& ksn, const InspectionExtras& extras)
{
    MeasurementParameters p = CameraParameters(ksn);
    if (extras.Emissivity)
        p.Emissivity = *extras.Emissivity;
    if (extras.ReflectedTemperature)
        p.ReflectedTemperature = *extras.ReflectedTemperature;
    return p;
}

TemperatureField::TemperatureField(const cKSN& ksn, const MeasurementParameters& parameters)
    : Ksn(ksn)
    , Params(parameters)
    , Conversions(TemperatureTable::For({parameters.Emissivity, parameters.ReflectedTemperature, ksn.RawScale, ksn.ResultScale()}))
{
}

float TemperatureField::At(int x, int y) const
{
    // The grid is stored bottom row first; a cell outside it reads 0, as a cursor there does.
    const int row = kHeight - 1 - y;
    if (x < 0 || row < 0 || x >= kWidth || row >= kHeight || !Ksn.HasImage())
        return 0.0f;
    return Temperature(static_cast<std::int16_t>(Ksn.SmoothAt(x, row)));
}

const std::int16_t* TemperatureField::SmoothedRow(int y) const
{
    return Ksn.SmoothRow(kHeight - 1 - y);
}

bool TemperatureField::RisesOverGrid() const
{
    // Only the grid's overall lowest and highest raw values are passed, which covers any area,
    // since every area's values lie between them.
    return Ksn.HasImage() && Conversions->RisesThrough(Ksn.LowestRaw(), Ksn.HighestRaw());
}

float TemperatureField::Cursor(int i) const
{
    if (i < 0 || i >= cKSN::kMaxCursors)
        return 0.0f;
    // The stored cursor column is mirrored: stored column 0 reads display column kWidth - 1.
    return At(kWidth - 1 - Ksn.CursorX[i], Ksn.CursorY[i]);
}

double CelsiusToUnit(double celsius, int temperatureUnit)
{
    if (temperatureUnit == 0)
        return celsius;
    if (temperatureUnit == 1)
        return celsius * 1.8 + 32.0;
    // Any unit other than 0 or 1 is taken as Kelvin.
    return celsius + 273.15;
}

double UnitToCelsius(double value, int temperatureUnit)
{
    if (temperatureUnit == 0)
        return value;
    if (temperatureUnit == 1)
        return (value - 32.0) / 1.8;
    return value - 273.15;
}

std::optional<double> TypedCorrection(double typed, double camera, double step)
{
    // Within half a step counts as no correction: with step 0.01 and camera 0.95, typing 0.954
    // gives none, and 0.956 is kept.
    if (std::abs(typed - camera) < step / 2)
        return std::nullopt;
    return typed;
}

} // namespace orvalen
