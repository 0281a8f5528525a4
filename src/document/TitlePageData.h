#pragma once
// The title page's share of a project.
#include "document/OleDateTime.h"

#include <QString>

namespace orvalen {

struct TitlePageData {
    QString LogoPath; // empty: no logo
    QString Company;
    QString Author;
    bool HasDate = true; // false when "No Date" is chosen; ReportDate is kept either way
    OleDateTime ReportDate;
    QString GeneralComments; // lines end in CR LF
};

inline bool operator==(const TitlePageData& a, const TitlePageData& b)
{
    return a.LogoPath == b.LogoPath && a.Company == b.Company && a.Author == b.Author
        && a.HasDate == b.HasDate && a.ReportDate == b.ReportDate && a.GeneralComments == b.GeneralComments;
}
inline bool operator!=(const TitlePageData& a, const TitlePageData& b) { return !(a == b); }

} // namespace orvalen
