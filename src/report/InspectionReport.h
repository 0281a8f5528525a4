#pragma once
// The inspection report: a title page, contents pages, one page per inspection and summary pages,
// drawn one after the other onto one canvas whose device is 2480 units wide at 300 units per inch
// (A4). Every position is a device unit used as it is; text that does not fit its cell is clipped.
//
// The pages rely on the order in which they are drawn: the pen and fonts one page leaves
// selected are used by the next (the title page's 5-unit black pen stays in use for every later
// rectangle and line; the contents pages leave BodyFont selected). DrawPage keeps that order.
#include "document/ReportProject.h"
#include "platform/GdiCanvas.h"
#include "report/Composite.h"
#include "report/FlowTable.h"
#include "report/ReportContent.h"
#include "report/ReportText.h"

#include <functional>
#include <optional>
#include <vector>
#include <memory>

class QImage;

namespace orvalen {

class cKSN;
class DibImage;

// Report fonts. Heights are cell heights (ascent + descent) in device units.
GdiFont BodyFont();
GdiFont BoldFont();
GdiFont HeadingFont();
// The canvas's initial font, which the title page's boxes use: a sans-serif face of body size.
GdiFont ReportInitialFont();

// Fills in the cursor choices an inspection has not had yet (-1, or a cursor its snapshot does not
// have): the first two cursors of its snapshot, or "none" where the snapshot has fewer.
// Inspections whose selection is missing, whose snapshot path is empty or does not open as a
// valid snapshot, or whose record is missing are left as they are.
void DefaultCursorChoices(int count, const std::function<const SelectionRecord*(int)>& selection,
                          const std::function<InspectionRecord*(int)>& record);
void DefaultCursorChoices(ReportProject& project);

// Page layout constants the tests and callers share.
namespace layout {
constexpr int PageWidth = 2480;
constexpr int ContentsRowsPerPage = 40;
constexpr int SummaryRowsPerPage = 14;
// Rows of the measurement table a measurements page holds, the corrections below them.
constexpr int MeasurementRowsPerPage = 32;
} // namespace layout

class InspectionReport {
public:
    // The report of a project. n, the number of inspections, is the number of selections; the
    // cursor choices should already have had DefaultCursorChoices. temperatureUnit: 0 Celsius,
    // 1 Fahrenheit, anything else Kelvin.
    // previous: a linked previous survey, whose changes follow the summary.
    InspectionReport(const ReportProject& project, int temperatureUnit, TextLookup texts,
                     const PreviousSurvey* previous = nullptr);
    ~InspectionReport();
    InspectionReport(const InspectionReport&) = delete;
    InspectionReport& operator=(const InspectionReport&) = delete;

    // From here on, the snapshots and photographs of the inspection pages are read and decoded
    // on `threads` worker threads a few pages ahead of drawing (DecodeAheadThreads() by default,
    // 0: none, each page reads its files as it is drawn). What is drawn does not change. Pages
    // drawn in order take what was read ahead; the workers stop when the report is destroyed.
    void DecodeAhead(int threads);

    // Page counters from the number of inspections; NextPageNumber starts at 1.
    void ComputePageCounts();

    void DrawTitlePage(GdiCanvas* dc);
    void DrawContentsPage(GdiCanvas* dc, int p);
    // The page of inspection i (0-based). A page whose snapshot cannot be opened or rendered
    // shows its heading, "Could not open KSN" and its footer, so the later footers stay in step
    // with the contents page.
    void DrawInspectionPage(GdiCanvas* dc, int i);
    // Measurements page `part` (0-based) that follows inspection i's page when it has tools, a
    // reference or corrected parameters: its measurement table (MeasurementRowsPerPage rows a page
    // under the header row) and, on the last, its corrected parameters beside the camera's. Drawn
    // right after its inspection's page, it takes what that page read.
    void DrawMeasurementPage(GdiCanvas* dc, int i, int part = 0);
    // Summary page p: its rows and, on the last and the pages after it, the grades and criteria.
    void DrawSummaryPage(GdiCanvas* dc, int p);
    // Page p (0-based) of the changes since the previous survey.
    void DrawChangesPage(GdiCanvas* dc, int p);
    // Page p of the equipment not inspected.
    void DrawNotInspectedPage(GdiCanvas* dc, int p);

    // Page k (0-based) of the whole report in order: title, contents, inspections (each followed
    // by its measurements page when it has one), summary with its criteria, changes since the
    // previous survey, equipment not inspected.
    // ComputePageCounts must have run; pages must be drawn in order onto the same canvas.
    void DrawPage(GdiCanvas* dc, int k);

    // What the pages print.
    ReportContent& Content() { return Report; }

    // The composite picture of an inspection drawn onto dc: its own 522 x 200 units printed 3.5
    // times as large at (326, 1200).
    static void DrawComposite(GdiCanvas& dc, const SelectionRecord& selection, const InspectionRecord& record,
                              const cKSN& ksn, const DibImage& thermal, const QImage& photo);

    int InspectionCount() const { return Count; }
    int ContentsPageCount() const { return ContentsPages; }
    int SummaryPageCount() const { return SummaryPages; }
    int TotalPageCount() const { return TotalPages; }
    int NextPageNumber() const { return NextPage; }
    // The language of the report's texts, whose forms its dates and numbers take.
    const ReportLanguage& Language() const { return Report.Language(); }

private:
    QString Text(int id) const;
    void Box(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format);
    void Caption(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format, bool inset);
    void Footer(GdiCanvas& dc);
    void DrawMissingSnapshotPage(GdiCanvas& dc, const QString& heading);
    // The title page's survey details beside the company, author and date, starting no higher
    // than `highest`; the bottom they reach.
    int DrawSurveyDetails(GdiCanvas& dc, const TitleSection& title, int highest);
    // An inspection's grade and load warning, right of the priority.
    void DrawSeverity(GdiCanvas& dc, const InspectionSection& section);
    void LayoutTrailingSections();

    ReportContent Report;
    // The inspection pages in order: each inspection's own (part -1), then its measurements pages.
    struct InspectionPageRef {
        int Inspection = 0;
        int Part = -1;
    };
    std::vector<InspectionPageRef> InspectionPages;
    // The section last drawn, kept (without its pictures) for its measurements page.
    std::optional<InspectionSection> LastSection;
    // The summary's grades and criteria and the equipment not inspected as laid out in the report's fonts.
    std::vector<FlowPage> CriteriaPages;
    std::vector<FlowPage> NotInspectedPages;
    int Count = 0;
    int ContentsPages = 0;
    int SummaryPages = 0;
    int TotalPages = 0;
    int NextPage = 0;
};

// Worker threads for reading pages ahead: the machine's cores, at most 4 (drawing stays on one
// thread, so more would only hold more pictures).
int DecodeAheadThreads();

} // namespace orvalen
