// krptool grid [--unit c|f|k] FILE.ksn [OUT.csv]: every temperature of a snapshot as CSV, 120 lines
// of 160 values in display orientation, each what a cursor at that position reads on the details
// page. With --corrected PROJECT.krp N: inspection N's snapshot with its corrected emissivity and
// reflected temperature.
#include "cli/Commands.h"

#include "cli/CliFiles.h"
#include "cli/CliLanguage.h"
#include "cli/CliNumbers.h"
#include "cli/CliOptions.h"
#include "analysis/TemperatureField.h"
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
    err << "usage: krptool grid [--unit c|f|k] FILE.ksn [OUT.csv]\n"
           "       krptool grid [--unit c|f|k] --corrected PROJECT.krp N [OUT.csv]\n";
}

// Two decimals; a value that is not a number is an empty field.
void AppendValue(QByteArray& csv, float value)
{
    const std::string text = TwoDecimals(value);
    csv.append(text.data(), qsizetype(text.size()));
}

} // namespace

int RunGrid(const Args& args, std::ostream& out, std::ostream& err)
{
    // --corrected PROJECT.krp N: inspection N's snapshot, read with its corrected parameters.
    Args rest;
    bool corrected = false;
    for (const std::string& a : args) {
        if (a == "--corrected" && !corrected)
            corrected = true;
        else
            rest.push_back(a);
    }
    CommonOptions options;
    const std::size_t fixedPaths = corrected ? 2 : 1;
    if (!ParseCommonOptions(rest, false, options) || options.Paths.size() < fixedPaths
        || options.Paths.size() > fixedPaths + 1) {
        Usage(err);
        return ExitUsage;
    }
    const std::vector<std::string>& paths = options.Paths;
    std::optional<int> unit = options.Unit;

    const auto own = [](int id) { return LocalText(ResourceModule::Own().LoadString(id)); };
    std::string snapshotPath = paths[0];
    QStringList inputs = {CliPath(paths[0])};
    InspectionExtras extras;
    if (corrected) {
        ReportProject project;
        std::size_t index = 0;
        const TextLookup own = [](int id) { return ResourceModule::Own().LoadString(id); };
        if (const int code = ReadCliInspection(paths[0], paths[1], "grid", own, project, index, err); code != ExitOk)
            return code;
        snapshotPath = project.Selections[index].SnapshotPath.toLocal8Bit().toStdString();
        extras = project.Records[index].Extras;
        inputs = ProjectInputs(paths[0], project);
    }
    const std::optional<std::string> target =
        paths.size() > fixedPaths ? std::optional<std::string>(paths[fixedPaths]) : std::nullopt;
    CliOutput output;
    if (!CheckCliOutput(target, "grid", inputs, output, err))
        return ExitBadInput;

    cKSN ksn;
    if (!OpenCliSnapshot(snapshotPath, ksn, err))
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
    const TemperatureField field(ksn, EffectiveParameters(ksn, extras));

    QByteArray csv;
    csv.reserve(cKSN::kPixels * 8);
    for (int y = 0; y < cKSN::kHeight; ++y) {
        for (int x = 0; x < cKSN::kWidth; ++x) {
            if (x > 0)
                csv.append(',');
            AppendValue(csv, field.At(x, y));
        }
        csv.append('\n');
    }
    return WriteCliOutput(output, "grid", csv, out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
