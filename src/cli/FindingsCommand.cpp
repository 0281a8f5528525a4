// krptool findings [--unit c|f|k] [--language NAME] PROJECT.krp [OUT.csv]: one CSV row per inspection
// with what its report page prints, for spreadsheets and maintenance systems. UTF-8 with a byte-order
// mark, CR LF line ends, fields quoted where RFC 4180 needs it, texts as stored unless a spreadsheet
// would run them (CsvRow; --raw keeps them exactly).
#include "cli/Commands.h"

#include "analysis/MeasurementTable.h"
#include "analysis/Severity.h"
#include "analysis/SeverityTexts.h"
#include "cli/CliFiles.h"
#include "cli/CliNumbers.h"
#include "cli/CriteriaOptions.h"
#include "platform/CsvRow.h"
#include "platform/FormatText.h"
#include "report/InspectionReport.h"
#include "report/ReportReadouts.h"
#include "report/ReportText.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool findings [--unit c|f|k] [--language NAME] [--raw] [--criteria similar|ambient] "
           "[--ambient T] PROJECT.krp [OUT.csv]\n";
}

QString Number(double value) { return QString::fromStdString(FormatTemperatureNumber(value)); }

// The reference and `columns` tools' fields of one inspection, read from its snapshot (already in
// the report's unit) the way its measurement table reads them; names and kinds only when the
// snapshot cannot be read.
QStringList ToolColumns(const cKSN* ksn, const InspectionRecord& record, std::size_t columns, const TextLookup& texts)
{
    const std::vector<MeasurementTool>& tools = record.Extras.Tools;
    std::optional<MeasurementTable> table;
    if (ksn)
        table = BuildMeasurementTable(*ksn, record);
    QStringList fields;
    const MeasurementReference& ref = record.Extras.Reference;
    if (ref.From == MeasurementReference::Source::Cursor)
        fields << FormatText(QStringLiteral("%s %d"), {texts(ids::Cursor), ref.Number});
    else if (ref.From == MeasurementReference::Source::Tool && ref.Number <= int(tools.size()))
        fields << tools[std::size_t(ref.Number - 1)].Name;
    else
        fields << QString();
    for (std::size_t k = 0; k < columns; ++k) {
        if (k >= tools.size()) {
            fields << QString() << QString() << QString() << QString() << QString() << QString() << QString();
            continue;
        }
        const MeasurementRow* row = nullptr;
        if (table) {
            for (const MeasurementRow& r : table->Rows) {
                if (r.From == MeasurementReference::Source::Tool && r.Number == int(k) + 1)
                    row = &r;
            }
        }
        const bool box = tools[k].Kind == ToolKind::Box;
        fields << tools[k].Name << ToolKindText(texts, tools[k].Kind);
        if (!row) {
            fields << QString() << QString() << QString() << QString() << QString();
            continue;
        }
        const AreaStatistics& s = row->Tool->Stats;
        fields << (box ? QString() : Number(row->Value)) << (box ? Number(s.Max) : QString())
               << (box ? Number(s.Min) : QString()) << (box ? Number(s.Average) : QString())
               << (row->Difference ? Number(*row->Difference) : QString());
    }
    return fields;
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
    CriteriaOptions criteria;
    if (raw > 1 || !TakeCriteriaOptions(rest, criteria) || !ParseCommonOptions(rest, true, options)
        || options.Paths.empty() || options.Paths.size() > 2) {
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
    ApplyCriteriaOptions(criteria, temperatureUnit, project);
    DefaultCursorChoices(project);
    const std::optional<std::string> target =
        options.Paths.size() == 2 ? std::optional<std::string>(options.Paths[1]) : std::nullopt;
    CliOutput output;
    if (!CheckCliOutput(target, "findings", ProjectInputs(options.Paths[0], project), output, err))
        return ExitBadInput;

    // Tool columns only when some inspection has tools: a reference, then for each tool position its
    // name, kind, value (spot, hot and cold point), maximum, minimum, average (box) and difference.
    std::size_t toolColumns = 0;
    for (const InspectionRecord& r : project.Records)
        toolColumns = std::max(toolColumns, r.Extras.Tools.size());

    QByteArray csv("\xEF\xBB\xBF");
    QStringList header = {texts(ids::InspNo), texts(ids::InspectionName), texts(ids::Location), texts(ids::Equipment),
                    texts(ids::Operator), texts(ids::Priority), texts(ids::FirstCursor), texts(ids::SecondCursor),
                    texts(ids::Difference), texts(ids::TemperatureUnits), texts(ids::Emissivity),
                    texts(ids::ReflectedTemp), texts(ids::MeasuredLoad), texts(ids::RatedLoad),
                    texts(ids::LoadPercent), texts(ids::FaultRecommendedAction), texts(ids::Comment),
                    texts(ids::Inspected), texts(ids::Repaired), texts(ids::Reinspected),
                    texts(ids::ThermalSnapshot), texts(ids::VisualImage)};
    if (toolColumns > 0) {
        header << texts(ids::MeasureReference);
        for (std::size_t k = 1; k <= toolColumns; ++k) {
            const QString tool = texts(ids::MeasureTool) + QLatin1Char(' ') + QString::number(k);
            header << tool;
            for (const int id : {ids::MeasureToolKind, ids::MeasureValue, ids::MeasureMaximum, ids::MeasureMinimum,
                                 ids::MeasureAverage, ids::Difference})
                header << tool + QLatin1Char(' ') + texts(id);
        }
    }
    // The grade of each finding last, when the project (or --criteria) names a table.
    const bool graded = project.Extras.Criteria.Use != SeverityCriteria::Table::None;
    if (graded)
        header << texts(ids::DeltaT) << texts(ids::SeverityClass) << texts(ids::SuggestedPriority);
    AppendCsvRow(csv, header, mode);
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    for (std::size_t i = 0; i < count; ++i) {
        const SelectionRecord& selection = project.Selections[i];
        const InspectionRecord& record = project.Records[i];
        // A snapshot the report cannot show leaves its readouts empty, as its page does.
        InspectionReadouts readouts;
        readouts.UnitText = QString::fromUtf8(TemperatureUnitText(temperatureUnit));
        cKSN ksn;
        const bool readable = OpenReportSnapshot(selection.SnapshotPath, ksn);
        if (readable)
            readouts = ReadInspectionReadouts(ksn, record, temperatureUnit);
        QStringList row = {QString::number(i + 1), record.Name, record.Location, record.Equipment, record.Operator,
                           record.Priority > 0 ? QString::number(record.Priority) : QString(), readouts.FirstTemperature,
                           readouts.SecondTemperature, readouts.Difference, readouts.UnitText,
                           InspectionReadouts::WithCamera(readouts.Emissivity, readouts.CameraEmissivity, texts),
                           InspectionReadouts::WithCamera(readouts.ReflectedTemperature,
                                                          readouts.CameraReflectedTemperature, texts),
                           record.MeasuredLoad, record.RatedLoad, record.LoadPercent,
                           record.FaultAction, record.Comment, IsoDate(record.InspectedHasDate, record.InspectedDate),
                           IsoDate(record.RepairedHasDate, record.RepairedDate),
                           IsoDate(record.ReinspectedHasDate, record.ReinspectedDate), selection.SnapshotPath,
                           selection.PhotoPath};
        if (toolColumns > 0)
            row << ToolColumns(readable ? &ksn : nullptr, record, toolColumns, texts);
        if (graded) {
            std::optional<FindingSeverity> grade;
            if (readable)
                grade = AssessFinding(BuildMeasurementTable(ksn, record), temperatureUnit, record, project.Extras);
            const bool classed = grade && grade->Class;
            // A difference that cannot be graded is an empty cell: a spreadsheet reads the column
            // as numbers.
            const bool measured = grade && grade->DeltaKelvin;
            row << (measured ? FormatDelta(grade->DeltaKelvin, temperatureUnit) : QString())
                << (classed ? SeverityBandName(*grade->Class, texts) : QString())
                << (classed ? QString::number(grade->Class->Priority) : QString());
        }
        AppendCsvRow(csv, row, mode);
    }
    return WriteCliOutput(output, "findings", csv, out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
