// The report's changes since the previous survey: counts per status, the changed inspections with
// their pages (repaired but still hot first, in red), and a previous survey that cannot be read
// said in the report with its reason.
#include "ReportTestSupport.h"
#include "TempDirTest.h"

#include "TextIds.h"
#include "document/KrpCodec.h"
#include "report/ChangesSection.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"
#include "report/PreviousSurvey.h"
#include "report/ReportContent.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// One inspection of a built project; Location and Equipment become the record's fields and
// Difference sets the hot region of its snapshot.
struct Item {
    const char* Location;
    const char* Equipment;
    double Difference; // first cursor minus second, kelvin; < 0: the snapshot is missing
    bool Repaired = false;
};

} // namespace

class ChangesSectionTest : public TempDirTest {
protected:
    // Samples are in hundredths over a base of 2500, and only columns below 80 are raised: a
    // difference of 8.5 gives 2500 + 850 = 3350. Equal differences share one file name, so the
    // file is rewritten with the same contents.
    QString Snapshot(double difference)
    {
        const QString path = PathOf(QStringLiteral("d%1.ksn").arg(difference));
        test::SnapshotShape shape;
        const auto hot = std::int16_t(2500 + difference * 100);
        shape.Samples = [hot](int x, int) { return std::int16_t(x < 80 ? hot : 2500); };
        EXPECT_TRUE(test::WriteSnapshot(path, shape));
        return path;
    }

    // Every record uses cursors 1 and 2, so its reading is their difference; all carry a repaired
    // date, but only Repaired sets RepairedHasDate. A negative difference points the selection at
    // a file never written.
    ReportProject Project(const std::vector<Item>& items)
    {
        ReportProject project;
        for (const Item& item : items) {
            InspectionRecord r;
            r.Location = QString::fromUtf8(item.Location);
            r.Equipment = QString::fromUtf8(item.Equipment);
            r.Name = r.Equipment;
            r.FirstCursor = 1;
            r.SecondCursor = 2;
            r.RepairedHasDate = item.Repaired;
            r.RepairedDate = OleDateTime::FromDateTime(QDate(2024, 7, 1));
            project.Selections.push_back(
                {item.Difference >= 0 ? Snapshot(item.Difference) : PathOf(QStringLiteral("missing.ksn")), QString(), {}});
            project.Records.push_back(r);
        }
        return project;
    }

    // Last year's survey written beside this year's, linked by its file name.
    PreviousSurvey Linked(const ReportProject& older, ReportProject& newer)
    {
        WriteFile(QStringLiteral("2024.KRP"), WriteKrpProject(older));
        newer.Extras.PreviousSurvey = QStringLiteral("2024.KRP");
        return PreviousSurvey::Load(newer.Extras.PreviousSurvey, PathOf(QStringLiteral("2025.KRP")), test::OwnTexts());
    }
};

