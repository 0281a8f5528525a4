#pragma once
// The temperatures of one decoded snapshot at display positions (x to the right, y down, the
// cells of krptool grid), through the temperature model with either the camera's measurement
// parameters or an inspection's corrected ones, in the unit the snapshot's UnitCode names (set it
// with ApplyUnitRule first). With the camera's parameters every value is exactly what the snapshot's
// own cursor readout gives there.
#include "analysis/TemperatureTable.h"
#include "document/InspectionExtras.h"
#include "snapshot/Ksn.h"

#include <memory>
#include <optional>

namespace orvalen {

struct MeasurementParameters {
    double Emissivity = 1.0;              // fraction
    double ReflectedTemperature = 0.0;    // degrees Celsius
};

// The snapshot's own: Emissivity / 100 and ReflectedTemperature / 100.
MeasurementParameters CameraParameters(const cKSN& ksn);
// The inspection's corrected values where it has them, the camera's otherwise.
MeasurementParameters EffectiveParameters(const cKSN& ksn, const InspectionExtras& extras);

class TemperatureField {
public:
    static constexpr int kWidth = cKSN::kWidth;
    static constexpr int kHeight = cKSN::kHeight;

    // Takes the snapshot's unit and raw scale as they are now.
    TemperatureField(const cKSN& ksn, const MeasurementParameters& parameters);

    // What a cursor drawn at display column x, row y reads, rounded to single precision; 0 outside
    // the picture or without a grid, as the snapshot's readouts.
    float At(int x, int y) const;
    // Cursor i (0-based) of the snapshot, as GetCursorTemperature places it.
    float Cursor(int i) const;
    // For scanning areas: the smoothed values of display row y (null outside the picture or
    // without a grid; column x is element x) and the temperature of one such value, together
    // what At gives.
    const std::int16_t* SmoothedRow(int y) const;
    // How far on from a smoothed row the next display row down lies (the grid is stored bottom
    // row first).
    static constexpr std::ptrdiff_t kNextRow = -kWidth;
    float Temperature(std::int16_t smoothed) const { return Conversions->Of(smoothed); }
    const TemperatureTable& Table() const { return *Conversions; }
    // Whether the table rises through every value the grid holds (TemperatureTable::RisesThrough),
    // which then holds for any area of it; false without a grid.
    bool RisesOverGrid() const;

    const cKSN& Snapshot() const { return Ksn; }
    const MeasurementParameters& Parameters() const { return Params; }

private:
    const cKSN& Ksn;
    MeasurementParameters Params;
    std::shared_ptr<const TemperatureTable> Conversions;
};

// A corrected value as typed, as the inspection stores it: none when it equals the camera's value
// to the step the edit shows (half a step either way), so typing the camera's value back is no
// correction.
std::optional<double> TypedCorrection(double typed, double camera, double step);

// A temperature in degrees Celsius as the unit choice shows it (0 Celsius, 1 Fahrenheit, else
// Kelvin), and back: what a typed value in the page's unit stands for.
double CelsiusToUnit(double celsius, int temperatureUnit);
double UnitToCelsius(double value, int temperatureUnit);

} // namespace orvalen
