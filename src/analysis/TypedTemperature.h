#pragma once
// A temperature typed into an edit in the page's unit (0 Celsius, 1 Fahrenheit, 2 Kelvin) and the
// value it stores in degrees Celsius: an inspection's ambient temperature, where empty means the
// survey's.
#include <QString>

#include <optional>

namespace orvalen {

struct TypedTemperature {
    bool Ok = false;               // false: not a temperature; the stored value stays
    std::optional<double> Celsius; // none: the edit is empty
};

// The text an edit shows for a stored value: one decimal, a point whatever the locale; empty for
// none.
QString ShownTemperatureText(std::optional<double> celsius, int unit);

// What a typed text stores. A point or a comma is the decimal mark; a value below absolute zero or
// above 3000 °C is refused. The text shown for `stored`, unchanged, keeps `stored` exactly (the edit
// shows it rounded).
TypedTemperature ReadTypedTemperature(const QString& text, int unit, std::optional<double> stored);

} // namespace orvalen
