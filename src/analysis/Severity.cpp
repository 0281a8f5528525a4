/*
 * Grades a finding's temperature difference against a severity table: the built-in
 * similar-component or over-ambient table, or a custom list of classes validated by CheckCriteria.
 * FindingDelta takes the difference from a measurement table, and LoadCorrectionFactor scales it
 * for partial load using loads parsed by LoadNumber. ClassifyDelta then picks the band, and
 * AssessFinding combines all of these steps. Differences are kept in kelvin: a unit code of 1 is
 * divided by 1.8, and any other unit is taken as already kelvin-sized.
 */
#include "analysis/Severity.h"

#include "analysis/TemperatureField.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orvalen {
namespace {

using Reference = SeverityCriteria::Reference;
using Table = SeverityCriteria::Table;

SeverityBand Band(StandardClass c, double from, bool inclusive, int priority)
{
    SeverityBand b;
    b.Standard = c;
    b.From = from;
    b.FromInclusive = inclusive;
    b.Priority = priority;
    return b;
}

// Differences to a similar component under similar load: 1-3 °C possible deficiency, 4-15 °C
// probable, above 15 °C major (the bounds between whole degrees go to the class above).
std::vector<SeverityBand> SimilarTable()
{
    // ClassifyDelta never tests the first band's From value. A difference of exactly 15 stays
    // Probable because Major's bound is exclusive, while 15.01 is Major.
    return {Band(StandardClass::None, 0, true, 1), Band(StandardClass::Possible, 1, true, 2),
            Band(StandardClass::Probable, 4, true, 3), Band(StandardClass::Major, 15, false, 5)};
}

// Rises over the ambient air: 1-10, 11-20, 21-40, above 40 °C.
std::vector<SeverityBand> AmbientTable()
{
    // A rise of exactly 40 stays Serious, because the Major band starts after 40.
    return {Band(StandardClass::None, 0, true, 1), Band(StandardClass::Possible, 1, true, 2),
            Band(StandardClass::Probable, 11, true, 3), Band(StandardClass::Serious, 21, true, 4),
            Band(StandardClass::Major, 40, false, 5)};
}

bool LoadsTyped(const InspectionRecord& r)
{
    // Whitespace-only load texts count as not typed.
    return !r.MeasuredLoad.trimmed().isEmpty() || !r.RatedLoad.trimmed().isEmpty() || !r.LoadPercent.trimmed().isEmpty();
}

} // namespace

CriteriaProblem CheckCriteria(const SeverityCriteria& criteria)
{
    // The exponent is checked only when load correction is on, and must lie in (0,
    // kMaxLoadExponent]. A NaN exponent fails, since every comparison with it is false.
    if (criteria.LoadCorrection
        && !(criteria.LoadExponent > 0 && criteria.LoadExponent <= kMaxLoadExponent))
        return CriteriaProblem::BadExponent;
    // Built-in tables have no classes to check.
    if (criteria.Use != Table::Custom)
        return CriteriaProblem::None;
    const std::vector<SeverityClassDef>& classes = criteria.Classes;
    if (classes.size() < 2)
        return CriteriaProblem::TooFewClasses;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].Name.trimmed().isEmpty())
            return CriteriaProblem::EmptyName;
        if (classes[i].Priority < 1 || classes[i].Priority > 5)
            return CriteriaProblem::BadPriority;
        // The first class's From value is ignored, and CriteriaBands puts it at 0. The second must
        // be finite and above 0, and each later one above the one before. For example, 0, 5, 5 is
        // OutOfOrder.
        if (i > 0 && !(std::isfinite(classes[i].From) && classes[i].From > (i == 1 ? 0.0 : classes[i - 1].From)))
            return CriteriaProblem::OutOfOrder;
    }
    return CriteriaProblem::None;
}

