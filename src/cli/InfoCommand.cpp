// krptool info [--unit c|f|k] FILE.ksn: describes a thermal snapshot as one JSON object.
#include "cli/Commands.h"

#include "cli/CliOptions.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool info [--unit c|f|k] FILE.ksn\n";
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    // Reading the bytes as unsigned keeps those above 0x7f out of the control-character branch,
    // where a signed char would make them negative.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A float printed with 9 significant digits (enough to read back the same float); null when it
// is not a number.
std::string JsonFloat(float v)
{
    // Infinities and NaN have no JSON number form.
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    // %g drops trailing zeros, so 21.5f prints as 21.5.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

} // namespace

int RunInfo(const Args& args, std::ostream& out, std::ostream& err)
{
    std::optional<int> unit; // 0 Celsius, 1 Fahrenheit, 2 Kelvin
    std::optional<std::string> path;
    // Takes at most one --unit with its value and exactly one path. Any other word starting with
    // '-' is wrong usage, though a lone '-' is taken as the path.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unit") {
            if (i + 1 >= args.size() || unit) {
                Usage(err);
                return ExitUsage;
            }
            const std::string& u = args[++i];
            unit = ParseUnitOption(u);
            if (!unit) {
                err << "krptool info: --unit takes c, f or k, not '" << u << "'\n";
                return ExitUsage;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            Usage(err);
            return ExitUsage;
        } else if (path) {
            Usage(err);
            return ExitUsage;
        } else {
            path = a;
        }
    }
    if (!path) {
        Usage(err);
        return ExitUsage;
    }

    cKSN ksn;
    // Even a file that cannot be opened, or is not a snapshot, gets a JSON object on standard
    // output so a caller can read the result, while the exit code still says bad input.
    if (!ksn.Open(*path)) {
        out << "{\n  \"opened\": false,\n  \"valid\": false\n}\n";
        return ExitBadInput;
    }
    if (!ksn.IsValid()) {
        out << "{\n  \"opened\": true,\n  \"valid\": false\n}\n";
        return ExitBadInput;
    }

    // A picture that fails to decode is not fatal: has_image turns false and range_used turns
    // null.
    const bool hasImage = ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    std::int32_t low = 0, high = 0;
    if (hasImage)
        ksn.GetDisplayRange(low, high);
    // Read before ApplyUnitRule is handed the snapshot, so unit_code is the code as the file was
    // read.
    const std::uint8_t storedUnit = ksn.UnitCode;

    // The unit of the temperatures: the one asked for, else the file's own by its code table.
    if (!unit)
        unit = SnapshotOwnUnit(ksn);
    // Stays empty when no unit was asked for and the file's code names none; reflected_in_unit is
    // then null.
    std::optional<UnitReading> reading;
    if (unit)
        reading = ApplyUnitRule(ksn, *unit);

    std::ostringstream o;
    o << "{\n";
    o << "  \"opened\": true,\n  \"valid\": true,\n";
    // The int casts print byte-sized fields as numbers rather than as characters.
    o << "  \"version\": [" << int(ksn.VersionMajor) << ", " << int(ksn.VersionMinor) << "],\n";
    o << "  \"layout\": \"" << (ksn.IsNewLayout() ? "new" : "old") << "\",\n";
    o << "  \"kind\": " << int(ksn.Kind) << ",\n";
    o << "  \"capture\": {\"year\": " << ksn.CaptureYear << ", \"month\": " << int(ksn.CaptureMonth)
      << ", \"day\": " << int(ksn.CaptureDay) << ", \"hour\": " << int(ksn.CaptureHour)
      << ", \"minute\": " << int(ksn.CaptureMinute) << ", \"second\": " << int(ksn.CaptureSecond) << "},\n";
    const std::string date = ksn.GetDateText();
    const std::string time = ksn.GetTimeText();
    o << "  \"date_text\": " << (date.empty() ? "null" : JsonString(date)) << ",\n";
    o << "  \"time_text\": " << (time.empty() ? "null" : JsonString(time)) << ",\n";
    o << "  \"emissivity\": " << int(ksn.Emissivity) << ",\n";
    o << "  \"reflected_temperature\": " << ksn.ReflectedTemperature << ",\n";
    o << "  \"palette_code\": " << int(ksn.PaletteCode) << ",\n";
    o << "  \"palette\": " << JsonString(PaletteKindName(ksn.SelectedPaletteKind())) << ",\n";
    o << "  \"display_range\": [" << ksn.DisplayLow << ", " << ksn.DisplayHigh << "],\n";
    if (hasImage)
        o << "  \"range_used\": [" << low << ", " << high << "],\n";
    else
        o << "  \"range_used\": null,\n";
    o << "  \"unit_code\": " << int(storedUnit) << ",\n";
    if (unit)
        o << "  \"unit\": \"" << "CFK"[*unit] << "\",\n";
    else
        o << "  \"unit\": null,\n";
    o << "  \"has_image\": " << (hasImage ? "true" : "false") << ",\n";
    o << "  \"cursors\": [";
    // Each cursor goes on its own line, with the separator written before every entry but the
    // first.
    for (int i = 0; i < ksn.CursorCount; ++i) {
        o << (i ? ",\n" : "\n") << "    {\"x\": " << ksn.CursorX[i] << ", \"y\": " << ksn.CursorY[i]
          << ", \"temperature\": " << JsonFloat(ksn.GetCursorTemperature(i)) << "}";
    }
    // An empty cursor list closes as [] on the same line.
    o << (ksn.CursorCount ? "\n  ],\n" : "],\n");
    o << "  \"reflected_in_unit\": " << (reading ? JsonFloat(reading->ReflectedTemperature) : std::string("null")) << "\n";
    o << "}\n";
    out << o.str();
    return ExitOk;
}

} // namespace orvalen::cli
