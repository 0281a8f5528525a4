#pragma once
// What the measurement readouts show, the same on the details page, in the report and in krptool:
// the temperature unit the user chose, temperatures printed with their unit, and which of a
// snapshot's cursors a stored choice names.
#include <optional>
#include <string>

namespace orvalen {

class cKSN;

// The user's unit choice: 0 Celsius, 1 Fahrenheit, anything else Kelvin. Its text in UTF-8:
// "°C", "°F" or "K".
const char* TemperatureUnitText(int temperatureUnit);

struct UnitReading {
    std::string UnitText;        // UTF-8
    float ReflectedTemperature;  // the snapshot's reflected temperature in the chosen unit
};
// Sets the snapshot's UnitCode from its own code table, so its cursor temperatures come in the
// chosen unit, and returns the unit text and the reflected temperature.
UnitReading ApplyUnitRule(cKSN& ksn, int temperatureUnit);

// A reflected temperature in degrees Celsius as the readouts show it in the unit chosen.
float ReflectedTemperatureInUnit(double celsius, int temperatureUnit);

// The unit a snapshot's own UnitCode names by its code table (0 Celsius, 1 Fahrenheit, 2 Kelvin);
// none when the code names no unit.
std::optional<int> SnapshotOwnUnit(const cKSN& ksn);

// "25.3 °C": one decimal whatever the user's locale, the sign kept ("-0.0" for -0.04). A value
// that is not a number (the correction has no real solution for some emissivities) prints as
// "--- °C".
std::string FormatTemperature(double value, const std::string& unitText);
// The number alone: "25.3", "-0.0", or "---" for a value that is not a number.
std::string FormatTemperatureNumber(double value);

// A stored cursor choice: -1 not chosen yet, 0 none, k the snapshot's cursor k. A choice beyond
// the cursors the snapshot has (it was shot again, or the project came from elsewhere) names no
// cursor and counts as not chosen yet, so it gets the usual defaults rather than a reading from
// an unset cursor entry.
int EffectiveCursorChoice(int storedChoice, int cursorCount);
// The cursor a stored choice reads when an inspection is shown or printed: the effective choice, or
// where there is none yet the snapshot's first (for the first choice) or second (for the second)
// cursor, or "none" (0) when the snapshot has fewer.
int ShownCursorChoice(int storedChoice, int cursorCount, bool firstChoice);

// The two cursors read out for a record: each stored choice that names "none" or one of the
// snapshot's cursors is kept; one not chosen yet (or naming a cursor the snapshot lacks) becomes
// cursor 1 for the first and cursor 2 for the second, or "none" where the snapshot has fewer.
// Each choice is settled on its own, so a second choice made before the first is kept. The
// details page selects these and the report prints them.
struct CursorChoices {
    int First;
    int Second;
};
CursorChoices SettledCursorChoices(int storedFirst, int storedSecond, int cursorCount);

} // namespace orvalen
