/*
 * Turns the user's unit choice into what the readouts show. ApplyUnitRule points a snapshot's
 * UnitCode at the matching code from the snapshot's own table and converts its reflected
 * temperature, taken as ReflectedTemperature / 100.0 degrees Celsius. SnapshotOwnUnit reads that
 * choice back. Temperatures print with one fixed decimal and their unit text. Stored cursor
 * choices are settled against the snapshot's cursor count.
 */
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

float ReflectedTemperatureInUnit(double celsius, int temperatureUnit)
{
    if (temperatureUnit == 0)
        return static_cast<float>(celsius);
    // Example: 25 degrees Celsius gives 25 * 1.8 + 32 = 77.
    if (temperatureUnit == 1)
        return static_cast<float>(celsius * 1.8 + 32.0);
    // The program has always added the single-precision 273.15.
    return static_cast<float>(celsius + static_cast<double>(273.15f));
}

UnitReading ApplyUnitRule(cKSN& ksn, int temperatureUnit)
{
    ksn.UnitCode = temperatureUnit == 0 ? ksn.CelsiusCode : temperatureUnit == 1 ? ksn.FahrenheitCode : ksn.KelvinCode;
    return {TemperatureUnitText(temperatureUnit),
            ReflectedTemperatureInUnit(ksn.ReflectedTemperature / 100.0, temperatureUnit)};
}

std::optional<int> SnapshotOwnUnit(const cKSN& ksn)
{
    // Codes are compared in this order, so if two units share a code, Celsius wins over Fahrenheit
    // and Fahrenheit over Kelvin.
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
    // Only choices above the count are reset. With 3 cursors, 4 becomes -1, while 3, 0 and -1 pass
    // through unchanged.
    return storedChoice > cursorCount ? -1 : storedChoice;
}

int ShownCursorChoice(int storedChoice, int cursorCount, bool firstChoice)
{
    const int choice = EffectiveCursorChoice(storedChoice, cursorCount);
    if (choice != -1)
        return choice;
    const int wanted = firstChoice ? 1 : 2;
    // With one cursor, an unchosen first choice becomes 1 and an unchosen second becomes 0. With
    // no cursors, both become 0.
    return cursorCount >= wanted ? wanted : 0;
}

CursorChoices SettledCursorChoices(int storedFirst, int storedSecond, int cursorCount)
{
    return CursorChoices{ShownCursorChoice(storedFirst, cursorCount, true), ShownCursorChoice(storedSecond, cursorCount, false)};
}

} // namespace orvalen
