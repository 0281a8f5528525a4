#pragma once
// What the report says, apart from how a format lays it out: the title page, the contents, one
// section per inspection and the summary, with every text already formatted (numbers in the chosen
// unit, dates, headings, page numbers). The PDF pages and the Word document are both written from
// it, so a section added here reaches every format and the two cannot print different values.
//
// Inspection sections are made one at a time, in order, from the files they name (read ahead on
// worker threads when asked), so a report of hundreds of inspections never holds all their pictures.
#include "analysis/Severity.h"
#include "document/ReportProject.h"
#include "platform/TextLookup.h"
#include "report/ColourScale.h"
#include "report/ReportLanguage.h"
#include "report/ReportPictures.h"
#include "report/ReportReadouts.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QImage;

namespace orvalen {

template <typename T>
class LookAheadQueue;
class PreviousSurvey;
struct ChangesSection;

struct ReportCell {
    QString Text;
    std::optional<std::uint32_t> Colour; // text colour 0x00BBGGRR; none: black
};
using ReportRow = std::vector<ReportCell>;

struct ReportTable {
    QString Caption;            // empty: none
    bool HeaderRow = false;     // the first row names the columns
    std::vector<ReportRow> Rows; // an empty row is a row left blank
};

struct TitleSection {
    QString LogoPath; // empty: no logo
    QString Title;
    ReportTable Fields; // company, author, date: label and value
    QString CommentsCaption;
    QString Comments;
    // Instrument, qualification and conditions (label, value), when the project gives any.
    ReportTable Survey;
};

struct ContentsSection {
    QString Title;
    QString DescriptionHeader;
    QString PageHeader;
    struct Row {
        QString Text;
        int Page = 0;
        int Inspection = -1; // -1: the summary, or kChangesRow, kNotInspectedRow
    };
    static constexpr int kNotInspectedRow = -2;
    static constexpr int kChangesRow = -3;
    std::vector<Row> Rows; // every inspection, then the summary and the sections after it
};

struct SummarySection {
    QString Title;
    ReportTable Table; // header row, then one row per inspection (blank when its record is missing)
    // When the project grades its findings, after the rows: each inspection's grade, then the
    // criteria (their reference and load correction, then the classes).
    ReportTable Grades;
    ReportTable CriteriaNotes;
    ReportTable Criteria;
};

// The equipment that could not be inspected, a section of its own after the summary when the
// project lists any.
struct NotInspectedSection {
    QString Title;
    ReportTable Table; // header row, then name, location and reason of each item; empty: no section
    int Page = 0;
};

struct InspectionSection {
    int Index = 0;
    int Page = 0;
    QString Heading;
    // False when the records are missing or the snapshot cannot be used: only the heading and
    // Problem are printed then.
    bool Complete = false;
    QString Problem;

    ReportTable Details;  // operator, location, equipment
    ReportTable Snapshot; // capture date and time
    QString CommentCaption;
    QString Comment;
    QString ThermalCaption;
    QString VisualCaption;
    ReportTable Readings;   // the two cursors (in their colours) and the difference
    ReportTable Parameters; // emissivity, reflected temperature, loads
    ReportTable Repair;     // action, date, initials
    QString FaultCaption;
    QString Fault;
    QString PriorityCaption;
    QString PriorityScale;
    QString Priority; // empty: none
    // When the project grades its findings: ΔT to the reference, the class and the suggested
    // priority, and the warning of a load too low for the finding to show fully.
    ReportTable Severity;
    QString LoadWarning;
    // When the project prints a colour scale beside each thermal picture.
    std::optional<ColourScaleContent> ColourScale;

    // An inspection with measurement tools, a reference or corrected parameters has a measurements
    // page after its own (for an incomplete section: its heading and Problem again), so nothing of
    // its own page moves; more than one only for a file with far more tools than the program
    // places (MeasurementPageCount).
    int MeasurementPages = 0;
    QString MeasurementHeading;
    ReportTable Measurements; // header row, then each cursor and tool: name, kind, value, max, min, avg, difference
    ReportTable Corrections;  // header row, emissivity and reflected temperature: used and camera's; empty when none is corrected

