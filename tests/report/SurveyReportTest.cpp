// What a report adds for a project's survey data and severity criteria, as content: each
// inspection's grade and load warning, the summary's grades and criteria, the title page's survey
// details and the equipment not inspected; and nothing of it for a project that has none.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/ReportContent.h"

#include <gtest/gtest.h>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// Collects the text of each cell of one row, in order, so a row can be compared with a plain
// string list.
QStringList Texts(const ReportRow& row)
{
    QStringList texts;
    for (const ReportCell& cell : row)
        texts << cell.Text;
    return texts;
}

// Returns one column's texts down every row, header row included. A row too short to have that
// column adds an empty string, so the result still has one entry per row.
QStringList Column(const ReportTable& table, std::size_t column)
{
    QStringList texts;
    for (const ReportRow& row : table.Rows)
        texts << (column < row.size() ? row[column].Text : QString());
    return texts;
}

// Builds one custom-table class: its name, the ΔT at which it starts, and the priority it
// suggests.
SeverityClassDef Class(const char* name, double from, int priority)
{
    SeverityClassDef c;
    c.Name = QString::fromUtf8(name);
    c.From = from;
    c.Priority = priority;
    return c;
}

} // namespace

// Each test writes the split snapshot into its own temporary directory through PathOf, and the
// grading tests below rely on its two readings.
class SurveyReportTest : public TempDirTest {
protected:
    // Cursor 1 (x 40) reads 30.0 °C, cursor 2 (x 120) 25.0 °C: a difference of 5 K.
    QString Snapshot()
    {
        const QString path = PathOf(QStringLiteral("split.ksn"));
        SnapshotShape shape;
        // Samples left of x 80 are 3000 (30.00 °C in 1/100-degree units) and the rest are 2500.
        // Cursor 1 at x 40 and cursor 2 at x 120 therefore read different halves of the snapshot.
        shape.Samples = [](int x, int) -> std::int16_t { return x < 80 ? 3000 : 2500; };
        EXPECT_TRUE(WriteSnapshot(path, shape));
        return path;
    }
};

TEST_F(SurveyReportTest, AProjectWithoutSurveyDataOrCriteriaGetsNothingNew)
{
    ReportProject project = MakeProject(3, Snapshot());
    // A low load alone prints no warning: without criteria the report is the one it always was.
    project.Records[0].MeasuredLoad = QStringLiteral("10 A");
    project.Records[0].RatedLoad = QStringLiteral("100 A");
    ReportContent content(project, 0, OwnTexts());

    // With no survey details, criteria or not-inspected items, every table that depends on them
    // stays empty, and the summary keeps its five usual columns.
    EXPECT_TRUE(content.Title().Survey.Rows.empty());
    EXPECT_TRUE(content.Summary().Grades.Rows.empty());
    EXPECT_TRUE(content.Summary().CriteriaNotes.Rows.empty());
    EXPECT_TRUE(content.Summary().Criteria.Rows.empty());
    EXPECT_EQ(Texts(content.Summary().Table.Rows.front()),
              (QStringList{"Insp. No.", "Location", "Equipment", "Fault / Action", "Priority"}));
    EXPECT_TRUE(content.NotInspected().Table.Rows.empty());
    // Three inspections plus the summary give four rows with Summary last, so no row is added for
    // a section that has nothing.
    ASSERT_EQ(content.Contents().Rows.size(), 4u);
    EXPECT_EQ(content.Contents().Rows.back().Text, QStringLiteral("Summary"));
    const ReportPageCounts counts = CountReportPages(3);
    EXPECT_EQ(content.Pages().Total, counts.Total);
    // Neither the criteria nor the not-inspected section adds a page, so the total matches
    // CountReportPages for three inspections alone.
    EXPECT_EQ(content.Pages().Criteria + content.Pages().NotInspected, 0);
    for (int i = 0; i < 3; ++i) {
        const InspectionSection section = content.Inspection(i);
        ASSERT_TRUE(section.Complete);
        EXPECT_TRUE(section.Severity.Rows.empty()) << i;
        EXPECT_TRUE(section.LoadWarning.isEmpty()) << i;
    }
}

