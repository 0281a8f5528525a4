// krptool findings [--unit c|f|k] [--language NAME] PROJECT.krp [OUT.csv]: one CSV row per inspection
// with what its report page prints, for spreadsheets and maintenance systems. UTF-8 with a byte-order
// mark, CR LF line ends, fields quoted where RFC 4180 needs it, texts as stored unless a spreadsheet
// would run them (CsvRow; --raw keeps them exactly).
#include "cli/Commands.h"

#include "cli/CliFiles.h"
#include "platform/CsvRow.h"
#include "report/InspectionReport.h"
#include "report/ReportReadouts.h"
#include "report/ReportText.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool findings [--unit c|f|k] [--language NAME] [--raw] PROJECT.krp [OUT.csv]\n";
}

QString IsoDate(bool hasDate, const OleDateTime& date)
{
    return hasDate && date.IsValid() ? date.Date().toString(Qt::ISODate) : QString();
}

} // namespace

int RunFindings(const Args& args, std::ostream& out, std::ostream& err)
{
    // --raw: texts exactly as typed, formula-like ones included.
    Args rest;
    int raw = 0;
    for (const std::string& a : args) {
        if (a == "--raw")
            ++raw;
        else
            rest.push_back(a);
    }
    const CsvTexts mode = raw > 0 ? CsvTexts::Raw : CsvTexts::Neutralised;
    CommonOptions options;
    if (raw > 1 || !ParseCommonOptions(rest, true, options) || options.Paths.empty() || options.Paths.size() > 2) {
        Usage(err);
        return ExitUsage;
    }
    // The language and unit krptool report would use, unless named.
    ProjectCommand run;
    if (!StartProjectCommand(options, "findings", run, err))
        return ExitBadInput;
    const TextLookup& texts = run.Texts;
    const int temperatureUnit = run.TemperatureUnit;
    ReportProject& project = run.Project;
    DefaultCursorChoices(project);
    const std::optional<std::string> target =
        options.Paths.size() == 2 ? std::optional<std::string>(options.Paths[1]) : std::nullopt;
    CliOutput output;
    if (!CheckCliOutput(target, "findings", ProjectInputs(options.Paths[0], project), output, err))
        return ExitBadInput;

    QByteArray csv("\xEF\xBB\xBF");
    AppendCsvRow(csv, {texts(ids::InspNo), texts(ids::InspectionName), texts(ids::Location), texts(ids::Equipment),
                    texts(ids::Operator), texts(ids::Priority), texts(ids::FirstCursor), texts(ids::SecondCursor),
                    texts(ids::Difference), texts(ids::TemperatureUnits), texts(ids::Emissivity),
                    texts(ids::ReflectedTemp), texts(ids::MeasuredLoad), texts(ids::RatedLoad),
                    texts(ids::LoadPercent), texts(ids::FaultRecommendedAction), texts(ids::Comment),
                    texts(ids::Inspected), texts(ids::Repaired), texts(ids::Reinspected),
                    texts(ids::ThermalSnapshot), texts(ids::VisualImage)}, mode);
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    for (std::size_t i = 0; i < count; ++i) {
        const SelectionRecord& selection = project.Selections[i];
        const InspectionRecord& record = project.Records[i];
        // A snapshot the report cannot show leaves its readouts empty, as its page does.
        InspectionReadouts readouts;
        readouts.UnitText = QString::fromUtf8(TemperatureUnitText(temperatureUnit));
        cKSN ksn;
        DibImage thermal;
        if (OpenReportSnapshot(selection.SnapshotPath, ksn, thermal))
            readouts = ReadInspectionReadouts(ksn, record, temperatureUnit);
        AppendCsvRow(csv, {QString::number(i + 1), record.Name, record.Location, record.Equipment, record.Operator,
                        record.Priority > 0 ? QString::number(record.Priority) : QString(), readouts.FirstTemperature,
                        readouts.SecondTemperature, readouts.Difference, readouts.UnitText, readouts.Emissivity,
                        readouts.ReflectedTemperature, record.MeasuredLoad, record.RatedLoad, record.LoadPercent,
                        record.FaultAction, record.Comment, IsoDate(record.InspectedHasDate, record.InspectedDate),
                        IsoDate(record.RepairedHasDate, record.RepairedDate),
                        IsoDate(record.ReinspectedHasDate, record.ReinspectedDate), selection.SnapshotPath,
                        selection.PhotoPath}, mode);
    }
    return WriteCliOutput(output, "findings", csv, out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
