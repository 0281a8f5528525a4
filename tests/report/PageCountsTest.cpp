// Page counts and the cursor choices a report fills in.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/InspectionReport.h"

#include <gtest/gtest.h>

using namespace orvalen;
using namespace orvalen::test;

// The cases follow 40 contents rows and 14 summary rows per page, the Summary row taking one
// contents row. 39 inspections fill exactly 40 rows (one page) while 40 need 41 (two). 79 and 80
// both give 6 summary pages, since 6 × 14 = 84. With no inspections there is still one contents
// page, for the Summary row, but no summary page.
TEST(ComputePageCounts, ContentsAndSummaryPagesFollowTheRowsPerPage)
{
    struct Case {
        int N, Contents, Summary;
    };
    // 40 contents rows (n inspections and the "Summary" row), 14 summary rows.
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {14, 1, 1}, {15, 1, 2}, {39, 1, 3}, {40, 2, 3}, {41, 2, 3}, {79, 2, 6}, {80, 3, 6}};
    for (const Case& c : cases) {
        // The snapshot path does not exist: the counts are expected to come from the number of
        // inspections alone.
        const ReportProject project = MakeProject(c.N, QStringLiteral("/nonexistent.ksn"));
        InspectionReport report(project, 0, OwnTexts());
        report.ComputePageCounts();
        EXPECT_EQ(report.ContentsPageCount(), c.Contents) << c.N;
        EXPECT_EQ(report.SummaryPageCount(), c.Summary) << c.N;
        // One title page, the contents, one page per inspection, then the summary: 15 inspections
        // give 1 + 1 + 15 + 2 = 19.
        EXPECT_EQ(report.TotalPageCount(), 1 + c.Contents + c.N + c.Summary) << c.N;
        // Computing the counts is expected to leave the next page number at the first page.
        EXPECT_EQ(report.NextPageNumber(), 1);
    }
}

class DefaultCursorChoicesTest : public TempDirTest {};

TEST_F(DefaultCursorChoicesTest, FillsOnlyUnchosenCursorsOfSnapshotsThatOpen)
{
    const QString none = PathOf("none.ksn"), one = PathOf("one.ksn"), three = PathOf("three.ksn");
    SnapshotShape shape;
    shape.Cursors = {};
    ASSERT_TRUE(WriteSnapshot(none, shape));
    shape.Cursors = {{10, 10}};
    ASSERT_TRUE(WriteSnapshot(one, shape));
    shape.Cursors = {{10, 10}, {20, 20}, {30, 30}};
    ASSERT_TRUE(WriteSnapshot(three, shape));
    const QString broken = WriteFile(QStringLiteral("broken.ksn"), QByteArray("not a snapshot"));

    ReportProject project = MakeProject(9, three);
    project.Selections[0].SnapshotPath = none;
    project.Selections[1].SnapshotPath = one;
    // 2: three cursors, both unchosen.
    project.Records[3].FirstCursor = 3; // chosen already: kept; the second still unchosen
    project.Records[4].FirstCursor = 0; // "none" is a choice
    project.Records[4].SecondCursor = 0;
    project.Selections[5].SnapshotPath = broken;
    project.Selections[6].SnapshotPath = QString();
    // Cursors the snapshot lacks count as unchosen.
    project.Selections[7].SnapshotPath = one;
    project.Records[7].FirstCursor = 2;
    project.Records[7].SecondCursor = 2;
    project.Records[8].FirstCursor = 9;
    project.Records[8].SecondCursor = 3;

    DefaultCursorChoices(project);

    // Cursor numbers count from 1, with 0 as the choice "none" and -1 as unchosen. A snapshot
    // without cursors gets 0, 0, one with a single cursor gets 1, 0, and one with three gets 1, 2.
    // Selections whose snapshot fails to open or has no path keep -1. Numbers beyond the
    // snapshot's cursors are replaced: record 8 gets 1 for its 9 but keeps its valid 3.
    const std::pair<int, int> expected[] = {{0, 0}, {1, 0}, {1, 2}, {3, 2}, {0, 0}, {-1, -1}, {-1, -1}, {1, 0}, {1, 3}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(project.Records[i].FirstCursor, expected[i].first) << i;
        EXPECT_EQ(project.Records[i].SecondCursor, expected[i].second) << i;
    }
}

TEST_F(DefaultCursorChoicesTest, SkipsMissingRecords)
{
    const QString path = PathOf("a.ksn");
    ASSERT_TRUE(WriteSnapshot(path));
    ReportProject project = MakeProject(2, path);
    // Two selections remain but only one record, so the second selection has no record and must be
    // passed over while the first still gets its defaults.
    project.Records.pop_back();
    DefaultCursorChoices(project);
    EXPECT_EQ(project.Records[0].FirstCursor, 1);
    EXPECT_EQ(project.Records[0].SecondCursor, 2);
}
