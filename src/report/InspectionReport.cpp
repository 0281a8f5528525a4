/*
 * Draws an inspection report's pages in one fixed order: title, contents, each inspection's page
 * followed by its measurement pages, summary pages running into the grades and criteria tables,
 * then changes and not-inspected pages. The constructor lists the inspection and measurement
 * pages. ComputePageCounts takes the other sections' counts from the report content and restarts
 * numbering. DrawPage maps a page index to its drawing method. Footer numbers pages by counting
 * its own calls, so page numbers follow the order in which pages are drawn after
 * ComputePageCounts. DefaultCursorChoices settles each inspection's two cursor choices against its
 * snapshot's cursor count.
 */
#include "report/InspectionReport.h"

#include "platform/FormatText.h"
#include "platform/FsPath.h"
#include "platform/Picture.h"
#include "platform/LookAheadQueue.h"
#include "report/ReportPictures.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QThread>

#include <algorithm>

namespace orvalen {
namespace {

// DrawText formats of the layout's text styles. VCenter and Bottom do nothing without SingleLine,
// so every style starts at the top of its rectangle.
constexpr unsigned StyleL = dt::Left | dt::VCenter;
constexpr unsigned StyleC = dt::Center | dt::VCenter;
constexpr unsigned StyleR = dt::Right | dt::VCenter;
constexpr unsigned StyleW = dt::WordBreak | dt::WordEllipsis | dt::ModifyString;

} // namespace

GdiFont BodyFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 400); }
GdiFont BoldFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 700); }
GdiFont HeadingFont() { return GdiFont::Make(QStringLiteral("Arial"), 64, 400); }
// Made with the same arguments as BodyFont.
GdiFont ReportInitialFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 400); }

void DefaultCursorChoices(int count, const std::function<const SelectionRecord*(int)>& selection,
                          const std::function<InspectionRecord*(int)>& record)
{
    // An inspection is left unchanged when there is no selection function or selection, its
    // snapshot path is empty, the snapshot fails to open or is invalid, or it has no record;
    // otherwise both cursor choices are replaced by the settled pair for that snapshot's cursor
    // count.
    for (int i = 0; i < count; ++i) {
        const SelectionRecord* s = selection ? selection(i) : nullptr;
        if (s == nullptr || s->SnapshotPath.isEmpty())
            continue;
        cKSN ksn;
        if (!ksn.Open(FsPath(s->SnapshotPath)) || !ksn.IsValid())
            continue;
        InspectionRecord* r = record ? record(i) : nullptr;
        if (r == nullptr)
            continue;
        const CursorChoices chosen = SettledCursorChoices(r->FirstCursor, r->SecondCursor, ksn.CursorCount);
        r->FirstCursor = chosen.First;
        r->SecondCursor = chosen.Second;
    }
}

void DefaultCursorChoices(ReportProject& project)
{
    DefaultCursorChoices(
        static_cast<int>(project.Selections.size()),
        [&project](int i) -> const SelectionRecord* { return &project.Selections[static_cast<std::size_t>(i)]; },
        [&project](int i) -> InspectionRecord* {
            // Records may be fewer than selections; inspections past the last record get nullptr
            // and are skipped.
            return i < static_cast<int>(project.Records.size()) ? &project.Records[static_cast<std::size_t>(i)]
                                                                 : nullptr;
        });
}

InspectionReport::InspectionReport(const ReportProject& project, int temperatureUnit, TextLookup texts,
                                   const PreviousSurvey* previous)
    : Report(project, temperatureUnit, std::move(texts), previous), Count(Report.InspectionCount())
{
    // Each inspection gives one entry with Part −1 for its own page, then one per measurement
    // page: with two measurement pages, inspection 0 gives {0, −1}, {0, 0}, {0, 1}.
    for (int i = 0; i < Count; ++i) {
        InspectionPages.push_back({i, -1});
        for (int part = 0; part < Report.MeasurementPages(i); ++part)
            InspectionPages.push_back({i, part});
    }
    LayoutTrailingSections();
}

InspectionReport::~InspectionReport() = default;

// At least one thread and at most four, whatever the machine reports; eight cores give 4.
int DecodeAheadThreads() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

void InspectionReport::DecodeAhead(int threads) { Report.DecodeAhead(threads); }

QString InspectionReport::Text(int id) const { return Report.Text(id); }

