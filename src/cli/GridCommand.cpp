// krptool grid [--unit c|f|k] FILE.ksn [OUT.csv]: every temperature of a snapshot as CSV, 120 lines
// of 160 values in display orientation, each what a cursor at that position reads on the details
// page.
#include "cli/Commands.h"

#include "cli/CliFiles.h"
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "document/ProjectFileCheck.h"
#include "platform/FsPath.h"
#include "platform/ResourceModule.h"
#include "report/ReportText.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QByteArray>
#include <QFile>

#include <charconv>
#include <cmath>
#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool grid [--unit c|f|k] FILE.ksn [OUT.csv]\n";
}

// Two decimals with "." whatever the locale; a value that is not a number is an empty field.
void AppendValue(QByteArray& csv, float value)
{
    if (!std::isfinite(value))
        return;
    char digits[64];
    const std::to_chars_result r =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 2);
    csv.append(digits, int(r.ptr - digits));
}

} // namespace

int RunGrid(const Args& args, std::ostream& out, std::ostream& err)
{
    CommonOptions options;
    if (!ParseCommonOptions(args, false, options) || options.Paths.empty() || options.Paths.size() > 2) {
        Usage(err);
        return ExitUsage;
    }
    const std::vector<std::string>& paths = options.Paths;
    std::optional<int> unit = options.Unit;

    const std::optional<std::string> target = paths.size() == 2 ? std::optional<std::string>(paths[1]) : std::nullopt;
    CliOutput output;
    if (!CheckCliOutput(target, "grid", {CliPath(paths[0])}, output, err))
        return ExitBadInput;

    const auto own = [](int id) { return LocalText(ResourceModule::Own().LoadString(id)); };
    cKSN ksn;
    if (!OpenCliSnapshot(paths[0], ksn, err))
        return ExitBadInput;
    if (!ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight)) {
        err << own(ids::SnapshotBitmapFailed) << "\n";
        return ExitBadInput;
    }
    // Without --unit, the snapshot's own unit; a code that names none is left as the file has it.
    if (!unit)
        unit = SnapshotOwnUnit(ksn);
    if (unit)
        ApplyUnitRule(ksn, *unit);

    QByteArray csv;
    csv.reserve(cKSN::kPixels * 8);
    for (int y = 0; y < cKSN::kHeight; ++y) {
        for (int x = 0; x < cKSN::kWidth; ++x) {
            if (x > 0)
                csv.append(',');
            AppendValue(csv, ksn.GetDisplayTemperature(x, y));
        }
        csv.append('\n');
    }
    return WriteCliOutput(output, "grid", csv, out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
