// The sample project a new user opens first: no text the pages would colour as not fitting the
// report, and dates that read like one survey.
#include "TempDirTest.h"
#include "analysis/CompletenessCheck.h"
#include "analysis/MeasurementTable.h"
#include "analysis/Severity.h"
#include "document/KrpCodec.h"
#include "report/PreviousSurvey.h"
#include "report/SurveyComparison.h"
#include "report/TextFit.h"
#include "platform/FsPath.h"
#include "platform/ResourceModule.h"
#include "snapshot/Readouts.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <cmath>
#include <map>

using namespace orvalen;

// Each test builds its own sample project in its own temporary folder, so no test depends on what
// another one did to the project.
class SampleProjectTest : public TempDirTest {
protected:
    // Runs make-samples from the test binary folder with Dir as its only argument, then reads the
    // Sample.KRP it wrote there and returns the decoded project. The checks use EXPECT rather than
    // ASSERT because a gtest ASSERT can only return from a void function. A failed run or read
    // still returns the project the read produced, and the calling test's own checks then fail on
    // it.
    ReportProject MakeSampleProject()
    {
        QProcess process;
        process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/make-samples"), {Dir.path()});
        // Waits at most 120000 ms, two minutes, for the generator to finish.
        EXPECT_TRUE(process.waitForFinished(120000));
        // The generator's error output is attached to the exit-code failure, so a broken generator
        // explains itself in the test log.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QByteArray bytes;
        // The file name is the one the generator is expected to write into Dir; ReadKrpProject
        // then decides through Ok() whether the bytes form a project.
        ReadKrpFileBytes(PathOf(QStringLiteral("Sample.KRP")), bytes);
        const KrpReadResult read = ReadKrpProject(bytes);
        EXPECT_TRUE(read.Ok());
        return read.Project;
    }
};

