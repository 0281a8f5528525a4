/*
 * Pulls --criteria and --ambient out of a command's argument list and later writes them into the
 * in-memory project. In findings, TakeCriteriaOptions runs before ParseCommonOptions, so the
 * common parser never sees these flags. ApplyCriteriaOptions touches only the fields that were
 * given.
 */
#include "cli/CriteriaOptions.h"

#include "analysis/Severity.h"
#include "analysis/TemperatureField.h"

#include <charconv>
#include <cmath>

namespace orvalen::cli {

bool TakeCriteriaOptions(Args& args, CriteriaOptions& options)
{
    // Each recognised flag and its value are erased together, and the iterator continues from the
    // element after them; any other argument is left in place.
    for (auto it = args.begin(); it != args.end();) {
        const bool hasValue = it + 1 != args.end();
        if (*it == "--criteria") {
            if (!hasValue || options.Table)
                return false;
            const std::string& v = *(it + 1);
            if (v == "similar")
                options.Table = SeverityCriteria::Table::Similar;
            else if (v == "ambient")
                options.Table = SeverityCriteria::Table::Ambient;
            else
                return false;
            // A value other than similar or ambient fails rather than being skipped.
            it = args.erase(it, it + 2);
        } else if (*it == "--ambient") {
            if (!hasValue || options.Ambient)
                return false;
            const std::string& v = *(it + 1);
            double value = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
            // The whole value must be a finite number, so "20C", "" and "nan" fail.
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value))
                return false;
            options.Ambient = value;
            it = args.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    return true;
}

void ApplyCriteriaOptions(const CriteriaOptions& options, int unit, ReportProject& project)
{
    if (options.Table)
        project.Extras.Criteria.Use = *options.Table;
    if (options.Ambient)
        project.Extras.Conditions.Ambient = UnitToCelsius(*options.Ambient, unit);
}

} // namespace orvalen::cli