TEST_F(SurveyReportTest, EachTableGradesTheInspectionAndStatesItsThresholdsInTheUnit)
{
    struct Case {
        const char* Name;
        SeverityCriteria::Table Table;
        int Unit;
        QStringList Severity; // caption, then label and value of ΔT, class and suggested priority
        QStringList Notes;    // caption, then the reference
        QStringList Ranges;   // header, then each class's range
        QStringList Classes;  // header, then each class
        QStringList Grades;   // the summary's row of inspection 1
    };
    const Case cases[] = {
        {"similar, Celsius", SeverityCriteria::Table::Similar, 0,
         {"Severity (Similar components)", "ΔT (Similar component)", "5.00 °C", "Class", "Probable deficiency",
          "Suggested Priority", "3"},
         {"Severity criteria: Similar components", "Reference", "Similar component"},
         {"ΔT", "ΔT < 1 °C", "1 °C ≤ ΔT < 4 °C", "4 °C ≤ ΔT ≤ 15 °C", "ΔT > 15 °C"},
         {"Class", "No deficiency", "Possible deficiency", "Probable deficiency", "Major deficiency"},
         {"1", "5.00 °C", "Probable deficiency", "3", "2"}},
        {"similar, Fahrenheit", SeverityCriteria::Table::Similar, 1,
         {"Severity (Similar components)", "ΔT (Similar component)", "9.00 °F", "Class", "Probable deficiency",
          "Suggested Priority", "3"},
         {"Severity criteria: Similar components", "Reference", "Similar component"},
         {"ΔT", "ΔT < 1.8 °F", "1.8 °F ≤ ΔT < 7.2 °F", "7.2 °F ≤ ΔT ≤ 27 °F", "ΔT > 27 °F"},
         {"Class", "No deficiency", "Possible deficiency", "Probable deficiency", "Major deficiency"},
         {"1", "9.00 °F", "Probable deficiency", "3", "2"}},
        // The hotter cursor, 30 °C, over the survey's 20 °C.
        {"ambient, Kelvin", SeverityCriteria::Table::Ambient, 2,
         {"Severity (Over ambient)", "ΔT (Ambient air)", "10.00 K", "Class", "Possible deficiency",
          "Suggested Priority", "2"},
         {"Severity criteria: Over ambient", "Reference", "Ambient air"},
         {"ΔT", "ΔT < 1 K", "1 K ≤ ΔT < 11 K", "11 K ≤ ΔT < 21 K", "21 K ≤ ΔT ≤ 40 K", "ΔT > 40 K"},
         {"Class", "No deficiency", "Possible deficiency", "Probable deficiency", "Serious deficiency",
          "Major deficiency"},
         {"1", "10.00 K", "Possible deficiency", "2", "2"}},
        {"custom", SeverityCriteria::Table::Custom, 0,
         {"Severity (Custom)", "ΔT (Similar component)", "5.00 °C", "Class", "Watch", "Suggested Priority", "4"},
         {"Severity criteria: Custom", "Reference", "Similar component"},
         {"ΔT", "ΔT < 2.5 °C", "2.5 °C ≤ ΔT < 4.5 °C", "ΔT ≥ 4.5 °C"},
         {"Class", "Fine", "Monitor", "Watch"},
         {"1", "5.00 °C", "Watch", "4", "2"}},
    };
    for (const Case& c : cases) {
        ReportProject project = MakeProject(2, Snapshot());
        project.Records[0].Priority = 2;
        project.Extras.Criteria.Use = c.Table;
        // The custom classes are set in every case, but only the Custom case prints them; the
        // built-in tables print their own thresholds.
        project.Extras.Criteria.Classes = {Class("Fine", 0, 1), Class("Monitor", 2.5, 2), Class("Watch", 4.5, 4)};
        project.Extras.Conditions.Ambient = 20.0;
        ReportContent content(project, c.Unit, OwnTexts());

        const InspectionSection section = content.Inspection(0);
        QStringList severity{section.Severity.Caption};
        for (const ReportRow& row : section.Severity.Rows)
            severity << Texts(row);
        EXPECT_EQ(severity, c.Severity) << c.Name;
        EXPECT_TRUE(section.LoadWarning.isEmpty()) << c.Name;

        const SummarySection& summary = content.Summary();
        QStringList notes{summary.CriteriaNotes.Caption};
        for (const ReportRow& row : summary.CriteriaNotes.Rows)
            notes << Texts(row);
        EXPECT_EQ(notes, c.Notes) << c.Name;
        EXPECT_EQ(Column(summary.Criteria, 1), c.Ranges) << c.Name;
        EXPECT_EQ(Column(summary.Criteria, 0), c.Classes) << c.Name;
        // Two inspections give three rows: a header, then one row per inspection. Row 1 holds the
        // inspection number, ΔT, class, suggested priority and, last, the record's own priority 2
        // set above.
        ASSERT_EQ(summary.Grades.Rows.size(), 3u) << c.Name;
        EXPECT_EQ(Texts(summary.Grades.Rows[1]), c.Grades) << c.Name;
        // The summary's own table keeps its columns.
        EXPECT_EQ(summary.Table.Rows.front().size(), 5u) << c.Name;
    }
}