TEST_F(SampleProjectTest, TextsFitTheirReportCellsAndDatesReadLikeOneSurvey)
{
    const ReportProject project = MakeSampleProject();
    // Ten records or more, so the loops below check a real survey and not an empty or near-empty
    // one.
    ASSERT_GE(project.Records.size(), 10u);

    // The edits show line feeds where the records keep CR LF; the limits are the pages' own.
    auto shown = [](const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    // General comments go through shown, as the comment and fault action do below, because they
    // are the fields that keep CR LF. The single-line fields are measured as stored.
    EXPECT_TRUE(TextFitsReport(shown(project.Title.GeneralComments), fit::GeneralComments));
    // Every inspection, repair and reinspection date is compared with the report date's year, so a
    // survey that crosses a new year fails here.
    const int year = project.Title.ReportDate.Date().year();
    for (const InspectionRecord& r : project.Records) {
        const std::string name = r.Name.toStdString();
        EXPECT_TRUE(TextFitsReport(r.Name, fit::Name)) << name;
        EXPECT_TRUE(TextFitsReport(r.Operator, fit::Operator)) << name;
        EXPECT_TRUE(TextFitsReport(r.Location, fit::Location)) << name;
        EXPECT_TRUE(TextFitsReport(r.Equipment, fit::Equipment)) << name;
        EXPECT_TRUE(TextFitsReport(shown(r.Comment), fit::Comment)) << name;
        EXPECT_TRUE(TextFitsReport(shown(r.FaultAction), fit::FaultActionComfortable)) << name; // neither red nor orange

        // Inspected, then repaired, then inspected again, all before the report is written, in one year.
        ASSERT_TRUE(r.InspectedHasDate) << name;
        const QDate inspected = r.InspectedDate.Date();
        EXPECT_EQ(inspected.year(), year) << name;
        EXPECT_LE(inspected, project.Title.ReportDate.Date()) << name;
        // previous starts at the inspection date. A repair may not come before the inspection, and
        // a reinspection may not come before whichever of the two came last. Example: inspected 3
        // May, no repair date, reinspected 10 May; the missing step is skipped without moving
        // previous, so 10 May is compared with 3 May.
        QDate previous = inspected;
        // The initializer list fixes the order, repaired first and reinspected second; the chain
        // check above depends on that order.
        for (const auto& [has, date] : {std::pair{r.RepairedHasDate, r.RepairedDate}, {r.ReinspectedHasDate, r.ReinspectedDate}}) {
            if (!has)
                continue;
            EXPECT_EQ(date.Date().year(), year) << name;
            EXPECT_GE(date.Date(), previous) << name;
            EXPECT_LE(date.Date(), project.Title.ReportDate.Date()) << name;
            previous = date.Date();
        }
    }
    // The snapshots were taken on the days of the inspections that show them.
    for (size_t i = 0; i < project.Selections.size(); ++i) {
        cKSN snapshot(project.Selections[i].SnapshotPath.toStdString());
        ASSERT_TRUE(snapshot.IsValid());
        // The capture fields are built into a QDate so the comparison covers the whole day. An
        // impossible day, month and year combination gives an invalid QDate, which equals no
        // inspection date.
        EXPECT_EQ(QDate(snapshot.CaptureYear, snapshot.CaptureMonth, snapshot.CaptureDay),
                  project.Records[i].InspectedDate.Date());
    }
}

// Each of the four features has to appear at least once somewhere in the project, not all in one
// record. Records without measurement extras are skipped before their snapshot is opened.
TEST_F(SampleProjectTest, ShowsABoxAHotPointASimilarReferenceAndACorrectedEmissivity)
{
    const ReportProject project = MakeSampleProject();
    EXPECT_TRUE(project.Extras.ShowColourScale);
    bool box = false, hotPoint = false, similarReference = false, corrected = false;
    for (std::size_t i = 0; i < project.Records.size(); ++i) {
        const InspectionRecord& r = project.Records[i];
        if (!HasMeasurementExtras(r.Extras))
            continue;
        cKSN ksn(FsPath(project.Selections[i].SnapshotPath));
        // The image is decoded at the class's full width and height before BuildMeasurementTable
        // reads the tool values from it.
        ASSERT_TRUE(ksn.IsValid() && ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight));
        ApplyUnitRule(ksn, 0);
        const MeasurementTable table = BuildMeasurementTable(ksn, r);
        for (const MeasurementRow& row : table.Rows) {
            // Only rows with a tool carry a Kind and Stats; the other rows are skipped.
            if (!row.Tool)
                continue;
            EXPECT_TRUE(std::isfinite(row.Value)) << r.Name.toStdString();
            if (row.Tool->Tool.Kind == ToolKind::Box) {
                // Over something that is warmer in places: the box's numbers tell a story.
                EXPECT_GT(row.Tool->Stats.Max, row.Tool->Stats.Min + 2.0f) << r.Name.toStdString();
                // The box's maximum must lie more than 2.0 above its minimum before the box counts
                // as seen.
                box = true;
            }
            if (row.Tool->Tool.Kind == ToolKind::Hot) {
                hotPoint = true;
                // The comparison is with the table's first row, whatever that row's source is.
                EXPECT_GE(row.Value, table.Rows.front().Value) << "the hottest point is at least the first cursor";
            }
            // Graded against a similar component, never against the finding itself.
            if (row.IsReference) {
                EXPECT_EQ(row.Tool->Tool.Kind, ToolKind::Spot) << r.Name.toStdString();
                // The flag is assigned, not accumulated, so the last reference row met decides it.
                // It is true only when the table has a reference value and the first row exceeds
                // it by more than 10. Example: first row 58, reference 45, and 58 > 55 holds.
                similarReference = table.ReferenceValue && table.Rows.front().Value > *table.ReferenceValue + 10;
            }
        }
        if (r.Extras.Emissivity) {
            corrected = true;
            // The snapshot's emissivity is divided by 100.0 to compare it as a fraction. Example:
            // 95 in the snapshot gives 0.95, and the record's corrected value must differ from it.
            EXPECT_NE(*r.Extras.Emissivity, ksn.Emissivity / 100.0);
        }
    }
    EXPECT_TRUE(box);
    EXPECT_TRUE(hotPoint);
    EXPECT_TRUE(similarReference);
    EXPECT_TRUE(corrected);
}

