/*
 * Record equality compares every field, Extras included, so a change made only in the extension
 * data still makes two records differ.
 */
#include "document/InspectionRecord.h"

namespace orvalen {

bool operator==(const InspectionRecord& a, const InspectionRecord& b)
{
    // Dates are compared even when their HasDate flag is false, so two records that show the same
    // details but hold different unshown dates are unequal.
    return a.Name == b.Name && a.Operator == b.Operator && a.Location == b.Location
        && a.Equipment == b.Equipment && a.Comment == b.Comment && a.MeasuredLoad == b.MeasuredLoad
        && a.RatedLoad == b.RatedLoad && a.LoadPercent == b.LoadPercent && a.Priority == b.Priority
        && a.FaultAction == b.FaultAction && a.InspectedDate == b.InspectedDate
        && a.RepairedDate == b.RepairedDate && a.ReinspectedDate == b.ReinspectedDate
        && a.InspectedHasDate == b.InspectedHasDate && a.RepairedHasDate == b.RepairedHasDate
        && a.ReinspectedHasDate == b.ReinspectedHasDate && a.InspectedInitials == b.InspectedInitials
        && a.RepairedInitials == b.RepairedInitials && a.ReinspectedInitials == b.ReinspectedInitials
        && a.FirstCursor == b.FirstCursor && a.SecondCursor == b.SecondCursor
        && a.Extras == b.Extras;
}

} // namespace orvalen
