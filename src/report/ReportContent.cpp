#include "report/ReportContent.h"

#include "TextIds.h"
#include "platform/FormatText.h"
#include "platform/LookAheadQueue.h"
#include "report/InspectionReport.h"
#include "report/ReportReadouts.h"
#include "report/ReportText.h"
#include "snapshot/Ksn.h"

namespace orvalen {
namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

ReportRow Row(std::initializer_list<QString> texts)
{
    ReportRow row;
    for (const QString& text : texts)
        row.push_back({text, std::nullopt});
    return row;
}

QString DateIf(const ReportLanguage& language, bool hasDate, const OleDateTime& date, bool shortForm)
{
    return hasDate ? language.Date(date, shortForm) : QString();
}

} // namespace

ReportPageCounts CountReportPages(int inspections)
{
    ReportPageCounts counts;
    counts.Summary = CeilDiv(inspections, layout::SummaryRowsPerPage);
    counts.Contents = CeilDiv(inspections + 1, layout::ContentsRowsPerPage);
    counts.Total = counts.Contents + counts.Summary + inspections + 1;
    return counts;
}

ReportContent::ReportContent(const ReportProject& project, int temperatureUnit, TextLookup texts)
    : Source(project), Unit(temperatureUnit), Lookup(std::move(texts)), Forms(ReportLanguage::OfTexts(Lookup)),
      Count(static_cast<int>(project.Selections.size())), Counts(CountReportPages(Count))
{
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
                                        Counts.Contents + i + 2, i});
    }
    ContentsContent.Rows.push_back({Text(ids::Summary), Counts.Contents + Count + 2, -1});

    SummaryContent.Title = Text(ids::Summary);
    SummaryContent.Table.HeaderRow = true;
    SummaryContent.Table.Rows.push_back(
        Row({Text(ids::InspNo), Text(ids::Location), Text(ids::Equipment), Text(ids::FaultAction), Text(ids::Priority)}));
    for (int i = 0; i < Count; ++i) {
        const InspectionRecord* record = Record(i);
        if (record == nullptr) {
            SummaryContent.Table.Rows.emplace_back();
            continue;
        }
        SummaryContent.Table.Rows.push_back(Row({QString::number(i + 1), record->Location, record->Equipment,
                                                 record->FaultAction,
                                                 record->Priority > 0 ? QString::number(record->Priority) : QString()}));
    }
}

ReportContent::~ReportContent() = default;

void ReportContent::DecodeAhead(int threads)
{
    Ahead.reset();
    if (threads <= 0 || Count == 0)
        return;
    // Two sections in hand per worker: one being read, one ready, so a section that is written
    // quickly does not leave a worker idle.
    Ahead = std::make_unique<LookAheadQueue<InspectionPictures>>(Count, 2 * threads, threads,
                                                                 [this](int i) { return ReadPictures(i); });
}

QString ReportContent::Text(int id) const { return Lookup ? Lookup(id) : QString(); }

const InspectionRecord* ReportContent::Record(int i) const
{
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
    return selection && Record(i) ? ReadInspectionPictures(*selection) : InspectionPictures();
}

InspectionSection ReportContent::Inspection(int i)
{
    if (Ahead && Ahead->NextIndex() == i)
        return Inspection(i, Ahead->Take());
    return Inspection(i, ReadPictures(i)); // asked for out of order, or not reading ahead
}

InspectionSection ReportContent::Inspection(int i, InspectionPictures pictures) const
{
    InspectionSection section;
    section.Index = i;
    section.Page = Counts.Contents + i + 2;
    section.Selection = Selection(i);
    section.Record = Record(i);
    section.Heading = InspectionHeading(Lookup, i, section.Record ? section.Record->Name : QString());
    section.Pictures = std::move(pictures);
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
}

} // namespace orvalen
