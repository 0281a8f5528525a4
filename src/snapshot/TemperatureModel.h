#pragma once
// The camera's signal curve: a temperature in kelvin maps to a signal by a two-piece quadratic in
// degrees Celsius, and back by the inverse of each piece. Emissivity and reflected-temperature
// corrections are done on the signal scale (cKSN::RawToTemperature).
namespace orvalen {

double TemperatureToSignal(double kelvin);
// Not a number when the signal lies below the minimum of the lower piece.
double SignalToTemperature(double signal);

// The object's temperature in kelvin for a measured (apparent, emissivity 1) temperature, an
// emissivity e > 0 and a reflected temperature, both temperatures in degrees Celsius: the signals
// combined as So = Sm / e - Sr (1 - e) / e and mapped back. The one correction formula: the
// camera's stored parameters and corrected ones both go through it.
double CorrectedKelvin(double measuredCelsius, double e, double reflectedCelsius);

// The unit a temperature result is given in. A snapshot names it by a code whose meaning depends
// on the file's layout (cKSN::ResultScale resolves it); None stands for a code naming no unit.
enum class TemperatureScale : unsigned char { Celsius, Fahrenheit, Kelvin, None };

// A raw grid value's temperature: raw / rawScale is the measured temperature in degrees Celsius,
// corrected for e and the reflected temperature and given in scale; 0 for e <= 0 or scale None.
double RawTemperature(double raw, double rawScale, TemperatureScale scale, double e, double reflectedCelsius);

} // namespace orvalen
