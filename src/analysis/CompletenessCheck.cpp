/*
 * Lists what a project lacks for the chosen profile: first the survey-wide items, numbered 0, then
 * each record's items, numbered from 1, in the order the checks run. The basic profile asks for
 * title fields, snapshots, location, equipment, a repair priority, and an ambient temperature
 * where the criteria grade over ambient. The Nfpa70b profile adds the instrument, qualification
 * and criteria checks for the survey, and status, asset, voltage and loads for each inspection.
 * Criteria are judged with CheckCriteria and CriteriaReference, and load texts with LoadNumber.
 */
#include "analysis/CompletenessCheck.h"

#include "analysis/Severity.h"

namespace orvalen {
namespace {

// Text of only whitespace counts as blank.
bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

std::vector<MissingItem> CheckCompleteness(const ReportProject& project, CheckProfile profile)
{
    const bool audit = profile == CheckProfile::Nfpa70b;
    const ProjectExtras& x = project.Extras;
    std::vector<MissingItem> missing;
    // Appends an item only when lacking is true, so the order of the calls below is the order of
    // the list.
    const auto need = [&missing](int inspection, bool lacking, const char* what) {
        if (lacking)
            missing.push_back({inspection, what});
    };

    need(0, project.Selections.empty(), "no inspections");
    need(0, Blank(project.Title.Company), "no company");
    need(0, Blank(project.Title.Author), "no author");
    need(0, !project.Title.HasDate, "no report date");
    if (audit) {
        need(0, Blank(x.Instrument.Make) || Blank(x.Instrument.Model), "no instrument make and model");
        need(0, Blank(x.Instrument.Serial), "no instrument serial number");
        need(0, Blank(x.Instrument.Calibrated), "no last calibration date");
        need(0, Blank(x.Thermographer.Level), "no thermographer qualification");
        need(0, x.Criteria.Use == SeverityCriteria::Table::None, "no severity criteria");
        // CheckCriteria only objects to custom classes or to a bad load exponent, so with no table
        // this item appears only beside a bad exponent.
        need(0, CheckCriteria(x.Criteria) != CriteriaProblem::None, "severity criteria cannot grade");
    }
    // Ambient is needed only when a table is chosen that grades rises over ambient: the built-in
    // ambient table, or custom classes with an ambient reference.
    const bool ambientTable = x.Criteria.Use != SeverityCriteria::Table::None
        && CriteriaReference(x.Criteria) == SeverityCriteria::Reference::Ambient;

    for (std::size_t i = 0; i < project.Records.size(); ++i) {
        const InspectionRecord& r = project.Records[i];
        const InspectionExtras& e = r.Extras;
        const int n = int(i) + 1;
        // A record with no selection at its index counts as lacking its snapshot.
        need(n, i >= project.Selections.size() || Blank(project.Selections[i].SnapshotPath), "no thermal snapshot");
        need(n, Blank(r.Location), "no location");
        need(n, Blank(r.Equipment), "no equipment");
        // An inspection that found nothing needs no priority.
        need(n, r.Priority == 0 && e.Status != InspectionStatus::NoFault, "no repair priority");
        // EffectiveAmbient falls back to the project's ambient, so this fires only when neither
        // the record nor the project has one.
        need(n, ambientTable && !EffectiveAmbient(r, x), "no ambient temperature");
        if (!audit)
            continue;
        need(n, e.Status == InspectionStatus::Unset, "no status");
        need(n, Blank(e.Asset), "no circuit or asset id");
        // Voltage and loads belong to electrical equipment: an inspection with any of them typed.
        // A mechanical or building finding has none, and needs none.
        const bool electrical = !Blank(e.Voltage) || !Blank(r.MeasuredLoad) || !Blank(r.RatedLoad) || !Blank(r.LoadPercent);
        if (!electrical)
            continue;
        need(n, Blank(e.Voltage), "no voltage");
        // A load understates a finding; where nothing was found it does not matter.
        if (e.Status != InspectionStatus::NoFault) {
            const bool percent = LoadNumber(r.LoadPercent).has_value();
            // A parsable load percent stands in for both loads. A measured load of "0" parses and
            // passes, but a rated load must parse to more than 0, so "0 A" rated still counts as
            // missing.
            need(n, !percent && !LoadNumber(r.MeasuredLoad), "no measured load");
            need(n, !percent && !(LoadNumber(r.RatedLoad).value_or(0) > 0), "no rated load");
        }
    }
    return missing;
}

} // namespace orvalen
