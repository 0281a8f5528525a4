#pragma once
// Values as krptool prints them: temperatures with two decimals and "." whatever the locale, as
// krptool grid writes its cells; dates in ISO form.
#include <QString>

#include <string>

namespace orvalen {
class OleDateTime;
}

namespace orvalen::cli {

// "25.26", "-0.04"; empty for a value that is not a number.
std::string TwoDecimals(double value);
// The same as a JSON value: the number, or null.
std::string TemperatureJson(double value);
// A date as YYYY-MM-DD, empty when "No Date" is chosen or the date is not one.
QString IsoDate(bool hasDate, const OleDateTime& date);

// A cell position, or null for none (-1).
std::string PositionJson(int position);

} // namespace orvalen::cli
