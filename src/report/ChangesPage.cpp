// The pages of the changes since the previous survey, after the summary: on the first, where the
// previous survey came from and the count of each status; then the changed inspections, two lines
// a row, with the page each is printed on.
#include "report/ChangesSection.h"
#include "report/InspectionReport.h"

namespace orvalen {

namespace {

constexpr unsigned kLeft = dt::Left | dt::VCenter;
constexpr unsigned kWrap = dt::WordBreak | dt::WordEllipsis | dt::ModifyString;

constexpr int kCountsTop = 270;
constexpr int kRowHeight = 70;
constexpr int kChangedRowHeight = 120;

struct Column {
    int Left, Right;
};
// No., location, equipment, status, ΔT before and now, page.
constexpr Column kChangedColumns[] = {{100, 300}, {300, 780}, {780, 1260}, {1260, 1790}, {1790, 2200}, {2200, 2380}};
constexpr Column kCountColumns[] = {{100, 1000}, {1000, 1400}};

} // namespace

void InspectionReport::DrawChangesPage(GdiCanvas* dc, int p)
{
    const ChangesSection* changes = Report.Changes();
    if (dc == nullptr || changes == nullptr)
        return;
    dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, changes->Title, kLeft, false);
    dc->SelectFont(BodyFont());

    const auto drawRow = [&](const ReportRow& row, const auto& columns, int top, int height, unsigned style) {
        for (std::size_t c = 0; c < std::size(columns) && c < row.size(); ++c) {
            const ColorRef old = row[c].Colour ? dc->SetTextColor(*row[c].Colour) : dc->TextColor();
            Box(*dc, {columns[c].Left, top, columns[c].Right, top + height}, row[c].Text, style);
            dc->SetTextColor(old);
        }
    };

    int top = kCountsTop;
    int first = 0;
    int rows = layout::ChangesRowsPerPage;
    if (p == 0) {
        Caption(*dc, {100, 200, 2380, 270}, changes->Source, kLeft, false);
        if (!changes->Readable) {
            Footer(*dc);
            return;
        }
        top = kCountsTop + 50;
        for (const ReportRow& row : changes->Counts.Rows) {
            drawRow(row, kCountColumns, top, kRowHeight, kLeft);
            top += kRowHeight;
        }
        top += 80;
        if (!changes->NoChanges.isEmpty()) {
            Caption(*dc, {100, top, 2380, top + kRowHeight}, changes->NoChanges, kLeft, false);
            Footer(*dc);
            return;
        }
        rows = layout::ChangesRowsFirstPage;
    } else {
        first = layout::ChangesRowsFirstPage + (p - 1) * layout::ChangesRowsPerPage;
    }
    const std::vector<ReportRow>& table = changes->Changed.Rows;
    if (!table.empty()) {
        drawRow(table[0], kChangedColumns, top, kChangedRowHeight, kWrap);
        top += kChangedRowHeight;
    }
    for (int k = 0; k < rows && first + k + 1 < int(table.size()); ++k) {
        drawRow(table[std::size_t(first + k + 1)], kChangedColumns, top, kChangedRowHeight, kWrap);
        top += kChangedRowHeight;
    }
    Footer(*dc);
}

} // namespace orvalen