    // What the pictures are drawn from; the records live in the project the content was made of.
    InspectionPictures Pictures;
    const SelectionRecord* Selection = nullptr;
    const InspectionRecord* Record = nullptr;
};

struct ReportPageCounts {
    int Contents = 0;
    int Summary = 0;
    int Measurements = 0;
    int Criteria = 0;     // pages the summary's grades and criteria add after its rows
    int Changes = 0;      // the changes since the previous survey, after the summary
    int NotInspected = 0; // pages of the equipment not inspected, after the changes
    int Total = 0;
};
// The pages of a report of n inspections: 40 contents rows a page (the inspections, the summary
// row, sectionRows rows of sections after it and the changes row when there are changes pages),
// 14 summary rows a page, a title page, one page per inspection, the measurements pages and the
// changes pages.
ReportPageCounts CountReportPages(int inspections, int measurementPages = 0, int sectionRows = 0, int changesPages = 0);

// The measurements pages of an inspection, from its record alone (so the contents can number every
// page before a snapshot is read): none without tools, a reference or corrections, else enough for
// its rows at MeasurementRowsPerPage a page, counting two cursors and a reference cursor besides
// its tools.
int MeasurementPageCount(const InspectionExtras& extras);

class ReportContent {
public:
    // The project must outlive the content; its cursor choices are used as they are.
    // temperatureUnit: 0 Celsius, 1 Fahrenheit, anything else Kelvin. With a linked previous
    // survey (read or not) the report ends with the changes since it.
    ReportContent(const ReportProject& project, int temperatureUnit, TextLookup texts,
                  const PreviousSurvey* previous = nullptr);
    ~ReportContent();
    ReportContent(const ReportContent&) = delete;
    ReportContent& operator=(const ReportContent&) = delete;

    // From here on, the files of the inspections are read on `threads` worker threads a few
    // sections ahead (0: none). Sections asked for in order take what was read ahead.
    void DecodeAhead(int threads);

    int InspectionCount() const { return Count; }
    const ReportPageCounts& Pages() const { return Counts; }
    const TitleSection& Title() const { return TitleContent; }
    const ContentsSection& Contents() const { return ContentsContent; }
    const SummarySection& Summary() const { return SummaryContent; }
    // The changes since the previous survey; null without a linked one.
    const ChangesSection* Changes() const { return ChangesContent.get(); }
    const NotInspectedSection& NotInspected() const { return NotInspectedContent; }
    // The pages of the summary's grades and criteria and of the equipment not inspected, as laid out
    // (the content alone assumes one line a row); the pages after them and the total follow.
    void SetTrailingPages(int criteria, int notInspected);
    // The section of inspection i (0-based), reading its snapshot and photograph.
    InspectionSection Inspection(int i);
    // The same from pictures read elsewhere. Both this and ReadPictures only read the content,
    // so worker threads may make sections while the caller writes earlier ones.
    InspectionSection Inspection(int i, InspectionPictures pictures) const;
    InspectionPictures ReadPictures(int i) const;
    // The measurements pages after inspection i's own, and the number of its own page.
    int MeasurementPages(int i) const;
    int InspectionPage(int i) const;

    QString Text(int id) const;
    const TextLookup& Texts() const { return Lookup; }
    // The language of the texts, whose forms the dates, times and numbers take.
    const ReportLanguage& Language() const { return Forms; }
    const ReportProject& Project() const { return Source; }

private:
    const InspectionRecord* Record(int i) const;
    const SelectionRecord* Selection(int i) const;
    void FillInspection(InspectionSection& section) const;
    void FillMeasurements(InspectionSection& section, const InspectionReadouts& readouts) const;
    void FillSurvey();

    const ReportProject& Source;
    int Unit;
    TextLookup Lookup;
    ReportLanguage Forms;
    int Count = 0;
    std::vector<int> FirstPages; // each inspection's page number
    std::vector<int> MeasurementPageCounts;
    ReportPageCounts Counts;
    std::optional<TemperatureRange> SharedColours; // the project's shared scale
    TitleSection TitleContent;
    ContentsSection ContentsContent;
    SummarySection SummaryContent;
    std::unique_ptr<ChangesSection> ChangesContent;
    NotInspectedSection NotInspectedContent;
    // Each inspection's grade when the project grades its findings (none: its snapshot cannot be
    // read), so its page and the summary print the same.
    std::vector<std::optional<FindingSeverity>> Grades;
    std::unique_ptr<LookAheadQueue<InspectionPictures>> Ahead; // last: its workers read Source
};

// The inspection's composite picture as printed: the thermal snapshot with its marks and the
// photograph side by side, with the pen lines, at 300 dots per inch (1827 x 700 pixels). Null for
// an incomplete section. With a part (pixels of that picture), only what lies within it, drawn
// straight into an image of its size, or of `pixels` (the part scaled to fill them).
QImage RenderCompositePicture(const InspectionSection& section, const QRect& part = QRect(), const QSize& pixels = QSize());

} // namespace orvalen