TEST_F(ChangesSectionTest, CountsEveryStatusAndListsTheChangedWithTheStillHotFirst)
{
    // Roof is only in the newer survey and Store only in the older; Bay 1 rises 5 to 10 (worse),
    // Bay 2 falls 10 to 5 (better), Bay 3 moves 5 to 6 yet counts as the same, Bay 4 was repaired
    // at 10 and still reads 8.5, and Bay 5 has no snapshot now.
    const ReportProject older = Project({{"Bay 1", "Motor", 5},
                                         {"Bay 2", "Fan", 10},
                                         {"Store", "Heater", 5},
                                         {"Bay 3", "Lug", 5},
                                         {"Bay 4", "Breaker", 10, true},
                                         {"Bay 5", "Tray", 5}});
    ReportProject newer = Project({{"Roof", "Extract fan", 3},
                                   {"Bay 1", "Motor", 10},
                                   {"Bay 2", "Fan", 5},
                                   {"Bay 3", "Lug", 6},
                                   {"Bay 4", "Breaker", 8.5},
                                   {"Bay 5", "Tray", -1}});
    const PreviousSurvey previous = Linked(older, newer);
    ASSERT_EQ(previous.Status(), PreviousSurvey::State::Read) << previous.Problem().toStdString();

    const ReportContent content(newer, 0, test::OwnTexts(), &previous);
    const ChangesSection* changes = content.Changes();
    ASSERT_NE(changes, nullptr);
    EXPECT_EQ(changes->Title, QStringLiteral("Changes since the previous survey"));
    EXPECT_EQ(changes->Source, QStringLiteral("Previous survey: 2024.KRP"));

    struct CountRow {
        const char* Status;
        const char* Count;
        bool Red;
    };
    // A header row, then one row per status in this order, with only the repaired-but-still-hot
    // row coloured.
    const CountRow counts[] = {{"Status", "Inspections", false}, {"Repaired, still hot", "1", true},
                               {"Worse", "1", false},             {"New", "1", false},
                               {"No reading", "1", false},        {"Better", "1", false},
                               {"Same", "1", false},              {"Gone", "1", false}};
    ASSERT_EQ(changes->Counts.Rows.size(), std::size(counts));
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        const ReportRow& row = changes->Counts.Rows[i];
        EXPECT_EQ(row[0].Text, QString::fromUtf8(counts[i].Status)) << i;
        EXPECT_EQ(row[1].Text, QString::fromUtf8(counts[i].Count)) << i;
        EXPECT_EQ(row[0].Colour.has_value(), counts[i].Red) << i;
    }

    // Inspection pages: title, one contents page, then one page each from page 3.
    struct ChangedRow {
        const char* Number;
        const char* Location;
        const char* Status;
        const char* Change;
        const char* Page;
    };
    // Numbers are positions in the newer survey and "!" marks the still-hot one; Bay 3 (number 4)
    // is unchanged and not listed, and Gone has neither number nor page. The title page is 1 and
    // contents 2, so inspection n sits on page n + 2: Bay 4, number 5, is on page 7.
    const ChangedRow changed[] = {
        {"! 5", "Bay 4", "Repaired, still hot", "10.00 \u2192 8.50 \u00B0C", "7"},
        {"1", "Roof", "New", "\u2014 \u2192 3.00 \u00B0C", "3"},
        {"2", "Bay 1", "Worse", "5.00 \u2192 10.00 \u00B0C", "4"},
        {"3", "Bay 2", "Better", "10.00 \u2192 5.00 \u00B0C", "5"},
        {"6", "Bay 5", "No reading", "5.00 \u2192 \u2014 \u00B0C", "8"},
        {"", "Store", "Gone", "5.00 \u2192 \u2014 \u00B0C", ""},
    };
    // One more row than expected, for the header.
    ASSERT_EQ(changes->Changed.Rows.size(), std::size(changed) + 1);
    for (std::size_t i = 0; i < std::size(changed); ++i) {
        const ReportRow& row = changes->Changed.Rows[i + 1];
        EXPECT_EQ(row[0].Text, QString::fromUtf8(changed[i].Number)) << i;
        EXPECT_EQ(row[1].Text, QString::fromUtf8(changed[i].Location)) << i;
        EXPECT_EQ(row[3].Text, QString::fromUtf8(changed[i].Status)) << i;
        EXPECT_EQ(row[4].Text, QString::fromUtf8(changed[i].Change)) << i;
        EXPECT_EQ(row[5].Text, QString::fromUtf8(changed[i].Page)) << i;
        EXPECT_EQ(row[0].Colour == kStillHotColour, i == 0) << i;
    }
    // The index is zero-based: index 4 is inspection number 5, on page 7.
    EXPECT_EQ(content.InspectionPage(4), 7);

    // The section follows the summary and the contents list it.
    const ReportPageCounts& pages = content.Pages();
    EXPECT_EQ(pages.Changes, 1);
    // Title, contents, six inspection pages, the summary and then the changes page make 10, and
    // the contents' last entry points to that last page.
    EXPECT_EQ(pages.Total, 1 + 1 + 6 + 1 + 1);
    ASSERT_FALSE(content.Contents().Rows.empty());
    EXPECT_EQ(content.Contents().Rows.back().Text, changes->Title);
    EXPECT_EQ(content.Contents().Rows.back().Page, pages.Total);
}

TEST_F(ChangesSectionTest, AReportWithoutALinkIsUnchanged)
{
    const ReportProject project = Project({{"Bay 1", "Motor", 5}});
    // With no previous survey there is no section, and the page count matches the plain count for
    // one inspection.
    const ReportContent content(project, 0, test::OwnTexts(), nullptr);
    EXPECT_EQ(content.Changes(), nullptr);
    EXPECT_EQ(content.Pages().Total, CountReportPages(1).Total);
    EXPECT_EQ(content.Contents().Rows.size(), 2u);
}

