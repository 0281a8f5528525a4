/*
 * Turns an inspection's optional grade and the project's criteria into the details page's texts.
 * It gets its words from the string table and FormatDelta, and grades nothing itself.
 */
#include "analysis/SeverityReadout.h"

#include "TextIds.h"
#include "analysis/SeverityTexts.h"
#include "platform/FormatText.h"
#include "snapshot/Readouts.h"

namespace orvalen {

SeverityReadout MakeSeverityReadout(const std::optional<FindingSeverity>& grade, const SeverityCriteria& criteria,
                                    int unit, const TextLookup& texts)
{
    SeverityReadout r;
    // LowLoad is set before the early return, so the load warning shows even when no criteria are
    // chosen.
    r.LowLoad = grade && grade->LowLoad;
    r.Graded = criteria.Use != SeverityCriteria::Table::None;
    if (!r.Graded)
        return r;
    const QString none = QStringLiteral("---");
    const bool measured = grade && grade->DeltaKelvin;
    r.Delta = measured ? FormatDelta(grade->DeltaKelvin, unit) + QLatin1Char(' ') + QString::fromUtf8(TemperatureUnitText(unit))
                       : none;
    // Without a grade, the reference comes from the criteria, so the line still names what it
    // would compare with.
    r.Reference = ReferenceKindText(grade ? grade->ReferenceKind : CriteriaReference(criteria), texts);
    // A class shows only beside a measured delta; a class without a delta still reads "---".
    const bool classed = measured && grade->Class;
    r.Class = classed ? SeverityBandName(*grade->Class, texts) : none;
    r.Line = FormatText(texts(ids::SeverityReadoutLine), {r.Reference, r.Delta, r.Class});
    r.Suggested = FormatText(texts(ids::SuggestedPriorityShort), {classed ? QString::number(grade->Class->Priority) : none});
    r.PriorityDiffers = classed && grade->PriorityDiffers;
    return r;
}

} // namespace orvalen