std::vector<SeverityBand> CriteriaBands(const SeverityCriteria& criteria)
{
    switch (criteria.Use) {
    case Table::None: return {};
    case Table::Similar: return SimilarTable();
    case Table::Ambient: return AmbientTable();
    case Table::Custom: break;
    }
    // Invalid custom classes give no bands, so ClassifyDelta grades nothing.
    if (CheckCriteria(criteria) != CriteriaProblem::None)
        return {};
    std::vector<SeverityBand> bands;
    for (std::size_t i = 0; i < criteria.Classes.size(); ++i) {
        const SeverityClassDef& c = criteria.Classes[i];
        // Every custom band includes its own lower bound.
        SeverityBand b = Band(StandardClass::Custom, i == 0 ? 0.0 : c.From, true, c.Priority);
        b.Name = c.Name;
        bands.push_back(b);
    }
    return bands;
}

Reference CriteriaReference(const SeverityCriteria& criteria)
{
    switch (criteria.Use) {
    case Table::Ambient: return Reference::Ambient;
    case Table::Custom: return criteria.CustomReference;
    // None and Similar both grade against a similar component.
    default: return Reference::Similar;
    }
}

std::optional<std::size_t> ClassifyDelta(const std::vector<SeverityBand>& bands, double kelvin)
{
    // A negative, NaN or infinite difference, or an empty table, gets no class.
    if (bands.empty() || !std::isfinite(kelvin) || kelvin < 0)
        return std::nullopt;
    std::size_t found = 0;
    // Bounds ascend, so the last band whose lower bound is reached is the highest one. With the
    // similar table, 0.5 gives band 0, 4.0 gives band 2 (inclusive), and 15.0 gives band 2
    // (exclusive).
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const SeverityBand& b = bands[i];
        if (kelvin > b.From || (b.FromInclusive && kelvin == b.From))
            found = i;
    }
    return found;
}

