// krptool measure SNAPSHOT [--spot X,Y]... [--box X,Y,W,H]... [--hot] [--cold] [--emissivity E]
// [--reflected T] [--unit c|f|k]: measures one snapshot with the tools of the details page and
// prints the readings as JSON, each value the temperature krptool grid prints for that cell.
#include "cli/Commands.h"

#include "TextIds.h"
#include "analysis/TemperatureField.h"
#include "analysis/ToolStatistics.h"
#include "cli/CliLanguage.h"
#include "cli/CliNumbers.h"
#include "cli/CliOptions.h"
#include "cli/ToolOptions.h"
#include "document/JsonWriter.h"
#include "platform/FsPath.h"
#include "platform/RegularFile.h"
#include "platform/ResourceModule.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace orvalen::cli {
namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool measure SNAPSHOT [--spot X,Y]... [--box X,Y,W,H]... [--hot] [--cold]\n"
           "                       [--emissivity E] [--reflected T] [--unit c|f|k]\n";
}

// Accepts only text that from_chars reads to its end as a finite number. '1.5x', ' 2' and '+3'
// fail, and 'inf' and 'nan', which from_chars reads, are refused by the finiteness test.
bool ParseNumber(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [next, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && next == end && std::isfinite(out);
}

// Any value other than 0 or 1 gives 'k'.
const char* UnitLetter(int unit) { return unit == 0 ? "c" : unit == 1 ? "f" : "k"; }

} // namespace

// Parses the options, then opens and decodes the snapshot and settles the unit. It builds one
// temperature field from the snapshot and the corrections, measures every tool against that field,
// and prints one JSON object on standard output. Bad options return the usage code; a file that
// cannot be opened, is no snapshot or has no decodable picture returns bad input.
int RunMeasure(const Args& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> path;
    std::vector<MeasurementTool> tools;
    std::optional<int> unit;
    std::optional<double> emissivity;
    std::optional<double> reflected;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::string problem;
        // Tool options are tried first; tools gather in command-line order, which is the order of
        // the printed items.
        if (const ToolArgument t = TakeToolArgument(args, i, tools, problem); t != ToolArgument::None) {
            if (t == ToolArgument::Wrong) {
                err << "krptool measure: " << problem << "\n";
                return ExitUsage;
            }
        } else if (a == "--unit" && hasValue && !unit) {
            unit = ParseUnitOption(args[++i]);
            if (!unit) {
                err << "krptool measure: --unit takes c, f or k, not '" << args[i] << "'\n";
                return ExitUsage;
            }
        } else if (a == "--emissivity" && hasValue && !emissivity) {
            double e = 0;
            if (!ParseNumber(args[++i], e) || e < kMinCorrectedEmissivity || e > kMaxCorrectedEmissivity) {
                err << "krptool measure: --emissivity takes a number from 0.01 to 1.00, not '" << args[i] << "'\n";
                return ExitUsage;
            }
            emissivity = e;
        } else if (a == "--reflected" && hasValue && !reflected) {
            double t = 0;
            // The value is in the output unit, which is settled only after all arguments are read,
            // so --reflected may come before --unit.
            if (!ParseNumber(args[++i], t)) {
                err << "krptool measure: --reflected takes a temperature, not '" << args[i] << "'\n";
                return ExitUsage;
            }
            reflected = t;
        } else if ((a.size() > 1 && a[0] == '-') || path) {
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

    const auto own = [](int id) { return LocalText(ResourceModule::Own().LoadString(id)); };
    cKSN ksn;
    if (!ksn.Open(FsPath(QString::fromLocal8Bit(path->c_str())))) {
        QByteArray ignored;
        // The open has already failed. The file is read again with a limit of one byte only for
        // the reason text it reports, and its bytes are ignored.
        const FileReadInfo why = ReadRegularFile(FsPath(QString::fromLocal8Bit(path->c_str())), ignored, 1);
        err << own(ids::CouldNotOpenKsn) << ": " << *path << ": " << why.Reason() << "\n";
        return ExitBadInput;
    }
    if (!ksn.IsValid()) {
        err << own(ids::CouldNotOpenKsn) << ": " << *path << ": not a thermal snapshot\n";
        return ExitBadInput;
    }
    if (!ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight)) {
        err << own(ids::SnapshotBitmapFailed) << ": " << *path << "\n";
        return ExitBadInput;
    }
    // Without --unit, the snapshot's own unit, as krptool grid reads it.
    if (!unit)
        unit = SnapshotOwnUnit(ksn).value_or(0);
    // Its reflected temperature, in the chosen unit, is what is printed when --reflected is
    // absent.
    const UnitReading reading = ApplyUnitRule(ksn, *unit);

    InspectionExtras corrections;
    corrections.Emissivity = emissivity;
    if (reflected)
        corrections.ReflectedTemperature = UnitToCelsius(*reflected, *unit);
    const MeasurementParameters parameters = EffectiveParameters(ksn, corrections);
    const TemperatureField field(ksn, parameters);

    std::ostringstream o;
    o << "{\n  \"unit\": \"" << UnitLetter(*unit) << "\",\n";
    // The emissivity printed is the one the field was built with, whether or not --emissivity was
    // given.
    o << "  \"emissivity\": " << JsonShortNumber(parameters.Emissivity) << ",\n";
    // --reflected is echoed as given; otherwise the output shows the snapshot's own value in the
    // output unit.
    o << "  \"reflected\": "
      << (reflected ? JsonShortNumber(*reflected) : TemperatureJson(reading.ReflectedTemperature)) << ",\n";
    o << "  \"items\": [";
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const ToolReading r = MeasureTool(field, tools[i]);
        const MeasurementTool& t = tools[i];
        o << (i ? ",\n    {" : "\n    {");
        switch (t.Kind) {
        case ToolKind::Spot:
            o << "\"kind\": \"spot\", \"x\": " << t.X << ", \"y\": " << t.Y << ", \"value\": " << TemperatureJson(r.Value());
            break;
        case ToolKind::Box:
            o << "\"kind\": \"box\", \"x\": " << t.X << ", \"y\": " << t.Y << ", \"width\": " << t.Width
              << ", \"height\": " << t.Height << ", \"max\": " << TemperatureJson(r.Stats.Max)
              << ", \"min\": " << TemperatureJson(r.Stats.Min) << ", \"avg\": " << TemperatureJson(r.Stats.Average)
              << ", \"max_x\": " << PositionJson(r.Stats.MaxX) << ", \"max_y\": " << PositionJson(r.Stats.MaxY)
              << ", \"min_x\": " << PositionJson(r.Stats.MinX) << ", \"min_y\": " << PositionJson(r.Stats.MinY);
            break;
        case ToolKind::Hot:
        case ToolKind::Cold:
            // Hot and cold print the position the reading found, not one taken from the tool.
            o << "\"kind\": \"" << (t.Kind == ToolKind::Hot ? "hot" : "cold") << "\", \"x\": " << PositionJson(r.ValueX())
              << ", \"y\": " << PositionJson(r.ValueY()) << ", \"value\": " << TemperatureJson(r.Value());
            break;
        }
        o << "}";
    }
    // With no tools the items array closes as [] on the same line.
    o << (tools.empty() ? "]\n}\n" : "\n  ]\n}\n");
    out << o.str();
    return ExitOk;
}

} // namespace orvalen::cli