void InspectionReport::ComputePageCounts()
{
    const ReportPageCounts& counts = Report.Pages();
    SummaryPages = counts.Summary;
    ContentsPages = counts.Contents;
    TotalPages = counts.Total;
    // Numbering restarts at 1, so the next page drawn is numbered 1.
    NextPage = 1;
}

void InspectionReport::Box(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format)
{
    // The frame is drawn even for empty text; text sits 10 units inside each side.
    dc.Rectangle(r);
    if (!text.isEmpty())
        dc.DrawText(text, {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10}, format);
}

void InspectionReport::Caption(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format, bool inset)
{
    // Without inset the text uses the whole rectangle; no frame is drawn either way.
    if (inset)
        dc.DrawText(text, {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10}, format);
    else
        dc.DrawText(text, r, format);
}

void InspectionReport::Footer(GdiCanvas& dc)
{
    // The number shown counts Footer calls since ComputePageCounts, not the index passed to
    // DrawPage.
    Caption(dc, {1880, 3450, 2380, 3500}, FormatText(Text(ids::PageOf), {NextPage, TotalPages}), StyleR, false);
    ++NextPage;
}

void InspectionReport::DrawTitlePage(GdiCanvas* dc)
{
    if (dc == nullptr)
        return;
    const TitleSection& title = Report.Title();

    // Logo, fitted into the top 780 units and centred; the title moves up when there is none.
    int logoHeight = 0;
    if (!title.LogoPath.isEmpty()) {
        // The logo is loaded fitted to the page width by 780 units, sized from the painter's
        // device when there is one, fitted again into the same box, and drawn 50 units from the
        // top; a logo as wide as the page starts at x 0, a narrower one is centred, and one that
        // fails to load leaves logoHeight 0.
        if (const std::optional<Picture> logo = LoadPictureFile(title.LogoPath, QSize(layout::PageWidth, 780), PictureFit::Fit)) {
            const QPaintDevice* device = dc->Painter().device();
            const QSize natural = device ? PictureSizeInPixels(*logo, *device) : PictureSizeInPixels(*logo, 300, 300);
            const QSize fitted = FitToBox(natural.width(), natural.height(), layout::PageWidth, 780);
            const int x = fitted.width() >= layout::PageWidth ? 0 : (layout::PageWidth - fitted.width()) / 2;
            DrawStretched(PictureForPrint(*logo, fitted), *dc, x, 50, fitted.width(), fitted.height());
            logoHeight = fitted.height();
        }
    }

    const GdiFont previous = dc->SelectFont(HeadingFont());
    // A logo fitted to 600 units high puts the title band at 700 to 770 and the survey details
    // from 870.
    Caption(*dc, {0, logoHeight + 100, layout::PageWidth, logoHeight + 170}, title.Title, StyleC, false);
    dc->SelectFont(previous);

    // This pen stays selected for every later page.
    dc->SelectPen(GdiPen::Solid(5, Rgb(0, 0, 0)));

    // Company, author and date: label and value, one row each.
    for (std::size_t row = 0; row < title.Fields.Rows.size(); ++row) {
        const int top = 1200 + 70 * static_cast<int>(row);
        // Each field row's first two cells are its label and value, 70 units per row from 1200.
        Box(*dc, {100, top, 430, top + 70}, title.Fields.Rows[row][0].Text, StyleL);
        Box(*dc, {430, top, 1200, top + 70}, title.Fields.Rows[row][1].Text, StyleL);
    }

    // Survey details that reach below the space beside the date push the comments down.
    const int below = std::max(0, DrawSurveyDetails(*dc, title, logoHeight + 270) + 10 - 1550);
    Caption(*dc, {100, 1550 + below, 600, 1600 + below}, title.CommentsCaption, StyleL, false);
    Box(*dc, {100, 1600 + below, 2380, 3400}, title.Comments, StyleW);

    Footer(*dc);
}