// Ten of 100 A is 10 %, below the 40 % limit, so it warns; exactly 40 % does not. A Load % of 25
// warns even without measured and rated loads. With load correction, 50 of 100 A scales the 5 K
// gap to 20 K, above 15, so the class is Major. A load that is not a number, or an ambient table
// without an ambient temperature, leaves ΔT and class as "---".
TEST_F(SurveyReportTest, LoadsWarnScaleAndLeaveWhatCannotBeGradedAsDashes)
{
    struct Case {
        const char* Name;
        const char* Measured;
        const char* Rated;
        const char* Percent;
        bool Correct;
        SeverityCriteria::Table Table;
        bool WithAmbient;
        QString Delta, Class;
        bool Warning;
    };
    const Case cases[] = {
        {"low load warns", "10 A", "100 A", "", false, SeverityCriteria::Table::Similar, true, "5.00 °C",
         "Probable deficiency", true},
        {"40 % is not low", "40 A", "100 A", "", false, SeverityCriteria::Table::Similar, true, "5.00 °C",
         "Probable deficiency", false},
        {"Load % alone", "", "", "25", false, SeverityCriteria::Table::Similar, true, "5.00 °C", "Probable deficiency",
         true},
        // 5 K x (100 / 50)^2 = 20 K.
        {"scaled to the rated load", "50 A", "100 A", "", true, SeverityCriteria::Table::Similar, true,
         "20.00 °C at rated load", "Major deficiency", false},
        {"loads without a number", "n/a", "100 A", "", true, SeverityCriteria::Table::Similar, true, "---", "---",
         false},
        {"no ambient temperature", "", "", "", false, SeverityCriteria::Table::Ambient, false, "---", "---", false},
    };
    for (const Case& c : cases) {
        ReportProject project = MakeProject(1, Snapshot());
        InspectionRecord& record = project.Records[0];
        record.MeasuredLoad = QString::fromUtf8(c.Measured);
        record.RatedLoad = QString::fromUtf8(c.Rated);
        record.LoadPercent = QString::fromUtf8(c.Percent);
        project.Extras.Criteria.Use = c.Table;
        project.Extras.Criteria.LoadCorrection = c.Correct;
        if (c.WithAmbient)
            project.Extras.Conditions.Ambient = 20.0;
        ReportContent content(project, 0, OwnTexts());
        const InspectionSection section = content.Inspection(0);
        // The three severity rows hold ΔT, class and suggested priority, each with its value in
        // column 1.
        ASSERT_EQ(section.Severity.Rows.size(), 3u) << c.Name;
        EXPECT_EQ(section.Severity.Rows[0][1].Text, c.Delta) << c.Name;
        EXPECT_EQ(section.Severity.Rows[1][1].Text, c.Class) << c.Name;
        EXPECT_EQ(section.LoadWarning,
                  c.Warning ? QStringLiteral("Load below 40 % of rated: the finding may be understated.") : QString())
            << c.Name;
        // The summary's grade row for the single inspection shows the same class in column 2.
        EXPECT_EQ(content.Summary().Grades.Rows[1][2].Text, c.Class) << c.Name;
    }
}

// The class starting at 5 is listed before the one starting at 3, so the thresholds do not rise.
// The notes still give the reference and the load formula with exponent 1.5, then the reason. The
// criteria table stays empty, and class and priority show "---".
TEST_F(SurveyReportTest, ACustomTableThatCannotGradeSaysWhyAndGradesNothing)
{
    ReportProject project = MakeProject(1, Snapshot());
    project.Extras.Criteria.Use = SeverityCriteria::Table::Custom;
    project.Extras.Criteria.Classes = {Class("Fine", 0, 1), Class("Hot", 5, 4), Class("Warm", 3, 2)};
    project.Extras.Criteria.LoadCorrection = true;
    project.Extras.Criteria.LoadExponent = 1.5;
    ReportContent content(project, 0, OwnTexts());
    EXPECT_EQ(Column(content.Summary().CriteriaNotes, 1),
              (QStringList{"Similar component", "ΔT × (rated load ÷ measured load)^1.5",
                           "The thresholds of a custom table must rise from class to class."}));
    EXPECT_TRUE(content.Summary().Criteria.Rows.empty());
    const InspectionSection section = content.Inspection(0);
    EXPECT_EQ(section.Severity.Rows[1][1].Text, QStringLiteral("---"));
    EXPECT_EQ(section.Severity.Rows[2][1].Text, QStringLiteral("---"));
}

