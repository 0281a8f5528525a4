#pragma once
// Where the sections after the summary's rows go: the grades and criteria below the last summary row
// (continuing on pages of its own), then the equipment not inspected from a page of its own. The
// content estimates their pages with one line a paragraph and the PDF lays them out with its
// fonts, through the same rules.
#include "report/FlowTable.h"
#include "report/ReportContent.h"

namespace orvalen {

namespace layout {
constexpr int SectionTableTop = 270; // below a page's heading
constexpr int SectionBottom = 3400;  // above the footer
} // namespace layout

// The grades and criteria of a summary of n inspections; its first page is the last summary page
// (when there is one), the others follow it.
std::vector<FlowPage> LayoutCriteria(const SummarySection& summary, int inspections, const CellLines& lines);
// The pages they add after the summary's own.
int CriteriaExtraPages(const std::vector<FlowPage>& pages, int inspections);

// The pages of the equipment not inspected; none without items.
std::vector<FlowPage> LayoutNotInspected(const NotInspectedSection& section, const CellLines& lines);

} // namespace orvalen