// First the completeness check must find nothing missing under either profile. Then every record's
// finding is graded from its own measurement table.
TEST_F(SampleProjectTest, IsCompleteForAnAuditAndGradesItsFindings)
{
    const ReportProject project = MakeSampleProject();
    for (const CheckProfile profile : {CheckProfile::Basic, CheckProfile::Nfpa70b}) {
        // Each missing item is its own failure, naming the inspection and what is missing, so one
        // run lists every gap at once.
        for (const MissingItem& m : CheckCompleteness(project, profile))
            ADD_FAILURE() << "inspection " << m.Inspection << ": " << m.What;
    }
    // The sample lists exactly two items that were not inspected.
    EXPECT_EQ(project.Extras.NotInspected.size(), 2u);
    int graded = 0, lowLoad = 0;
    for (std::size_t i = 0; i < project.Records.size(); ++i) {
        cKSN ksn(FsPath(project.Selections[i].SnapshotPath));
        ASSERT_TRUE(ksn.IsValid() && ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight));
        ApplyUnitRule(ksn, 0);
        const MeasurementTable table = BuildMeasurementTable(ksn, project.Records[i]);
        const FindingSeverity s = AssessFinding(table, 0, project.Records[i], project.Extras);
        // Every finding with a reference or two cursors to compare is graded.
        int cursors = 0;
        for (const MeasurementRow& row : table.Rows)
            cursors += row.From == MeasurementReference::Source::Cursor;
        // A class must be present exactly when there is a reference value or at least two cursors.
        // Example: one cursor and no reference gives no class; two cursors give one.
        EXPECT_EQ(s.Class.has_value(), table.ReferenceValue.has_value() || cursors >= 2) << i;
        graded += s.Class.has_value();
        // LowLoad is a flag, so the sum counts the records assessed as surveyed at a low load.
        lowLoad += s.LowLoad;
    }
    // The line clamp was surveyed at a low load.
    EXPECT_GE(graded, 10);
    EXPECT_EQ(lowLoad, 1);
}

TEST_F(SampleProjectTest, IsComparedWithLastYearsSurveyShowingEveryKindOfChange)
{
    const ReportProject project = MakeSampleProject();
    // The previous survey's reference is taken from the project's extras and given the project
    // file's path. Its texts come through the resource string callback.
    const PreviousSurvey previous =
        PreviousSurvey::Load(project.Extras.PreviousSurvey, PathOf(QStringLiteral("Sample.KRP")),
                             [](int id) { return ResourceModule::Own().LoadString(id); });
    // When the load fails, the reason from Problem() is printed with the failure.
    ASSERT_EQ(previous.Status(), PreviousSurvey::State::Read) << previous.Problem().toStdString();
    // The previous report must come from exactly the year before this report.
    EXPECT_EQ(previous.Project().Title.ReportDate.Date().year(), project.Title.ReportDate.Date().year() - 1);
    std::map<SurveyChange, int> counts;
    // std::map's operator[] starts each new key at 0, so a kind never produced reads 0 in the
    // check below.
    for (const SurveyComparisonRow& row : previous.Compare(project, SurveyDifferences(project, 0)))
        ++counts[row.Change];
    // All seven kinds of change must each occur at least once when the two surveys are compared.
    for (const SurveyChange change : {SurveyChange::New, SurveyChange::Gone, SurveyChange::Worse, SurveyChange::Better,
                                      SurveyChange::Same, SurveyChange::RepairedStillHot, SurveyChange::NoReading})
        EXPECT_GE(counts[change], 1) << SurveyChangeWord(change);
}