// The second selection points at a file that does not exist. Its grade row, Rows[2], keeps only
// the number "2" with four empty cells, and its section is marked incomplete.
TEST_F(SurveyReportTest, ASnapshotThatCannotBeReadLeavesItsGradeEmptyInTheSummary)
{
    ReportProject project = MakeProject(2, Snapshot());
    project.Selections[1].SnapshotPath = PathOf(QStringLiteral("gone.ksn"));
    project.Extras.Criteria.Use = SeverityCriteria::Table::Similar;
    ReportContent content(project, 0, OwnTexts());
    EXPECT_EQ(Texts(content.Summary().Grades.Rows[2]), (QStringList{"2", "", "", "", ""}));
    EXPECT_FALSE(content.Inspection(1).Complete);
}

// Unit 1 prints 18 °C as 64.4 °F, and the ISO calibration date comes out in the long ordinal form.
// Make and model share one Instrument row, and fields not given (wind, for one) get no row.
TEST_F(SurveyReportTest, SurveyDetailsListWhatIsGivenInTheReportsForms)
{
    ReportProject project = MakeProject(1, Snapshot());
    ProjectExtras& extras = project.Extras;
    extras.Instrument.Make = QStringLiteral("Tolvane");
    extras.Instrument.Model = QStringLiteral("TI-160");
    extras.Instrument.Calibrated = QStringLiteral("2025-01-15");
    extras.Thermographer.Number = QStringLiteral("TH-2-3318");
    extras.Conditions.Ambient = 18.0;
    extras.Conditions.Weather = QStringLiteral("overcast, dry");
    ReportContent content(project, 1, OwnTexts());
    const ReportTable& survey = content.Title().Survey;
    EXPECT_EQ(survey.Caption, QStringLiteral("Survey Details"));
    EXPECT_EQ(Column(survey, 0),
              (QStringList{"Instrument", "Last calibration", "Certificate number", "Ambient temperature", "Weather"}));
    EXPECT_EQ(Column(survey, 1),
              (QStringList{"Tolvane TI-160", "15th January 2025", "TH-2-3318", "64.4 °F", "overcast, dry"}));

    // A date typed in another form is printed as typed.
    extras = {};
    extras.Instrument.Calibrated = QStringLiteral("spring 2025");
    ReportContent typed(project, 0, OwnTexts());
    EXPECT_EQ(Texts(typed.Title().Survey.Rows.at(0)), (QStringList{"Last calibration", "spring 2025"}));
}

// The section's table has a header row plus one row per item, in the order given, and a missing
// location prints as an empty cell.
TEST_F(SurveyReportTest, EquipmentNotInspectedIsASectionAfterTheSummaryInTheContents)
{
    ReportProject project = MakeProject(2, Snapshot());
    NotInspectedItem ups;
    ups.Name = QStringLiteral("UPS-1 battery cabinet");
    ups.Location = QStringLiteral("Server room");
    ups.Reason = QStringLiteral("No access");
    NotInspectedItem chiller;
    chiller.Name = QStringLiteral("Chiller CH-2 starter");
    chiller.Reason = QStringLiteral("Out of service");
    project.Extras.NotInspected = {ups, chiller};
    ReportContent content(project, 0, OwnTexts());

    const NotInspectedSection& section = content.NotInspected();
    EXPECT_EQ(section.Title, QStringLiteral("Equipment not inspected"));
    ASSERT_EQ(section.Table.Rows.size(), 3u);
    EXPECT_EQ(Texts(section.Table.Rows[0]), (QStringList{"Equipment", "Location", "Reason"}));
    EXPECT_EQ(Texts(section.Table.Rows[2]), (QStringList{"Chiller CH-2 starter", "", "Out of service"}));
    // Title 1, contents 2, inspections 3 and 4, summary 5, then the section.
    ASSERT_EQ(content.Contents().Rows.size(), 4u);
    EXPECT_EQ(content.Contents().Rows[2].Page, 5);
    EXPECT_EQ(content.Contents().Rows[3].Text, QStringLiteral("Equipment not inspected"));
    EXPECT_EQ(content.Contents().Rows[3].Page, 6);
    EXPECT_EQ(section.Page, 6);
    // Two short items fit on one page, so the section adds exactly one page to the total.
    EXPECT_EQ(content.Pages().NotInspected, 1);
    EXPECT_EQ(content.Pages().Total, 6);
}
