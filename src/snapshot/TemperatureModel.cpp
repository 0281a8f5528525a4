#include "snapshot/TemperatureModel.h"

#include <cmath>

namespace orvalen {

double TemperatureToSignal(double kelvin)
{
    const double t = kelvin - 273.15;
    if (t > 280.0)
        return 0.00265579 * t * t + 5.8462 * t - 640.995;
    return 0.00962738 * t * t + 1.5018 * t + 74.2233;
}

double SignalToTemperature(double signal)
{
    // The two pieces do not meet at 280 degrees; the threshold is the lower piece's value there,
    // so signals just above the upper piece's start still go back through the lower inverse.
    static const double threshold = TemperatureToSignal(553.15);
    // The inverse constants are the camera's own roundings; they are used as written.
    if (signal > threshold)
        return (std::pow(signal + 3858.31, 0.5) * 0.103069 - 5.8462) * 188.268 + 273.15;
    return (std::pow(signal - 15.6555, 0.5) * 0.196238 - 1.5018) * 51.9352 + 273.15;
}

double CorrectedKelvin(double measuredCelsius, double e, double reflectedCelsius)
{
    const double measured = TemperatureToSignal(measuredCelsius + 273.15);
    const double reflected = TemperatureToSignal(reflectedCelsius + 273.15);
    const double object = measured * (1.0 / e) - reflected * ((1.0 - e) / e);
    return SignalToTemperature(object);
}

double RawTemperature(double raw, double rawScale, TemperatureScale scale, double e, double reflectedCelsius)
{
    if (e <= 0.0 || scale == TemperatureScale::None)
        return 0.0;
    const double kelvin = CorrectedKelvin(raw / rawScale, e, reflectedCelsius);
    switch (scale) {
    case TemperatureScale::Kelvin:
        return kelvin;
    case TemperatureScale::Celsius:
        return kelvin - 273.15;
    case TemperatureScale::Fahrenheit:
        return (kelvin - 273.15) * 1.8 + 32.0;
    case TemperatureScale::None:
        break;
    }
    return 0.0;
}

} // namespace orvalen
