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

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

} // namespace

GdiFont BodyFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 400); }
GdiFont BoldFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 700); }
GdiFont HeadingFont() { return GdiFont::Make(QStringLiteral("Arial"), 64, 400); }
GdiFont ReportInitialFont() { return GdiFont::Make(QStringLiteral("Arial"), 50, 400); }

void DefaultCursorChoices(int count, const std::function<const SelectionRecord*(int)>& selection,
                          const std::function<InspectionRecord*(int)>& record)
{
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
            return i < static_cast<int>(project.Records.size()) ? &project.Records[static_cast<std::size_t>(i)]
                                                                 : nullptr;
        });
}

InspectionReport::InspectionReport(const ReportProject& project, int temperatureUnit, TextLookup texts)
    : Project(project), Unit(temperatureUnit), Texts(std::move(texts)),
      Count(static_cast<int>(project.Selections.size()))
{
}

InspectionReport::~InspectionReport() = default;

int DecodeAheadThreads() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

void InspectionReport::DecodeAhead(int threads)
{
    Ahead.reset();
    if (threads <= 0 || Count == 0)
        return;
    // Two pages in hand per worker: one being decoded, one ready, so a page that draws quickly
    // does not leave a worker idle.
    Ahead = std::make_unique<LookAheadQueue<InspectionPictures>>(Count, 2 * threads, threads,
                                                                 [this](int i) { return ReadPictures(i); });
}

// Runs on worker threads: reads only the project, which does not change while the report is drawn.
InspectionPictures InspectionReport::ReadPictures(int i) const
{
    const SelectionRecord* selection = Selection(i);
    return selection && Record(i) ? ReadInspectionPictures(*selection) : InspectionPictures();
}

InspectionPictures InspectionReport::TakePictures(int i)
{
    if (Ahead && Ahead->NextIndex() == i)
        return Ahead->Take();
    return ReadPictures(i); // drawn out of order, or not reading ahead
}

QString InspectionReport::Text(int id) const { return Texts ? Texts(id) : QString(); }

const InspectionRecord* InspectionReport::Record(int i) const
{
    if (i < 0 || i >= static_cast<int>(Project.Records.size()))
        return nullptr;
    return &Project.Records[static_cast<std::size_t>(i)];
}

const SelectionRecord* InspectionReport::Selection(int i) const
{
    if (i < 0 || i >= static_cast<int>(Project.Selections.size()))
        return nullptr;
    return &Project.Selections[static_cast<std::size_t>(i)];
}

void InspectionReport::ComputePageCounts()
{
    SummaryPages = CeilDiv(Count, layout::SummaryRowsPerPage);
    ContentsPages = CeilDiv(Count + 1, layout::ContentsRowsPerPage);
    TotalPages = ContentsPages + SummaryPages + Count + 1;
    NextPage = 1;
}

void InspectionReport::Box(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format)
{
    dc.Rectangle(r);
    if (!text.isEmpty())
        dc.DrawText(text, {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10}, format);
}

void InspectionReport::Caption(GdiCanvas& dc, const GdiRect& r, const QString& text, unsigned format, bool inset)
{
    if (inset)
        dc.DrawText(text, {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10}, format);
    else
        dc.DrawText(text, r, format);
}

void InspectionReport::Footer(GdiCanvas& dc)
{
    Caption(dc, {1880, 3450, 2380, 3500}, FormatText(Text(ids::PageOf), {NextPage, TotalPages}), StyleR, false);
    ++NextPage;
}

