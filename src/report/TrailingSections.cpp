/*
 * Places the sections after the summary's rows with LayoutFlow. The grades, criteria notes and
 * classes start below the last summary page's rows and carry on to new pages. The not-inspected
 * table starts at the top of its own page. Empty criteria notes or an empty not-inspected table
 * give no pages.
 */
#include "report/TrailingSections.h"

#include "report/InspectionReport.h"

namespace orvalen {

using namespace layout;

std::vector<FlowPage> LayoutCriteria(const SummarySection& summary, int inspections, const CellLines& lines)
{
    if (summary.CriteriaNotes.Rows.empty())
        return {};
    // Below the last summary page's rows (a summary row is 210 units from 340).
    const int onLastPage = inspections == 0 ? 0 : (inspections - 1) % SummaryRowsPerPage + 1;
    const FlowArea area{inspections == 0 ? SectionTableTop : 340 + 210 * onLastPage + FlowGap, SectionTableTop,
                        SectionBottom};
    return LayoutFlow({{&summary.Grades, {100, 300, 900, 1700, 2100, 2380}},
                       {&summary.CriteriaNotes, {100, 900, 2380}},
                       {&summary.Criteria, {100, 900, 1900, 2380}}},
                      area, lines);
}

int CriteriaExtraPages(const std::vector<FlowPage>& pages, int inspections)
{
    // The first page shares the summary's last page unless there are no inspections, so 3 pages
    // after 5 inspections add 2.
    return pages.empty() ? 0 : int(pages.size()) - (inspections > 0 ? 1 : 0);
}

std::vector<FlowPage> LayoutNotInspected(const NotInspectedSection& section, const CellLines& lines)
{
    if (section.Table.Rows.empty())
        return {};
    return LayoutFlow({{&section.Table, {100, 800, 1400, 2380}}}, {SectionTableTop, SectionTableTop, SectionBottom},
                      lines);
}

} // namespace orvalen
