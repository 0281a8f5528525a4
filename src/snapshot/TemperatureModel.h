#pragma once
// The camera's signal curve: a temperature in kelvin maps to a signal by a two-piece quadratic in
// degrees Celsius, and back by the inverse of each piece. Emissivity and reflected-temperature
// corrections are done on the signal scale (cKSN::RawToTemperature).
namespace orvalen {

double TemperatureToSignal(double kelvin);
// Not a number when the signal lies below the minimum of the lower piece.
double SignalToTemperature(double signal);

} // namespace orvalen