void InspectionReport::DrawTitlePage(GdiCanvas* dc)
{
    if (dc == nullptr)
        return;
    const TitlePageData& title = Project.Title;

    // Logo, fitted into the top 780 units and centred; the title moves up when there is none.
    int logoHeight = 0;
    if (!title.LogoPath.isEmpty()) {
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
    Caption(*dc, {0, logoHeight + 100, layout::PageWidth, logoHeight + 170}, Text(ids::ReportTitle), StyleC, false);
    dc->SelectFont(previous);

    // This pen stays selected for every later page.
    dc->SelectPen(GdiPen::Solid(5, Rgb(0, 0, 0)));

    Box(*dc, {100, 1200, 430, 1270}, Text(ids::Company), StyleL);
    Box(*dc, {430, 1200, 1200, 1270}, title.Company, StyleL);
    Box(*dc, {100, 1270, 430, 1340}, Text(ids::Author), StyleL);
    Box(*dc, {430, 1270, 1200, 1340}, title.Author, StyleL);
    Box(*dc, {100, 1340, 430, 1410}, Text(ids::Date), StyleL);
    Box(*dc, {430, 1340, 1200, 1410}, title.HasDate ? FormatOrdinalDate(title.ReportDate, false) : QString(), StyleL);

    Caption(*dc, {100, 1550, 600, 1600}, Text(ids::GeneralComments), StyleL, false);
    Box(*dc, {100, 1600, 2380, 3400}, title.GeneralComments, StyleW);

    Footer(*dc);
}

void InspectionReport::DrawContentsPage(GdiCanvas* dc, int p)
{
    if (dc == nullptr)
        return;
    dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, Text(ids::Contents), StyleL, false);
    dc->SelectFont(BoldFont());
    Caption(*dc, {100, 270, 1980, 340}, Text(ids::Description), StyleL, true);
    Caption(*dc, {1980, 270, 2380, 340}, Text(ids::PageNo), StyleR, true);
    dc->SelectFont(BodyFont());
    dc->MoveTo(100, 340);
    dc->LineTo(2380, 340);

    int i = layout::ContentsRowsPerPage * p;
    int k = 0;
    for (; i < Count && k < layout::ContentsRowsPerPage; ++i, ++k) {
        const int t = 340 + 70 * k;
        // A missing record would only come from lists out of step; the row is still numbered so
        // the page keeps its footer.
        const InspectionRecord* record = Record(i);
        Caption(*dc, {100, t, 1980, t + 70}, InspectionHeading(Texts, i, record ? record->Name : QString()), StyleL, true);
        Caption(*dc, {1980, t, 2380, t + 70}, QString::number(ContentsPages + i + 2), StyleR, true);
    }
    if (i >= Count && k < layout::ContentsRowsPerPage) {
        const int t = 340 + 70 * k;
        Caption(*dc, {100, t, 1980, t + 70}, Text(ids::Summary), StyleL, true);
        Caption(*dc, {1980, t, 2380, t + 70}, QString::number(ContentsPages + Count + 2), StyleR, true);
    }
    Footer(*dc);
}

void InspectionReport::DrawSummaryPage(GdiCanvas* dc, int p)
{
    if (dc == nullptr)
        return;
    dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, Text(ids::Summary), StyleL, false);
    dc->SelectFont(BodyFont());

    Box(*dc, {100, 270, 300, 340}, Text(ids::InspNo), StyleL);
    Box(*dc, {300, 270, 825, 340}, Text(ids::Location), StyleL);
    Box(*dc, {825, 270, 1350, 340}, Text(ids::Equipment), StyleL);
    Box(*dc, {1350, 270, 2180, 340}, Text(ids::FaultAction), StyleL);
    Box(*dc, {2180, 270, 2380, 340}, Text(ids::Priority), StyleC);

    int i = layout::SummaryRowsPerPage * p;
    for (int k = 0; k < layout::SummaryRowsPerPage && i < Count; ++k, ++i) {
        const InspectionRecord* record = Record(i);
        if (record == nullptr)
            continue;
        const int t = 340 + 210 * k;
        const int b = t + 210;
        Box(*dc, {100, t, 300, b}, FormatText(QStringLiteral("\n%d"), {i + 1}), StyleC);
        Box(*dc, {300, t, 825, b}, record->Location, StyleW);
        Box(*dc, {825, t, 1350, b}, record->Equipment, StyleW);
        Box(*dc, {1350, t, 2180, b}, record->FaultAction, StyleW);
        Box(*dc, {2180, t, 2380, b}, record->Priority > 0 ? FormatText(QStringLiteral("\n%d"), {record->Priority}) : QString(),
            StyleC);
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
    if (k < Count) {
        DrawInspectionPage(dc, k);
        return;
    }
    DrawSummaryPage(dc, k - Count);
}

} // namespace orvalen
