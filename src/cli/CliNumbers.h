#pragma once
// Temperatures as krptool prints them: two decimals with "." whatever the locale, as krptool grid
// writes its cells.
#include <string>

namespace orvalen::cli {

// "25.26", "-0.04"; empty for a value that is not a number.
std::string TwoDecimals(double value);
// The same as a JSON value: the number, or null.
std::string TemperatureJson(double value);
// A cell position, or null for none (-1).
std::string PositionJson(int position);

} // namespace orvalen::cli
