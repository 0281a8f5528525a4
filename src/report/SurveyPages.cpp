// What the report draws of a project's survey data and severity criteria: the survey details on
// the title page, each inspection's grade, and the pages of the sections after the summary rows.
// A project without any of it draws none of it.
#include "report/InspectionReport.h"

#include "report/TrailingSections.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace orvalen {
namespace {

// Lines are measured this much narrower than their cell, so a face that measures a little wider
// on the printer's device than on the measuring one still draws every line whole.
constexpr int kMeasureMargin = 6;

CellLines NarrowedLines(const GdiCanvas& measure)
{
    return [lines = CanvasLines(measure)](const QString& text, int width) {
        return lines(text, width - kMeasureMargin);
    };
}

} // namespace

void InspectionReport::LayoutTrailingSections()
{
    if (Report.Summary().CriteriaNotes.Rows.empty() && Report.NotInspected().Table.Rows.empty())
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    GdiCanvas measure(painter);
    measure.SetFallbackFaces(Report.Language().FallbackFaces());
    measure.SelectFont(BodyFont());
    const CellLines lines = NarrowedLines(measure);
    CriteriaPages = LayoutCriteria(Report.Summary(), Count, lines);
    NotInspectedPages = LayoutNotInspected(Report.NotInspected(), lines);
    Report.SetTrailingPages(CriteriaExtraPages(CriteriaPages, Count), int(NotInspectedPages.size()));
}

int InspectionReport::DrawSurveyDetails(GdiCanvas& dc, const TitleSection& title, int highest)
{
    if (title.Survey.Rows.empty())
        return 0;
    // Right of the company, author and date, its caption above them; a longer block starts
    // higher, up to `highest`, before it pushes the comments down.
    const std::vector<FlowBlock> blocks{{&title.Survey, {1300, 1800, 2380}}};
    const CellLines lines = NarrowedLines(dc);
    const auto layout = [&](int top) { return LayoutFlow(blocks, {top, top, 3400}, lines).front(); };
    FlowPage page = layout(1130);
    const int height = page.Rows.back().Top + page.Rows.back().Height - 1130;
    const int top = std::clamp(1540 - height, std::min(highest, 1130), 1130);
    if (top != 1130)
        page = layout(top);
    DrawFlowPage(dc, page);
    return page.Rows.back().Top + page.Rows.back().Height;
}

void InspectionReport::DrawSeverity(GdiCanvas& dc, const InspectionSection& section)
{
    if (section.Severity.Rows.empty())
        return;
    // Right of the priority, below the repair action.
    ReportTable warning;
    if (!section.LoadWarning.isEmpty())
        warning.Rows.push_back({{section.LoadWarning, Rgb(192, 0, 0)}});
    const std::vector<FlowPage> pages = LayoutFlow({{&section.Severity, {1300, 1840, 2380}}, {&warning, {1300, 2380}}},
                                                   {2900, 2900, 3400}, NarrowedLines(dc));
    DrawFlowPage(dc, pages.front());
}

void InspectionReport::DrawNotInspectedPage(GdiCanvas* dc, int p)
{
    if (dc == nullptr)
        return;
    dc->SelectFont(HeadingFont());
    dc->DrawText(Report.NotInspected().Title, {100, 100, 2380, 170}, dt::Left);
    dc->SelectFont(BodyFont());
    if (p >= 0 && p < int(NotInspectedPages.size()))
        DrawFlowPage(*dc, NotInspectedPages[std::size_t(p)]);
    Footer(*dc);
}

} // namespace orvalen