std::optional<double> LoadNumber(const QString& text)
{
    // The first number anywhere in the text is taken, so "about 30 A" reads 30.
    static const QRegularExpression number(QStringLiteral("[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString plain = text;
    // With a dot present, commas are dropped as thousands separators; without one, a comma is read
    // as a decimal point, so "12,5" reads 12.5 and "1,200" reads 1.2.
    if (plain.contains(QLatin1Char('.')))
        plain.remove(QLatin1Char(',')); // "1,200.5": the comma groups thousands
    else
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch m = number.match(plain);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = m.captured(0).toDouble(&ok);
    // An overflowing number, such as a string of hundreds of digits, is rejected here as not
    // finite.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> LoadRatio(const InspectionRecord& record)
{
    const std::optional<double> measured = LoadNumber(record.MeasuredLoad);
    const std::optional<double> rated = LoadNumber(record.RatedLoad);
    // Measured over rated wins, so 40 of 200 gives 0.2; otherwise a percent is used, so "75" gives
    // 0.75.
    if (measured && rated && *rated > 0 && *measured >= 0)
        return *measured / *rated;
    const std::optional<double> percent = LoadNumber(record.LoadPercent);
    if (percent && *percent >= 0)
        return *percent / 100.0;
    return std::nullopt;
}

bool IsLowLoad(const InspectionRecord& record)
{
    const std::optional<double> ratio = LoadRatio(record);
    return ratio && *ratio < kLowLoadRatio;
}

double DeltaToKelvin(double delta, int unit) { return unit == 1 ? delta / 1.8 : delta; }

QString FormatDelta(std::optional<double> kelvin, int unit)
{
    if (!kelvin || !std::isfinite(*kelvin))
        return QStringLiteral("---");
    // Two decimals, converted back to unit 1's scale where that unit is asked for; a missing or
    // non-finite value shows "---".
    return QString::asprintf("%.2f", unit == 1 ? *kelvin * 1.8 : *kelvin);
}

std::optional<double> EffectiveAmbient(const InspectionRecord& record, const ProjectExtras& extras)
{
    // The record's own ambient wins over the project's conditions.
    return record.Extras.Ambient ? record.Extras.Ambient : extras.Conditions.Ambient;
}

std::optional<double> FindingDelta(const MeasurementTable& table, int unit, Reference kind,
                                   std::optional<double> ambientCelsius)
{
    using Source = MeasurementReference::Source;
    std::vector<double> values;
    for (const MeasurementRow& row : table.Rows) {
        // Without a reference only the two chosen cursors count.
        if (table.ReferenceValue ? !row.IsReference : row.From == Source::Cursor)
            values.push_back(row.Value);
    }
    // Non-finite readings are dropped before the hottest value is chosen.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }), values.end());
    if (values.empty())
        return std::nullopt;
    const double hottest = *std::max_element(values.begin(), values.end());
    double delta = 0;
    if (kind == Reference::Ambient) {
        if (!ambientCelsius)
            return std::nullopt;
        // The hottest value is converted to Celsius before the Celsius ambient is subtracted, so
        // no DeltaToKelvin step is needed.
        return std::fabs(UnitToCelsius(hottest, unit) - *ambientCelsius);
    }
    if (table.ReferenceValue) {
        if (!std::isfinite(*table.ReferenceValue))
            return std::nullopt;
        delta = hottest - *table.ReferenceValue;
    } else {
        if (values.size() < 2)
            return std::nullopt;
        // As the Difference readout computes it: in single precision.
        delta = static_cast<float>(static_cast<float>(values[0]) - static_cast<float>(values[1]));
    }
    return DeltaToKelvin(std::fabs(delta), unit);
}

std::optional<double> LoadCorrectionFactor(const InspectionRecord& record, double exponent)
{
    const std::optional<double> ratio = LoadRatio(record);
    // A ratio of 0 is refused, since it would make the factor infinite.
    if (!ratio || !(*ratio > 0) || !(exponent > 0))
        return std::nullopt;
    // For example, a ratio of 0.5 with exponent 2 gives a factor of 4, so 3 K becomes 12 K; a load
    // above rated gives a factor below 1.
    const double factor = std::pow(1.0 / *ratio, exponent);
    if (!std::isfinite(factor))
        return std::nullopt;
    return factor;
}

FindingSeverity AssessFinding(const MeasurementTable& table, int unit, const InspectionRecord& record,
                              const ProjectExtras& extras)
{
    FindingSeverity result;
    // LowLoad is set even when no criteria are chosen.
    result.LowLoad = IsLowLoad(record);
    const SeverityCriteria& criteria = extras.Criteria;
    if (criteria.Use == Table::None)
        return result;
    result.ReferenceKind = CriteriaReference(criteria);
    result.DeltaKelvin = FindingDelta(table, unit, result.ReferenceKind, EffectiveAmbient(record, extras));
    // A finding without any load typed (a mechanical one) is graded as measured; loads that are
    // typed but give no ratio cannot be corrected, so it is not graded at all.
    if (result.DeltaKelvin && criteria.LoadCorrection && LoadsTyped(record)) {
        const std::optional<double> factor = LoadCorrectionFactor(record, criteria.LoadExponent);
        // Loads that are typed but give no ratio clear the difference, so the finding goes
        // ungraded.
        result.DeltaKelvin = factor ? std::optional<double>(*result.DeltaKelvin * *factor) : std::nullopt;
        result.LoadCorrected = factor.has_value();
    }
    if (!result.DeltaKelvin)
        return result;
    const std::vector<SeverityBand> bands = CriteriaBands(criteria);
    if (const std::optional<std::size_t> index = ClassifyDelta(bands, *result.DeltaKelvin)) {
        result.Class = bands[*index];
        // Only a record priority from 1 to 5 is compared; an unset 0 never differs.
        result.PriorityDiffers = record.Priority >= 1 && record.Priority <= 5 && record.Priority != result.Class->Priority;
    }
    return result;
}

} // namespace orvalen
