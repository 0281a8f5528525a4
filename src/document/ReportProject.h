#pragma once
// Everything one project file holds. Selection i and record i are the same inspection; the pages
// keep the two lists the same length.
#include "document/InspectionRecord.h"
#include "document/ProjectExtras.h"
#include "document/SelectionRecord.h"
#include "document/TitlePageData.h"

#include <vector>

namespace orvalen {

struct ReportProject {
    TitlePageData Title;
    std::vector<SelectionRecord> Selections;
    std::vector<InspectionRecord> Records;
    // Beyond the title page; written in the file's extension block (as is each record's Extras).
    ProjectExtras Extras;
};

inline bool operator==(const ReportProject& a, const ReportProject& b)
{
    return a.Title == b.Title && a.Selections == b.Selections && a.Records == b.Records && a.Extras == b.Extras;
}
inline bool operator!=(const ReportProject& a, const ReportProject& b) { return !(a == b); }

} // namespace orvalen
