/*
 * Formats values for krptool output: to_chars ignores the locale, so the decimal mark is always
 * ".", and values that are no number become empty or JSON null.
 */
#include "cli/CliNumbers.h"

#include "document/OleDateTime.h"

#include <charconv>
#include <cmath>

namespace orvalen::cli {

std::string TwoDecimals(double value)
{
    if (!std::isfinite(value))
        return {};
    char digits[64];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    return std::string(digits, r.ptr);
}

std::string TemperatureJson(double value)
{
    const std::string text = TwoDecimals(value);
    return text.empty() ? "null" : text;
}

std::string PositionJson(int position)
{
    // -1, or any negative position, prints null.
    return position < 0 ? "null" : std::to_string(position);
}

QString IsoDate(bool hasDate, const OleDateTime& date)
{
    return hasDate && date.IsValid() ? date.Date().toString(Qt::ISODate) : QString();
}

} // namespace orvalen::cli