void InspectionReport::DrawContentsPage(GdiCanvas* dc, int p)
{
    if (dc == nullptr)
        return;
    const ContentsSection& contents = Report.Contents();
    // Fonts are selected without restoring the previous one; the body font stays selected when the
    // page ends.
    dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, contents.Title, StyleL, false);
    dc->SelectFont(BoldFont());
    Caption(*dc, {100, 270, 1980, 340}, contents.DescriptionHeader, StyleL, true);
    Caption(*dc, {1980, 270, 2380, 340}, contents.PageHeader, StyleR, true);
    dc->SelectFont(BodyFont());
    dc->MoveTo(100, 340);
    dc->LineTo(2380, 340);

    // The inspection rows, then the summary row; a page whose last inspection fills its last row
    // leaves the summary row to the next page.
    const int first = layout::ContentsRowsPerPage * p;
    // Page p shows contents rows from ContentsRowsPerPage × p on, each 70 units tall below the
    // rule at 340.
    const int rows = static_cast<int>(contents.Rows.size());
    for (int k = 0; k < layout::ContentsRowsPerPage && first + k < rows; ++k) {
        const ContentsSection::Row& row = contents.Rows[static_cast<std::size_t>(first + k)];
        const int t = 340 + 70 * k;
        Caption(*dc, {100, t, 1980, t + 70}, row.Text, StyleL, true);
        Caption(*dc, {1980, t, 2380, t + 70}, QString::number(row.Page), StyleR, true);
    }
    Footer(*dc);
}

void InspectionReport::DrawSummaryPage(GdiCanvas* dc, int p)
{
    if (dc == nullptr)
        return;
    const SummarySection& summary = Report.Summary();
    dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, summary.Title, StyleL, false);
    dc->SelectFont(BodyFont());
    // The grades and criteria below the last page's rows and on the pages after it.
    const int criteriaPage = p - (SummaryPages - (Count > 0 ? 1 : 0));
    if (criteriaPage >= 0 && criteriaPage < int(CriteriaPages.size()))
        DrawFlowPage(*dc, CriteriaPages[std::size_t(criteriaPage)]);
    // Pages past the summary pages carry only criteria and the footer.
    if (p >= SummaryPages) {
        Footer(*dc);
        return;
    }

    // Column edges and styles of the header (first) and of the inspection rows.
    struct Column {
        int Left, Right;
        unsigned HeaderStyle, RowStyle;
        bool SecondLine; // numbers print on the second line of their cell
    };
    static const Column columns[] = {{100, 300, StyleL, StyleC, true},
                                     {300, 825, StyleL, StyleW, false},
                                     {825, 1350, StyleL, StyleW, false},
                                     {1350, 2180, StyleL, StyleW, false},
                                     {2180, 2380, StyleC, StyleC, true}};
    const std::vector<ReportRow>& table = summary.Table.Rows;
    for (std::size_t c = 0; c < std::size(columns) && !table.empty() && c < table[0].size(); ++c)
        Box(*dc, {columns[c].Left, 270, columns[c].Right, 340}, table[0][c].Text, columns[c].HeaderStyle);

    // Inspection i sits in table row i + 1, row 0 being the header; each row on the page is 210
    // units tall, from 340.
    int i = layout::SummaryRowsPerPage * p;
    for (int k = 0; k < layout::SummaryRowsPerPage && i < Count; ++k, ++i) {
        const ReportRow& row = table[static_cast<std::size_t>(i) + 1];
        const int t = 340 + 210 * k;
        for (std::size_t c = 0; c < std::size(columns) && c < row.size(); ++c) {
            const Column& column = columns[c];
            const QString& text = row[c].Text;
            Box(*dc, {column.Left, t, column.Right, t + 210},
                column.SecondLine && !text.isEmpty() ? QStringLiteral("\n") + text : text, column.RowStyle);
        }
    }
    Footer(*dc);
}

void InspectionReport::DrawPage(GdiCanvas* dc, int k)
{
    if (k == 0) {
        DrawTitlePage(dc);
        return;
    }
    k -= 1;
    if (k < ContentsPages) {
        DrawContentsPage(dc, k);
        return;
    }
    k -= ContentsPages;
    const int inspectionPages = static_cast<int>(InspectionPages.size());
    if (k < inspectionPages) {
        const InspectionPageRef& page = InspectionPages[static_cast<std::size_t>(k)];
        if (page.Part >= 0)
            DrawMeasurementPage(dc, page.Inspection, page.Part);
        else
            DrawInspectionPage(dc, page.Inspection);
        return;
    }
    k -= inspectionPages;
    // The summary's count includes the criteria pages that follow it.
    const int summaryPages = SummaryPages + Report.Pages().Criteria;
    if (k < summaryPages) {
        DrawSummaryPage(dc, k);
        return;
    }
    k -= summaryPages;
    if (k < Report.Pages().Changes) {
        DrawChangesPage(dc, k);
        return;
    }
    // Any index left after the changes pages goes to the not-inspected pages.
    DrawNotInspectedPage(dc, k - Report.Pages().Changes);
}

} // namespace orvalen
