/*
 * Converts an optional Celsius value to one-decimal text in the page's unit and back. Empty text
 * reads as Ok with no value. Text equal to what ShownTemperatureText gives for the stored value
 * returns that value unrounded. Other text is parsed, converted to Celsius and range-checked.
 */
#include "analysis/TypedTemperature.h"

#include "analysis/TemperatureField.h"

#include <algorithm>
#include <cmath>

namespace orvalen {
namespace {

constexpr double kAbsoluteZero = -273.15;
constexpr double kHighest = 3000.0;

} // namespace

QString ShownTemperatureText(std::optional<double> celsius, int unit)
{
    // Empty text both for none and for a non-finite value.
    if (!celsius || !std::isfinite(*celsius))
        return QString();
    return QString::asprintf("%.1f", CelsiusToUnit(*celsius, unit));
}

TypedTemperature ReadTypedTemperature(const QString& text, int unit, std::optional<double> stored)
{
    TypedTemperature result;
    QString t = text.trimmed();
    if (t.isEmpty()) {
        result.Ok = true;
        return result;
    }
    // Without this check, saving an untouched edit would replace the stored value with its rounded
    // form.
    if (stored && t == ShownTemperatureText(stored, unit)) {
        result.Ok = true;
        result.Celsius = stored;
        return result;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return result;
    const double celsius = UnitToCelsius(value, unit);
    // Half a tenth of slack: "-459.7 °F" and "0.0 K" are absolute zero as the edit rounds it.
    if (celsius < kAbsoluteZero - 0.05 || celsius > kHighest)
        return result;
    result.Ok = true;
    // Raises values in the slack below absolute zero to exactly absolute zero.
    result.Celsius = std::max(celsius, kAbsoluteZero);
    return result;
}

} // namespace orvalen
