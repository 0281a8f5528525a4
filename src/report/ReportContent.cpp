/*
 * Builds the text and tables of every report page from a project before anything is drawn. The
 * constructor numbers every page from the records alone and fills the title, contents and summary.
 * FillSurvey and SetTrailingPages then add grading and the trailing sections, moving the pages
 * after the summary. Inspection(i) later yields one inspection's section, taking its pictures from
 * the look-ahead queue that DecodeAhead starts when asked in order, and reading them on the
 * calling thread otherwise.
 */
#include "report/ReportContent.h"

#include "TextIds.h"
#include "analysis/MeasurementTable.h"
#include "platform/FormatText.h"
#include "platform/LookAheadQueue.h"
#include "report/ChangesSection.h"
#include "report/InspectionReport.h"
#include "report/PreviousSurvey.h"
#include "report/ReportReadouts.h"
#include "report/ReportText.h"
#include "report/SurveyComparison.h"
#include "report/SurveyContent.h"
#include "report/TrailingSections.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

namespace orvalen {
namespace {

// Rounds up for a non-negative a and a positive b: CeilDiv(7, 3) is (7 + 2) / 3 = 3, and
// CeilDiv(0, 3) is 0, so a report of no inspections has no summary pages.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Each text becomes a cell with no colour.
ReportRow Row(std::initializer_list<QString> texts)
{
    ReportRow row;
    for (const QString& text : texts)
        row.push_back({text, std::nullopt});
    return row;
}

// An empty cell when there is no date, so an unset date never prints.
QString DateIf(const ReportLanguage& language, bool hasDate, const OleDateTime& date, bool shortForm)
{
    return hasDate ? language.Date(date, shortForm) : QString();
}

// A temperature as the report prints it: the language's number form and the unit ("20,5 °C").
QString Temperature(const ReportLanguage& language, const InspectionReadouts& readouts, double value)
{
    return readouts.WithUnit(language.Number(QString::fromStdString(FormatTemperatureNumber(value))));
}

} // namespace

// Counts only the pages known from the records; the criteria and not-inspected pages are added
// later by SetTrailingPages.
ReportPageCounts CountReportPages(int inspections, int measurementPages, int sectionRows, int changesPages)
{
    ReportPageCounts counts;
    counts.Summary = CeilDiv(inspections, layout::SummaryRowsPerPage);
    // Contents rows: one per inspection, the summary row, the section rows, and one for the
    // changes only when there are changes pages.
    counts.Contents = CeilDiv(inspections + 1 + sectionRows + (changesPages > 0 ? 1 : 0), layout::ContentsRowsPerPage);
    counts.Measurements = measurementPages;
    counts.Changes = changesPages;
    // The 1 is the page before the contents; with 2 contents, 1 summary, 3 inspections, 2
    // measurement and 0 changes pages the total is 2 + 1 + 3 + 2 + 0 + 1 = 9.
    counts.Total = counts.Contents + counts.Summary + inspections + measurementPages + changesPages + 1;
    return counts;
}

int MeasurementPageCount(const InspectionExtras& extras)
{
    if (!HasMeasurementExtras(extras))
        return 0;
    // Three rows beyond the tools; long long keeps a huge tool count from overflowing the sum
    // before dividing.
    const long long rows = static_cast<long long>(extras.Tools.size()) + 3;
    return static_cast<int>((rows + layout::MeasurementRowsPerPage - 1) / layout::MeasurementRowsPerPage);
}

ReportContent::ReportContent(const ReportProject& project, int temperatureUnit, TextLookup texts,
                             const PreviousSurvey* previous)
    : Source(project), Unit(temperatureUnit), Lookup(std::move(texts)), Forms(ReportLanguage::OfTexts(Lookup)),
      Count(static_cast<int>(project.Selections.size()))
{
    // Decided from the records alone, so the contents can number every page before any snapshot
    // is read.
    int measurementPages = 0;
    // Count follows the selections; a selection without a record gets no measurement pages.
    for (int i = 0; i < Count; ++i) {
        const InspectionRecord* record = Record(i);
        MeasurementPageCounts.push_back(record ? MeasurementPageCount(record->Extras) : 0);
        measurementPages += MeasurementPageCounts.back();
    }
    const bool notInspected = !project.Extras.NotInspected.empty();
    // The contents count the changes pages, and the changes name the inspections' pages: the
    // pages' numbers come first, on the assumption of as many changes pages as will be made.
    const auto number = [&](int changesPages) {
        // Rebuilds the counts and FirstPages from scratch. The first inspection comes after one
        // page and the contents, and each later one after its predecessor and that one's
        // measurement pages. With one contents page and measurement pages {0, 2, 0}, the
        // inspections start on pages 3, 4 and 7.
        Counts = CountReportPages(Count, measurementPages, notInspected ? 1 : 0, changesPages);
        FirstPages.clear();
        int page = Counts.Contents + 2;
        for (int i = 0; i < Count; ++i) {
            FirstPages.push_back(page);
            page += 1 + MeasurementPageCounts[static_cast<std::size_t>(i)];
        }
    };
    // Numbered first without changes pages, so the changes section can ask InspectionPage for
    // numbers while it is built.
    number(0);
    if (previous && previous->IsLinked()) {
        // The current differences are read only when the previous survey was read; an unreadable
        // one gets an empty list.
        const std::vector<std::optional<double>> differences =
            previous->Status() == PreviousSurvey::State::Read ? SurveyDifferences(project, 0)
                                                               : std::vector<std::optional<double>>();
        // The section calls InspectionPage as it is built, so it takes whatever FirstPages holds
        // at that moment.
        const auto make = [&] {
            ChangesContent = std::make_unique<ChangesSection>(MakeChangesSection(
                *previous, project, differences, Unit, Lookup, Forms, [this](int i) { return InspectionPage(i); }));
        };
        make();
        // One more contents row can move every page by one.
        number(ChangesPageCount(*ChangesContent));
        // Built again after renumbering, so the inspection pages it names match the final
        // FirstPages.
        make();
    }
    // Computed once and passed to every ReadPictures call, including those on worker threads.
    SharedColours = ProjectSharedRange(project);

    const TitlePageData& title = project.Title;
    TitleContent.LogoPath = title.LogoPath;
    TitleContent.Title = Text(ids::ReportTitle);
    TitleContent.Fields.Rows = {Row({Text(ids::Company), title.Company}), Row({Text(ids::Author), title.Author}),
                                Row({Text(ids::Date), DateIf(Forms, title.HasDate, title.ReportDate, false)})};
    TitleContent.CommentsCaption = Text(ids::GeneralComments);
    TitleContent.Comments = title.GeneralComments;

    ContentsContent.Title = Text(ids::Contents);
    ContentsContent.DescriptionHeader = Text(ids::Description);
    ContentsContent.PageHeader = Text(ids::PageNo);
    for (int i = 0; i < Count; ++i) {
        // A missing record would only come from lists out of step; the row is still listed.
        const InspectionRecord* record = Record(i);
        ContentsContent.Rows.push_back({InspectionHeading(Lookup, i, record ? record->Name : QString()),
                                        InspectionPage(i), i});
    }
    // The summary follows the last inspection and its measurement pages; -1 marks a row that is no
    // inspection.
    ContentsContent.Rows.push_back({Text(ids::Summary), Counts.Contents + Count + Counts.Measurements + 2, -1});
    // This page does not yet count the criteria pages; SetTrailingPages moves the row, found by
    // its kChangesRow tag.
    if (ChangesContent)
        ContentsContent.Rows.push_back(
            {ChangesContent->Title, Counts.Contents + Count + Counts.Measurements + Counts.Summary + 2,
             ContentsSection::kChangesRow});

    SummaryContent.Title = Text(ids::Summary);
    SummaryContent.Table.HeaderRow = true;
    SummaryContent.Table.Rows.push_back(
        Row({Text(ids::InspNo), Text(ids::Location), Text(ids::Equipment), Text(ids::FaultAction), Text(ids::Priority)}));
    for (int i = 0; i < Count; ++i) {
        const InspectionRecord* record = Record(i);
        // A missing record keeps an empty row, so every later row stays at its inspection's
        // position.
        if (record == nullptr) {
            SummaryContent.Table.Rows.emplace_back();
            continue;
        }
        // Inspection numbers are 1-based; a priority of 0 or less prints blank.
        SummaryContent.Table.Rows.push_back(Row({QString::number(i + 1), record->Location, record->Equipment,
                                                 record->FaultAction,
                                                 record->Priority > 0 ? QString::number(record->Priority) : QString()}));
    }
    // Done last because SetTrailingPages needs the summary built and moves pages numbered above.
    FillSurvey();
}

// What the project's survey data and criteria add; nothing for a project without them.
void ReportContent::FillSurvey()
{
    const ProjectExtras& extras = Source.Extras;
    TitleContent.Survey = SurveyDetailsTable(extras, Unit, Forms, Lookup);

    // Grades gets one entry per inspection, empty where the selection or record is missing, so
    // FillInspection can index it by inspection.
    if (GradesFindings(extras)) {
        for (int i = 0; i < Count; ++i) {
            const SelectionRecord* selection = Selection(i);
            const InspectionRecord* record = Record(i);
            Grades.push_back(selection && record ? GradeInspection(selection->SnapshotPath, *record, Unit, extras)
                                                 : std::nullopt);
        }
        SummaryContent.Grades = SummaryGradesTable(Grades, Source.Records, extras.Criteria, Unit, Forms, Lookup);
        SummaryContent.CriteriaNotes = CriteriaNotesTable(extras.Criteria, Forms, Lookup);
        SummaryContent.Criteria = CriteriaClassesTable(extras.Criteria, Unit, Forms, Lookup);
    }

    if (!extras.NotInspected.empty()) {
        NotInspectedContent.Title = Text(ids::NotInspectedGroup);
        NotInspectedContent.Table = NotInspectedTable(extras.NotInspected, Lookup);
        // Added with page 0; SetTrailingPages gives it its real page.
        ContentsContent.Rows.push_back({NotInspectedContent.Title, 0, ContentsSection::kNotInspectedRow});
    }
    // The criteria pages come from laying out the summary just filled; the not-inspected pages are
    // the number of layout pages.
    SetTrailingPages(CriteriaExtraPages(LayoutCriteria(SummaryContent, Count, ParagraphLines), Count),
                     int(LayoutNotInspected(NotInspectedContent, ParagraphLines).size()));
}

void ReportContent::SetTrailingPages(int criteria, int notInspected)
{
    // Total moves by the change from the counts already held, so a second call does not count
    // pages twice: criteria going from 1 to 3 pages adds 2.
    Counts.Total += criteria - Counts.Criteria + notInspected - Counts.NotInspected;
    Counts.Criteria = criteria;
    Counts.NotInspected = notInspected;
    // After the summary and its criteria: the changes since the previous survey, then the
    // equipment not inspected.
    const int changesPage = Counts.Contents + Count + Counts.Measurements + Counts.Summary + Counts.Criteria + 2;
    // Without not-inspected rows its page is left as it was.
    if (!NotInspectedContent.Table.Rows.empty())
        NotInspectedContent.Page = changesPage + Counts.Changes;
    // Only the tagged rows move; inspection and summary rows keep the pages the constructor gave
    // them.
    for (ContentsSection::Row& row : ContentsContent.Rows) {
        if (row.Inspection == ContentsSection::kChangesRow)
            row.Page = changesPage;
        else if (row.Inspection == ContentsSection::kNotInspectedRow)
            row.Page = NotInspectedContent.Page;
    }
}

ReportContent::~ReportContent() = default;

void ReportContent::DecodeAhead(int threads)
{
    // Any previous queue is released before the checks, so zero threads turns look-ahead off.
    Ahead.reset();
    if (threads <= 0 || Count == 0)
        return;
    // Two sections in hand per worker: one being read, one ready, so a section that is written
    // quickly does not leave a worker idle.
    Ahead = std::make_unique<LookAheadQueue<InspectionPictures>>(Count, 2 * threads, threads,
                                                                 [this](int i) { return ReadPictures(i); });
}

// Empty text when no lookup was given.
QString ReportContent::Text(int id) const { return Lookup ? Lookup(id) : QString(); }

int ReportContent::MeasurementPages(int i) const
{
    // An index outside 0..Count-1 gives 0.
    return i >= 0 && i < Count ? MeasurementPageCounts[static_cast<std::size_t>(i)] : 0;
}

int ReportContent::InspectionPage(int i) const
{
    // An index outside 0..Count-1 gives page 0.
    return i >= 0 && i < Count ? FirstPages[static_cast<std::size_t>(i)] : 0;
}

const InspectionRecord* ReportContent::Record(int i) const
{
    // Checked against Records itself, since Count follows Selections and the two lists can differ
    // in length.
    if (i < 0 || i >= static_cast<int>(Source.Records.size()))
        return nullptr;
    return &Source.Records[static_cast<std::size_t>(i)];
}

const SelectionRecord* ReportContent::Selection(int i) const
{
    if (i < 0 || i >= static_cast<int>(Source.Selections.size()))
        return nullptr;
    return &Source.Selections[static_cast<std::size_t>(i)];
}

// Runs on worker threads: reads only the project, which does not change while the report is made.
InspectionPictures ReportContent::ReadPictures(int i) const
{
    const SelectionRecord* selection = Selection(i);
    const InspectionRecord* record = Record(i);
    // A missing selection or record gives empty pictures, which Inspection treats as incomplete.
    return selection && record ? ReadInspectionPictures(*selection, record->Extras, SharedColours) : InspectionPictures();
}

InspectionSection ReportContent::Inspection(int i)
{
    // The queue hands out pictures in index order, so it is used only when i is the index it has
    // next.
    if (Ahead && Ahead->NextIndex() == i)
        return Inspection(i, Ahead->Take());
    return Inspection(i, ReadPictures(i)); // asked for out of order, or not reading ahead
}

InspectionSection ReportContent::Inspection(int i, InspectionPictures pictures) const
{
    InspectionSection section;
    section.Index = i;
    section.Page = InspectionPage(i);
    section.Selection = Selection(i);
    section.Record = Record(i);
    section.Heading = InspectionHeading(Lookup, i, section.Record ? section.Record->Name : QString());
    section.MeasurementPages = MeasurementPages(i);
    if (section.MeasurementPages > 0)
        section.MeasurementHeading = FormatText(Text(ids::MeasurementPageHeading), {section.Heading});
    section.Pictures = std::move(pictures);
    // Complete needs the selection, the record and a decoded snapshot; otherwise only the heading,
    // page numbers and problem text are set.
    section.Complete = section.Selection && section.Record && section.Pictures.Snapshot;
    if (!section.Complete) {
        section.Problem = Text(ids::CouldNotOpenKsn);
        return section;
    }
    FillInspection(section);
    return section;
}

void ReportContent::FillInspection(InspectionSection& section) const
{
    const InspectionRecord& record = *section.Record;
    cKSN& ksn = *section.Pictures.Snapshot;

    section.Details.Rows = {Row({Text(ids::Operator), record.Operator}), Row({Text(ids::Location), record.Location}),
                            Row({Text(ids::Equipment), record.Equipment})};
    section.Snapshot.Caption = Text(ids::Snapshot);
    section.Snapshot.Rows = {Row({Text(ids::Date), ReportCaptureDate(ksn, Forms)}),
                             Row({Text(ids::Time), ReportCaptureTime(ksn, Forms)})};
    section.CommentCaption = Text(ids::Comment);
    section.Comment = record.Comment;
    section.ThermalCaption = Text(ids::ThermalSnapshot);
    section.VisualCaption = Text(ids::VisualImage);

    const InspectionReadouts readouts = ReadInspectionReadouts(ksn, record, Unit, Forms);
    section.Readings.Caption = Text(ids::TemperatureMeasurements);
    // Choice is 1-based and 0 or less means no cursor, which still gives a blank row so the table
    // keeps three rows. Choice 2 looks up colours at index 1 and labels the row with the cursor
    // text and 2, tinted in the bright colour.
    const auto cursorRow = [&](int choice, const QString& temperature) {
        if (choice <= 0)
            return Row({QString(), QString()});
        std::uint32_t bright = 0, dark = 0;
        cKSN::GetCursorColours(choice - 1, bright, dark);
        return ReportRow{{FormatText(QStringLiteral("%s %d"), {Text(ids::Cursor), choice}), bright},
                         {readouts.WithUnit(temperature), std::nullopt}};
    };
    section.Readings.Rows = {cursorRow(readouts.FirstChoice, readouts.FirstTemperature),
                             cursorRow(readouts.SecondChoice, readouts.SecondTemperature),
                             Row({Text(ids::Difference), readouts.WithUnit(readouts.Difference)})};

    section.Parameters.Caption = Text(ids::MeasurementParameters);
    // Corrected parameters with the camera's beside them.
    section.Parameters.Rows = {Row({Text(ids::Emissivity),
                                    InspectionReadouts::WithCamera(readouts.Emissivity, readouts.CameraEmissivity, Texts())}),
                               Row({Text(ids::ReflectedTemp),
                                    InspectionReadouts::WithCamera(readouts.WithUnit(readouts.ReflectedTemperature),
                                                                   readouts.WithUnit(readouts.CameraReflectedTemperature),
                                                                   Texts())}),
                               Row({Text(ids::MeasuredLoad), record.MeasuredLoad}),
                               Row({Text(ids::RatedLoad), record.RatedLoad}),
                               Row({Text(ids::LoadPercent), record.LoadPercent})};

    section.Repair.Caption = Text(ids::RepairAction);
    section.Repair.HeaderRow = true;
    // A header row, then inspected, repaired and reinspected, each date blank when unset.
    section.Repair.Rows = {
        Row({Text(ids::Action), Text(ids::Date), Text(ids::Initials)}),
        Row({Text(ids::Inspected), DateIf(Forms, record.InspectedHasDate, record.InspectedDate, true), record.InspectedInitials}),
        Row({Text(ids::Repaired), DateIf(Forms, record.RepairedHasDate, record.RepairedDate, true), record.RepairedInitials}),
        Row({Text(ids::Reinspected), DateIf(Forms, record.ReinspectedHasDate, record.ReinspectedDate, true),
             record.ReinspectedInitials})};

    section.FaultCaption = Text(ids::FaultRecommendedAction);
    section.Fault = record.FaultAction;
    section.PriorityCaption = Text(ids::RepairPriority);
    section.PriorityScale = Text(ids::PriorityScale);
    section.Priority = record.Priority > 0 ? QString::number(record.Priority) : QString();
    // Severity shows only when findings are graded and this inspection has a grade; the size check
    // guards against a Grades list shorter than the inspections.
    if (GradesFindings(Source.Extras) && section.Index < int(Grades.size()) && Grades[std::size_t(section.Index)]) {
        const FindingSeverity& grade = *Grades[std::size_t(section.Index)];
        section.Severity = SeverityTable(grade, Source.Extras.Criteria, Unit, Forms, Lookup);
        if (grade.LowLoad)
            section.LoadWarning = Text(ids::LowLoadWarning);
    }

    if (Source.Extras.ShowColourScale) {
        const InspectionPictures& pictures = section.Pictures;
        // The palette's range is held in Celsius and converted to the report's unit before
        // formatting.
        section.ColourScale = ColourScaleContent{pictures.ThermalPalette,
                                                 Temperature(Forms, readouts, CelsiusToUnit(pictures.ThermalRange.Low, Unit)),
                                                 Temperature(Forms, readouts, CelsiusToUnit(pictures.ThermalRange.High, Unit)),
                                                 Text(ids::ColourScaleDescription)};
    }
    // Filled only for inspections that were given measurement pages when numbering.
    if (section.MeasurementPages > 0)
        FillMeasurements(section, readouts);
}

// The measurement table of the inspection's measurements page (the snapshot already in the
// report's unit) and its corrected parameters beside the camera's.
void ReportContent::FillMeasurements(InspectionSection& section, const InspectionReadouts& readouts) const
{
    using Source = MeasurementReference::Source;
    const InspectionRecord& record = *section.Record;
    const MeasurementTable table = BuildMeasurementTable(*section.Pictures.Snapshot, record);
    const auto value = [&](double v) { return Temperature(Forms, readouts, v); };
    const auto cursorCell = [&](int number) {
        std::uint32_t bright = 0, dark = 0;
        cKSN::GetCursorColours(number - 1, bright, dark);
        return ReportCell{FormatText(QStringLiteral("%s %d"), {Text(ids::Cursor), number}), bright};
    };

    ReportTable& out = section.Measurements;
    out.Caption = Text(ids::MeasurementsCaption);
    out.HeaderRow = true;
    out.Rows.push_back(Row({Text(ids::MeasureTool), Text(ids::MeasureToolKind), Text(ids::MeasureValue),
                            Text(ids::MeasureMaximum), Text(ids::MeasureMinimum), Text(ids::MeasureAverage),
                            Text(ids::Difference)}));
    // The reference row reads as the reference text instead of a number; other rows print their
    // difference, or a blank when there is none.
    const auto difference = [&](const MeasurementRow& row) {
        if (row.IsReference)
            return ReportCell{Text(ids::MeasureReference), std::nullopt};
        return ReportCell{row.Difference ? value(*row.Difference) : QString(), std::nullopt};
    };
    bool referenceListed = false;
    // Every row has seven cells to match the header. Cursor rows and tools other than boxes fill
    // only the value. Box tools leave the value empty and fill maximum, minimum and average.
    for (const MeasurementRow& row : table.Rows) {
        referenceListed = referenceListed || row.IsReference;
        if (row.From == Source::Cursor) {
            out.Rows.push_back({cursorCell(row.Number), {}, {value(row.Value), std::nullopt}, {}, {}, {}, difference(row)});
            continue;
        }
        const ToolReading& reading = *row.Tool;
        ReportRow cells = Row({reading.Tool.Name, ToolKindText(Lookup, reading.Tool.Kind)});
        if (reading.Tool.Kind == ToolKind::Box) {
            const AreaStatistics& s = reading.Stats;
            cells.insert(cells.end(), {{}, {value(s.Max), std::nullopt}, {value(s.Min), std::nullopt},
                                       {value(s.Average), std::nullopt}});
        } else {
            cells.insert(cells.end(), {{value(row.Value), std::nullopt}, {}, {}, {}});
        }
        cells.push_back(difference(row));
        out.Rows.push_back(std::move(cells));
    }
    // A reference cursor the page does not read out is still listed, so every difference has its
    // origin in the table.
    const MeasurementReference& ref = record.Extras.Reference;
    // Only a cursor reference is appended this way; a reference of another kind that is missing
    // from the rows adds nothing.
    if (table.ReferenceValue && !referenceListed && ref.From == Source::Cursor)
        out.Rows.push_back({cursorCell(ref.Number), {}, {value(*table.ReferenceValue), std::nullopt}, {}, {}, {},
                            {Text(ids::MeasureReference), std::nullopt}});

    // Without corrections the corrections table stays empty.
    if (!table.Corrected)
        return;
    ReportTable& corrections = section.Corrections;
    corrections.Caption = Text(ids::CorrectedParametersCaption);
    corrections.HeaderRow = true;
    // The camera column repeats the value used when the camera gave none of its own.
    const auto camera = [](const QString& used, const QString& own) { return own.isEmpty() ? used : own; };
    corrections.Rows = {Row({QString(), Text(ids::CorrectedValue), Text(ids::CameraValue)}),
                        Row({Text(ids::Emissivity), readouts.Emissivity, camera(readouts.Emissivity, readouts.CameraEmissivity)}),
                        Row({Text(ids::ReflectedTemp), readouts.WithUnit(readouts.ReflectedTemperature),
                             readouts.WithUnit(camera(readouts.ReflectedTemperature, readouts.CameraReflectedTemperature))})};
}

} // namespace orvalen