TEST_F(ChangesSectionTest, APreviousSurveyThatCannotBeReadIsSaidWithItsReason)
{
    ReportProject newer = Project({{"Bay 1", "Motor", 5}});
    struct Case {
        const char* Name;
        QByteArray Bytes; // empty: no such file
        const char* Reason;
    };
    // An empty Bytes leaves the file unwritten; the reason comes from the system for the missing
    // file and from the project reader for the damaged one.
    const Case cases[] = {
        {"missing", {}, "No such file or directory"},
        {"damaged", QByteArray("not a project"), "Error reading KRP file"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.Name) + QStringLiteral(".KRP");
        if (!c.Bytes.isEmpty())
            WriteFile(name, c.Bytes);
        newer.Extras.PreviousSurvey = name;
        const PreviousSurvey previous =
            PreviousSurvey::Load(newer.Extras.PreviousSurvey, PathOf(QStringLiteral("2025.KRP")), test::OwnTexts());
        EXPECT_EQ(previous.Status(), PreviousSurvey::State::Unreadable) << c.Name;
        // The link stays as written, while Source below shows it resolved beside the project.
        EXPECT_EQ(previous.Link(), name) << "the link stays";
        EXPECT_TRUE(previous.Problem().contains(QString::fromLatin1(c.Reason))) << previous.Problem().toStdString();

        const ReportContent content(newer, 0, test::OwnTexts(), &previous);
        ASSERT_NE(content.Changes(), nullptr) << c.Name;
        EXPECT_FALSE(content.Changes()->Readable);
        EXPECT_EQ(content.Changes()->Source,
                  QStringLiteral("The previous survey %1 could not be read: %2").arg(PathOf(name), previous.Problem()));
    }

    // The PDF says so on the section's page, after the summary.
    const PreviousSurvey previous =
        PreviousSurvey::Load(QStringLiteral("missing.KRP"), PathOf(QStringLiteral("2025.KRP")), test::OwnTexts());
    const QString pdf = PathOf(QStringLiteral("report.pdf"));
    // The changes section is the last page, so only that page's text is searched.
    ASSERT_EQ(WriteReportPdf(pdf, newer, 0, test::OwnTexts(), {}, nullptr, 0, {}, &previous), PdfReportResult::Written);
    const int pages = test::PdfPageCount(pdf);
    const QString last = test::PdfText(pdf, pages).simplified();
    EXPECT_TRUE(last.contains(QStringLiteral("Changes since the previous survey"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("could not be read: No such file or directory"))) << last.toStdString();
}

TEST_F(ChangesSectionTest, AProjectIsNeverItsOwnPreviousSurvey)
{
    const ReportProject project = Project({{"Bay 1", "Motor", 5}});
    const QString path = WriteFile(QStringLiteral("2025.KRP"), WriteKrpProject(project));
    // The bare name, a path with dot segments that lead back to the same file, and the absolute
    // path all name this project.
    for (const QString& link : {QStringLiteral("2025.KRP"), QStringLiteral("./sub/../2025.KRP"), path}) {
        const PreviousSurvey previous = PreviousSurvey::Load(link, path, test::OwnTexts());
        EXPECT_EQ(previous.Status(), PreviousSurvey::State::Unreadable) << link.toStdString();
        EXPECT_EQ(previous.Problem(), QStringLiteral("it is this project itself")) << link.toStdString();
    }
}

TEST(ChangesPages, TheFirstPageHoldsTheCountsAndFewerRows)
{
    struct Case {
        int Changed;
        int Pages;
    };
    // The first page holds the counts and up to 18 changed rows, each later page 25 more: 19 needs
    // 2 pages, 43 = 18 + 25 still 2, and 44 needs 3; with no changed rows the counts still take
    // one page.
    const Case cases[] = {{0, 1}, {18, 1}, {19, 2}, {43, 2}, {44, 3}};
    for (const Case& c : cases) {
        ChangesSection section;
        section.Title = QStringLiteral("Changes");
        // One extra row for the header.
        section.Changed.Rows.resize(std::size_t(c.Changed) + 1);
        EXPECT_EQ(ChangesPageCount(section), c.Pages) << c.Changed;
    }
    // A section without a title counts as none and takes no pages.
    EXPECT_EQ(ChangesPageCount(ChangesSection()), 0) << "no link, no section";
}
