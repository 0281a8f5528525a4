/*
 * Builds the report's survey and severity tables from a project's extras and grades.
 * GradeInspection puts a snapshot in the unit and assesses its measurement table, and the table
 * builders turn the resulting grades, the criteria and the survey details into rows of cells
 * through Cells. ShownGrade is shared by SeverityTable and SummaryGradesTable, so a single
 * inspection and the summary print ΔT, class and priority the same way. The builders for survey
 * details, criteria classes and equipment not inspected return a table with no rows when there is
 * nothing to show.
 */
#include "report/SurveyContent.h"

#include "TextIds.h"
#include "analysis/MeasurementTable.h"
#include "analysis/SeverityTexts.h"
#include "analysis/TemperatureField.h"
#include "platform/FormatText.h"
#include "report/ReportReadouts.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QDate>

namespace orvalen {
namespace {

// Printed by ShownGrade for each part of a grade that is missing; a default GradeTexts holds empty
// strings instead.
const QString kNoValue = QStringLiteral("---");

// Every cell gets no colour of its own (nullopt), unlike the load warning, which carries a red
// one.
ReportRow Cells(std::initializer_list<QString> texts)
{
    ReportRow row;
    for (const QString& text : texts)
        row.push_back({text, std::nullopt});
    return row;
}

QString UnitText(int unit) { return QString::fromUtf8(TemperatureUnitText(unit)); }

// A threshold or exponent as the criteria state it: at most two decimals, no trailing zeros
// ("1", "7.2", "27"), in the language's form.
QString PlainNumber(double value, const ReportLanguage& language)
{
    // Trace: 7.2 gives "7.20", then "7.2"; 27 gives "27.00", then "27.", and the dot check leaves
    // "27".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return language.Number(text);
}

// A difference in kelvin as the unit shows it, with the unit.
QString Difference(double kelvin, int unit, const ReportLanguage& language)
{
    // Only Fahrenheit scales, with no offset, because this is a difference: 5 K prints as "9" in
    // Fahrenheit, while Celsius and Kelvin keep 5.
    return PlainNumber(unit == 1 ? kelvin * 1.8 : kelvin, language) + QLatin1Char(' ') + UnitText(unit);
}

// "1 °C ≤ ΔT < 4 °C": the differences band i of the table holds (a table has two bands or more).
QString BandRange(const std::vector<SeverityBand>& bands, std::size_t i, int unit, const ReportLanguage& language,
                  const QString& delta)
{
    // Each band's bound is its own From, so a band's upper limit is printed from the next band's
    // From.
    const auto bound = [&](const SeverityBand& b) { return Difference(b.From, unit, language); };
    const SeverityBand& band = bands[i];
    // Example with Froms 1, 4 and 10, all inclusive: band 2 prints "ΔT ≥ 10", band 1 "1 ≤ ΔT < 4",
    // band 0 only "ΔT < 4", since its own From is not printed.
    if (i + 1 == bands.size()) // the top class has no upper bound
        return delta + (band.FromInclusive ? QStringLiteral(" ≥ ") : QStringLiteral(" > ")) + bound(band);
    const SeverityBand& next = bands[i + 1];
    // When the next band includes its From, this band excludes that value ("<"); otherwise this
    // band includes it ("≤").
    QString range = delta + (next.FromInclusive ? QStringLiteral(" < ") : QStringLiteral(" ≤ ")) + bound(next);
    if (i > 0)
        range.prepend(bound(band) + (band.FromInclusive ? QStringLiteral(" ≤ ") : QStringLiteral(" < ")));
    return range;
}

// Already formatted texts, ready to drop into cells.
struct GradeTexts {
    QString Delta, Class, Priority;
};

// ΔT in the unit (scaled to the rated load when it was), the class and its suggested priority.
GradeTexts ShownGrade(const FindingSeverity& grade, int unit, const ReportLanguage& language, const TextLookup& texts)
{
    // Starts with "---" in every part, so any part the grade lacks still prints something.
    GradeTexts shown{kNoValue, kNoValue, kNoValue};
    if (grade.DeltaKelvin) {
        shown.Delta = language.Number(FormatDelta(grade.DeltaKelvin, unit)) + QLatin1Char(' ') + UnitText(unit);
        // A load-corrected ΔT is wrapped in the rated-load phrase, for example "12 °C" inside that
        // sentence.
        if (grade.LoadCorrected)
            shown.Delta = FormatText(texts(ids::ReportDeltaAtRatedLoad), {shown.Delta});
    }
    if (grade.Class) {
        shown.Class = SeverityBandName(*grade.Class, texts);
        // The suggested priority comes from the class, so it is dashed whenever the class is.
        shown.Priority = QString::number(grade.Class->Priority);
    }
    return shown;
}

// "ΔT (Ambient air)"
QString DeltaLabel(SeverityCriteria::Reference kind, const TextLookup& texts)
{
    return FormatText(texts(ids::ReportDeltaToReference), {ReferenceKindText(kind, texts)});
}

} // namespace

// Any criteria table other than None means the project grades its findings.
bool GradesFindings(const ProjectExtras& extras) { return extras.Criteria.Use != SeverityCriteria::Table::None; }

FindingSeverity GradeInspection(cKSN& ksn, const InspectionRecord& record, int unit, const ProjectExtras& extras)
{
    // The unit rule must be applied before the table is built, so the measurements come out in the
    // unit; the caller's snapshot stays in that unit afterwards.
    ApplyUnitRule(ksn, unit);
    return AssessFinding(BuildMeasurementTable(ksn, record), unit, record, extras);
}

std::optional<FindingSeverity> GradeInspection(const QString& snapshotPath, const InspectionRecord& record, int unit,
                                               const ProjectExtras& extras)
{
    // A local snapshot that is dropped after grading; if it cannot be opened, the result is none
    // rather than a default grade.
    cKSN ksn;
    if (!OpenReportSnapshot(snapshotPath, ksn))
        return std::nullopt;
    return GradeInspection(ksn, record, unit, extras);
}

ReportTable SurveyDetailsTable(const ProjectExtras& extras, int unit, const ReportLanguage& language,
                               const TextLookup& texts)
{
    ReportTable table;
    // Values are trimmed and blank ones give no row, so fields left empty never print a label
    // alone.
    const auto add = [&](int label, const QString& value) {
        if (!value.trimmed().isEmpty())
            table.Rows.push_back(Cells({texts(label), value.trimmed()}));
    };
    const InstrumentInfo& instrument = extras.Instrument;
    // If make and model are both empty, the joining space trims to nothing and the row is skipped.
    add(ids::InstrumentGroup, instrument.Make.trimmed() + QLatin1Char(' ') + instrument.Model.trimmed());
    add(ids::InstrumentSerial, instrument.Serial);
    // The date in the report's form when it is one, else as typed.
    const QDate calibrated = QDate::fromString(instrument.Calibrated.trimmed(), Qt::ISODate);
    // An ISO date such as 2020-03-15 is reprinted in the report's date form; anything else prints
    // as typed.
    add(ids::LastCalibration,
        calibrated.isValid() ? language.Date(OleDateTime::FromDateTime(calibrated), false) : instrument.Calibrated);
    add(ids::QualificationGroup, extras.Thermographer.Level);
    add(ids::CertificateNumber, extras.Thermographer.Number);
    const SurveyConditions& conditions = extras.Conditions;
    if (conditions.Ambient)
        add(ids::AmbientTemperature,
            language.Number(QString::fromStdString(FormatTemperatureNumber(CelsiusToUnit(*conditions.Ambient, unit))))
                + QLatin1Char(' ') + UnitText(unit));
    add(ids::Wind, conditions.Wind);
    add(ids::Weather, conditions.Weather);
    add(ids::Distance, conditions.Distance);
    // The caption is set only when there are rows, so an empty table stays wholly empty.
    if (!table.Rows.empty())
        table.Caption = texts(ids::SurveyDetailsTitle);
    return table;
}

ReportTable SeverityTable(const FindingSeverity& grade, const SeverityCriteria& criteria, int unit,
                          const ReportLanguage& language, const TextLookup& texts)
{
    ReportTable table;
    table.Caption = FormatText(texts(ids::ReportSeverityCaption), {CriteriaTableName(criteria.Use, texts)});
    const GradeTexts shown = ShownGrade(grade, unit, language, texts);
    // The ΔT label names the reference this grade used.
    table.Rows = {Cells({DeltaLabel(grade.ReferenceKind, texts), shown.Delta}),
                  Cells({texts(ids::SeverityClass), shown.Class}),
                  Cells({texts(ids::SuggestedPriority), shown.Priority})};
    return table;
}

ReportTable SummaryGradesTable(const std::vector<std::optional<FindingSeverity>>& grades,
                               const std::vector<InspectionRecord>& records, const SeverityCriteria& criteria, int unit,
                               const ReportLanguage& language, const TextLookup& texts)
{
    ReportTable table;
    table.Caption = FormatText(texts(ids::ReportSeverityCaption), {CriteriaTableName(criteria.Use, texts)});
    table.HeaderRow = true;
    // The header's ΔT label uses the criteria's reference, not each row's.
    table.Rows.push_back(Cells({texts(ids::InspNo), DeltaLabel(CriteriaReference(criteria), texts),
                                texts(ids::SeverityClass), texts(ids::SuggestedPriority), texts(ids::Priority)}));
    for (std::size_t i = 0; i < grades.size(); ++i) {
        // A grade without a record still adds a row, with no cells, so the rows after it keep
        // their inspection numbers.
        if (i >= records.size()) {
            table.Rows.emplace_back();
            continue;
        }
        const int priority = records[i].Priority;
        // An unread snapshot leaves its cells blank rather than "---".
        const GradeTexts shown = grades[i] ? ShownGrade(*grades[i], unit, language, texts) : GradeTexts{};
        // The repair priority is printed only when it is above zero.
        table.Rows.push_back(Cells({QString::number(i + 1), shown.Delta, shown.Class, shown.Priority,
                                    priority > 0 ? QString::number(priority) : QString()}));
    }
    return table;
}

ReportTable CriteriaNotesTable(const SeverityCriteria& criteria, const ReportLanguage& language,
                               const TextLookup& texts)
{
    ReportTable table;
    table.Caption = FormatText(texts(ids::ReportCriteriaCaption), {CriteriaTableName(criteria.Use, texts)});
    // This row is always added, so a notes table built here is never empty.
    table.Rows.push_back(Cells({texts(ids::CustomReference), ReferenceKindText(CriteriaReference(criteria), texts)}));
    if (criteria.LoadCorrection)
        table.Rows.push_back(Cells({texts(ids::ReportLoadCorrection),
                                    FormatText(texts(ids::ReportLoadCorrectionRule),
                                               {PlainNumber(criteria.LoadExponent, language)})}));
    // A row appears only when CheckCriteria reports a problem; an empty problem text adds nothing.
    const QString problem = CriteriaProblemText(CheckCriteria(criteria), texts);
    if (!problem.isEmpty())
        table.Rows.push_back(Cells({texts(ids::SeverityCriteriaLabel), problem}));
    return table;
}

ReportTable CriteriaClassesTable(const SeverityCriteria& criteria, int unit, const ReportLanguage& language,
                                 const TextLookup& texts)
{
    ReportTable table;
    const std::vector<SeverityBand> bands = CriteriaBands(criteria);
    // Without bands there are no header and no rows, and the classes are left out.
    if (bands.empty())
        return table;
    table.HeaderRow = true;
    const QString delta = texts(ids::DeltaT);
    table.Rows.push_back(Cells({texts(ids::SeverityClass), delta, texts(ids::SuggestedPriority)}));
    for (std::size_t i = 0; i < bands.size(); ++i)
        table.Rows.push_back(Cells({SeverityBandName(bands[i], texts), BandRange(bands, i, unit, language, delta),
                                    QString::number(bands[i].Priority)}));
    return table;
}

ReportTable NotInspectedTable(const std::vector<NotInspectedItem>& items, const TextLookup& texts)
{
    ReportTable table;
    // With no items the table stays empty, so the section gets no pages.
    if (items.empty())
        return table;
    table.HeaderRow = true;
    table.Rows.push_back(Cells({texts(ids::Equipment), texts(ids::Location), texts(ids::NotInspectedReason)}));
    for (const NotInspectedItem& item : items)
        table.Rows.push_back(Cells({item.Name, item.Location, item.Reason}));
    return table;
}

} // namespace orvalen
