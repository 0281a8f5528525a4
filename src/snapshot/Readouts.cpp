#include "snapshot/Readouts.h"

#include "snapshot/Ksn.h"

#include <charconv>
#include <cmath>

namespace orvalen {

const char* TemperatureUnitText(int temperatureUnit)
{
    switch (temperatureUnit) {
    case 0: return "\xC2\xB0" "C";
    case 1: return "\xC2\xB0" "F";
    default: return "K";
    }
}

UnitReading ApplyUnitRule(cKSN& ksn, int temperatureUnit)
{
    const double celsius = ksn.ReflectedTemperature / 100.0;
    UnitReading reading{TemperatureUnitText(temperatureUnit), 0.0f};
    if (temperatureUnit == 0) {
        ksn.UnitCode = ksn.CelsiusCode;
        reading.ReflectedTemperature = static_cast<float>(celsius);
    } else if (temperatureUnit == 1) {
        ksn.UnitCode = ksn.FahrenheitCode;
        reading.ReflectedTemperature = static_cast<float>(celsius * 1.8 + 32.0);
    } else {
        ksn.UnitCode = ksn.KelvinCode;
        // The program has always added the single-precision 273.15.
        reading.ReflectedTemperature = static_cast<float>(celsius + static_cast<double>(273.15f));
    }
    return reading;
}

std::optional<int> SnapshotOwnUnit(const cKSN& ksn)
{
    if (ksn.UnitCode == ksn.CelsiusCode)
        return 0;
    if (ksn.UnitCode == ksn.FahrenheitCode)
        return 1;
    if (ksn.UnitCode == ksn.KelvinCode)
        return 2;
    return std::nullopt;
}

std::string FormatTemperatureNumber(double value)
{
    if (!std::isfinite(value))
        return "---";
    // to_chars rounds as printf's "%.1f" does but never takes a decimal comma from the locale
    // (the program runs under the user's LC_NUMERIC).
    char digits[400]; // the longest double in fixed notation with one decimal fits
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    return std::string(digits, r.ptr);
}

std::string FormatTemperature(double value, const std::string& unitText)
{
    return FormatTemperatureNumber(value) + ' ' + unitText;
}

int EffectiveCursorChoice(int storedChoice, int cursorCount)
{
    return storedChoice > cursorCount ? -1 : storedChoice;
}

CursorChoices SettledCursorChoices(int storedFirst, int storedSecond, int cursorCount)
{
    const auto settled = [cursorCount](int stored, int fallback) {
        const int choice = EffectiveCursorChoice(stored, cursorCount);
        return choice < 0 ? (cursorCount >= fallback ? fallback : 0) : choice;
    };
    return CursorChoices{settled(storedFirst, 1), settled(storedSecond, 2)};
}

} // namespace orvalen
