#pragma once
// What the report prints of a project's survey data and severity criteria: the title page's
// instrument, qualification and conditions, each inspection's grade (ΔT to its reference, class,
// suggested priority, the low-load warning), the summary's grades and criteria and the equipment not
// inspected. Each table is empty when the project has none of it, so such a report prints as it
// always has.
#include "analysis/Severity.h"
#include "document/ReportProject.h"
#include "platform/TextLookup.h"
#include "report/ReportContent.h"
#include "report/ReportLanguage.h"

#include <optional>

namespace orvalen {

class cKSN;

// True when the project grades its findings (criteria other than none).
bool GradesFindings(const ProjectExtras& extras);

// The grade of an inspection from its snapshot, opened and decoded; the snapshot is put in the
// unit (0 Celsius, 1 Fahrenheit, else Kelvin).
FindingSeverity GradeInspection(cKSN& ksn, const InspectionRecord& record, int unit, const ProjectExtras& extras);
// The same from the snapshot file; none when it cannot be read.
std::optional<FindingSeverity> GradeInspection(const QString& snapshotPath, const InspectionRecord& record, int unit,
                                               const ProjectExtras& extras);

// Label and value rows of the instrument, serial number, last calibration, qualification,
// certificate number, ambient temperature, wind, weather and distance, each only when given.
ReportTable SurveyDetailsTable(const ProjectExtras& extras, int unit, const ReportLanguage& language,
                               const TextLookup& texts);

// An inspection's grade as printed: ΔT to its reference (in the unit), the class and the suggested
// priority, "---" where it cannot be graded.
ReportTable SeverityTable(const FindingSeverity& grade, const SeverityCriteria& criteria, int unit,
                          const ReportLanguage& language, const TextLookup& texts);

// The summary's grades: a header row, then per inspection its number, ΔT, class, suggested
// priority and Repair Priority (a blank row for a missing record; no grade for a snapshot that
// cannot be read).
ReportTable SummaryGradesTable(const std::vector<std::optional<FindingSeverity>>& grades,
                               const std::vector<InspectionRecord>& records, const SeverityCriteria& criteria, int unit,
                               const ReportLanguage& language, const TextLookup& texts);

// The criteria block: the reference and the load correction (label, value), then a header row and
// each class with its range of ΔT in the unit and its suggested priority; for a custom table that
// cannot grade, its problem in place of the classes.
ReportTable CriteriaNotesTable(const SeverityCriteria& criteria, const ReportLanguage& language,
                               const TextLookup& texts);
ReportTable CriteriaClassesTable(const SeverityCriteria& criteria, int unit, const ReportLanguage& language,
                                 const TextLookup& texts);

// A header row (equipment, location, reason), then one row per item.
ReportTable NotInspectedTable(const std::vector<NotInspectedItem>& items, const TextLookup& texts);

} // namespace orvalen
