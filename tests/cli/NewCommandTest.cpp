// krptool new: a project from a snapshot folder and a photo folder, paired in list order or by
// capture time; the pairing rule itself on a table of times.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "snapshot/SurveyPairing.h"
#include "core/ExifPhotos.h"
#include "core/KsnWriter.h"
#include "core/PhotoFiles.h"
#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

// PairByTime gives, for each snapshot, the index of its photo or -1. A gap is photo time minus
// snapshot time. In the first case 1880 - 2000 = -120 is inside, like +120, while 121 is outside.
// In the "more photos" case the gaps are 200, 1 and -1; the tie between 101 and 99 goes to the
// earlier photo, index 2.
TEST(SurveyPairingTest, PairsSmallestGapFirstWithItsTieRules)
{
    using Times = std::vector<std::optional<std::int64_t>>;
    struct Case {
        const char* What;
        std::vector<std::int64_t> Snapshots;
        Times Photos;
        std::int64_t MaxGap;
        std::vector<int> Expected;
    };
    // In the "one after another" case both smallest gaps are 1 (snapshot 0 with photo 1, snapshot
    // 1 with photo 0). Both pairs are made, since neither reuses a taken file.
    const Case cases[] = {
        {"a gap of the limit is inside, one beyond is outside, either sign",
         {0, 1000, 2000}, {120, 1121, 1880}, 120, {0, -1, 2}},
        {"equal gaps before and after: the photo taken earlier wins", {100}, {105, 95}, 120, {1}},
        {"equal gaps and equal photo times: the photo earlier in the list", {190}, {200, 200}, 120, {0}},
        {"equal gaps to two snapshots: the snapshot earlier in the list", {100, 100}, {110}, 120, {0, -1}},
        {"a smaller gap beats list order", {0, 10}, {9}, 120, {-1, 0}},
        {"pairs are made one after another, each used once", {0, 10}, {9, 1}, 120, {1, 0}},
        {"a photo without a capture time never pairs", {100}, {std::nullopt, 400}, 120, {-1}},
        {"more photos than snapshots: the rest are left out", {100}, {300, 101, 99}, 500, {2}},
        {"no limit reached: nothing pairs", {0, 500}, {250}, 100, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PairByTime(c.Snapshots, c.Photos, c.MaxGap), c.Expected) << c.What;

    // PairInOrder(snapshots, photos) pairs index with index. Extra snapshots get -1; extra photos
    // are dropped.
    EXPECT_EQ(PairInOrder(3, 2), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(PairInOrder(2, 5), (std::vector<int>{0, 1}));
}

TEST(SurveyPairingTest, ReadsClockTimesAsTheyAre)
{
    const std::int64_t may1 = NaiveSeconds(2009, 5, 1, 0, 0, 0);
    EXPECT_EQ(NaiveSeconds(2009, 4, 31, 0, 0, 0), may1); // 31 April reads as 1 May, as the date text does
    // Out-of-range fields carry over: hour 25 on 30 April is 01:00 on 1 May.
    EXPECT_EQ(NaiveSeconds(2009, 4, 30, 25, 0, 0), may1 + 3600);
    // The count crosses the year end without a gap: 23:59:58 to midnight is 2 seconds.
    EXPECT_EQ(NaiveSeconds(2025, 1, 1, 0, 0, 0) - NaiveSeconds(2024, 12, 31, 23, 59, 58), 2);
    EXPECT_EQ(ParseExifDateTime("2009:05:01 00:00:05"), may1 + 5);
    // The same text followed by a NUL, 20 bytes in all, still reads.
    EXPECT_EQ(ParseExifDateTime(std::string("2009:05:01 00:00:05\0", 20)), may1 + 5);
    // Blank, all-zero, dash-separated and date-only texts give no time.
    for (const char* unknown : {"    :  :     :  :  ", "0000:00:00 00:00:00", "2009-05-01 00:00:05", "2009:05:01"})
        EXPECT_FALSE(ParseExifDateTime(unknown)) << unknown;
}

class NewCommandTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Points XDG_CONFIG_HOME at the test folder while the fixture lives, so the settings
        // written in the title-page test stay inside it.
        ConfigHome = std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf("config")));
        QDir().mkpath(PathOf("snaps"));
        QDir().mkpath(PathOf("photos"));
        // Snapshots at 10:00:00, 10:05:00 and 10:10:00. Against p1 (10:05:30) and p2 (09:59:55),
        // the gaps are a with p2 at -5 s and b with p1 at +30 s.
        Snapshot("a.ksn", 10, 0, 0);
        Snapshot("b.ksn", 10, 5, 0);
        Snapshot("c.ksn", 10, 10, 0);
        WriteFile("snaps/broken.ksn", "KSN but nothing more"); // the page does not list it
        const QByteArray jpeg = test::EncodePicture(test::HalvesPicture(64, 48), "JPEG");
        WriteFile("photos/p1.jpg", test::WithExifDateTimeOriginal(jpeg, "2025:06:01 10:05:30"));
        WriteFile("photos/p2.jpg", test::WithExifDateTimeOriginal(jpeg, "2025:06:01 09:59:55"));
        // No capture time, so time pairing never gives p3 a snapshot.
        WriteFile("photos/p3.jpg", jpeg);
        // Named to sort first, listed last: JPEG files come before BMP files.
        WriteFile("photos/a0.bmp", test::EncodePicture(test::HalvesPicture(64, 48), "BMP"));
    }

    void Snapshot(const char* name, int hour, int minute, int second)
    {
        test::KsnWriter ksn;
        ksn.Year = 2025;
        ksn.Month = 6;
        ksn.Day = 1;
        ksn.Hour = std::uint8_t(hour);
        ksn.Minute = std::uint8_t(minute);
        ksn.Second = std::uint8_t(second);
        ASSERT_TRUE(ksn.WriteFile(Std(PathOf(QStringLiteral("snaps/") + name))));
    }

    ReportProject ReadProject(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const KrpReadResult read = ReadKrpProject(file.readAll());
        // Failures here are non-fatal; the caller gets whatever Project the read produced.
        EXPECT_TRUE(read.Ok());
        return read.Project;
    }

    std::unique_ptr<test::ScopedEnv> ConfigHome;
};

TEST_F(NewCommandTest, PairsByCaptureTime)
{
    const QString krp = PathOf("survey.krp");
    const test::ToolRun r = RunTool({"new", "--snapshots", Std(PathOf("snaps")), "--photos", Std(PathOf("photos")),
                                     "--pair", "time", Std(krp)});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    // Fields per line are snapshot, photo and gap in seconds, with "-" for none. c gets nothing
    // because p1 and p2 are taken and the rest carry no time.
    EXPECT_EQ(r.Out, "a.ksn\tp2.jpg\t-5\nb.ksn\tp1.jpg\t30\nc.ksn\t-\t-\n");

    const ReportProject project = ReadProject(krp);
    ASSERT_EQ(project.Selections.size(), 3u);
    EXPECT_EQ(project.Selections[0].SnapshotPath, PathOf("snaps/a.ksn"));
    EXPECT_EQ(project.Selections[0].PhotoPath, PathOf("photos/p2.jpg"));
    EXPECT_EQ(project.Selections[2].PhotoPath, QString());
    // A new project has one default record per selection.
    EXPECT_EQ(project.Records, std::vector<InspectionRecord>(3));

    // A limit below the smallest gap pairs nothing; one of exactly 30 s keeps the 30 s pair.
    const test::ToolRun tight = RunTool({"new", "--snapshots", Std(PathOf("snaps")), "--photos", Std(PathOf("photos")),
                                         "--pair", "time", "--max-gap", "4", "--force", Std(krp)});
    // 4 is below the smallest gap of 5, so no pair forms; --force lets the same project be
    // replaced.
    EXPECT_EQ(tight.Out, "a.ksn\t-\t-\nb.ksn\t-\t-\nc.ksn\t-\t-\n");
    const test::ToolRun exact = RunTool({"new", "--snapshots", Std(PathOf("snaps")), "--photos",
                                         Std(PathOf("photos")), "--pair", "time", "--max-gap", "30", "--force", Std(krp)});
    EXPECT_EQ(exact.Out, "a.ksn\tp2.jpg\t-5\nb.ksn\tp1.jpg\t30\nc.ksn\t-\t-\n");
}

TEST_F(NewCommandTest, PairsInListOrderUnderANewTitlePage)
{
    SettingsStore settings(SettingsStore::DefaultFilePath());
    ASSERT_EQ(settings.WriteString(QString(), QStringLiteral("Company"), QStringLiteral("Acme Survey")),
              SettingsWriteResult::Ok);
    const QString krp = PathOf("order.krp");
    // Relative folders are stored as full paths.
    const QString previous = QDir::currentPath();
    // The tool runs with the test folder as working directory. It is restored before any ASSERT,
    // which could return early and leave it changed.
    QDir::setCurrent(Dir.path());
    const test::ToolRun r = RunTool({"new", "--snapshots", "snaps", "--photos", "photos", Std(krp)});
    const test::ToolRun bare = RunTool({"new", "--snapshots", "snaps", Std(PathOf("bare.krp"))});
    QDir::setCurrent(previous);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    // List order gives p1, p2, p3 and no gap; a0.bmp comes fourth and is left out.
    EXPECT_EQ(r.Out, "a.ksn\tp1.jpg\t-\nb.ksn\tp2.jpg\t-\nc.ksn\tp3.jpg\t-\n");

    const ReportProject project = ReadProject(krp);
    ASSERT_EQ(project.Selections.size(), 3u);
    EXPECT_EQ(project.Selections[2].PhotoPath, QDir(Dir.path()).absoluteFilePath("photos/p3.jpg"));
    EXPECT_EQ(project.Title.Company, QStringLiteral("Acme Survey"));
    EXPECT_TRUE(project.Title.HasDate);
    // The new title page is dated today.
    EXPECT_EQ(project.Title.ReportDate.Date(), QDate::currentDate());
    EXPECT_TRUE(project.Title.GeneralComments.isEmpty());

    // Without photographs every inspection has none.
    EXPECT_EQ(bare.Out, "a.ksn\t-\t-\nb.ksn\t-\t-\nc.ksn\t-\t-\n");
}

TEST_F(NewCommandTest, AnExistingProjectIsReplacedOnlyWithForceAndOnlyWhole)
{
    const QString krp = WriteFile("kept.krp", "the user's project");
    const Args args{"new", "--snapshots", Std(PathOf("snaps")), Std(krp)};
    const auto contents = [&krp] {
        QFile file(krp);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    test::ToolRun r = RunTool(args);
    // Without --force an existing file is refused and left as it was.
    EXPECT_EQ(r.Code, ExitBadInput);
    EXPECT_NE(r.Err.find("--force"), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
    EXPECT_EQ(contents(), QByteArray("the user's project"));

    Args forced = args;
    // --force goes right after the command name.
    forced.insert(forced.begin() + 1, "--force");
    // A disk-full failure injected at the commit stage must leave the old file whole. The fault is
    // cleared at once so the next run is unaffected.
    SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Commit, ENOSPC, 0});
    r = RunTool(forced);
    SetAtomicWriteFault(std::nullopt);
    EXPECT_EQ(r.Code, ExitBadInput);
    EXPECT_NE(r.Err.find("cannot write"), std::string::npos) << r.Err;
    EXPECT_EQ(contents(), QByteArray("the user's project"));

    r = RunTool(forced);
    EXPECT_EQ(r.Code, ExitOk) << r.Err;
    // The plain retry succeeds; broken.ksn is not counted, so three selections.
    EXPECT_EQ(ReadProject(krp).Selections.size(), 3u);
}

TEST_F(NewCommandTest, NamesThatWouldBreakTheLinesAreEscaped)
{
    QDir().mkpath(PathOf("odd"));
    for (const char* name : {"tab\there.ksn", "line\nbreak.ksn", "back\\slash.ksn", "cr\rhere.ksn"})
        ASSERT_TRUE(test::KsnWriter().WriteFile(Std(PathOf(QStringLiteral("odd/") + QString::fromUtf8(name)))));
    const test::ToolRun r = RunTool({"new", "--snapshots", Std(PathOf("odd")), Std(PathOf("odd.krp"))});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    // One line of three fields per snapshot, in the folder's order.
    QStringList lines = QString::fromStdString(r.Out).split(QLatin1Char('\n'));
    // Output ends with a newline, so the split's last element is empty.
    EXPECT_EQ(lines.takeLast(), QString());
    QStringList names;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        names << fields[0];
    }
    // Sorted so the comparison does not depend on the folder's listing order.
    names.sort();
    // Backslash, CR, LF and tab are printed as \\, \r, \n and \t.
    EXPECT_EQ(names, (QStringList{"back\\\\slash.ksn", "cr\\rhere.ksn", "line\\nbreak.ksn", "tab\\there.ksn"}));
    // The project keeps the names as they are.
    QStringList stored;
    for (const SelectionRecord& s : ReadProject(PathOf("odd.krp")).Selections)
        stored << QFileInfo(s.SnapshotPath).fileName();
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"back\\slash.ksn", "cr\rhere.ksn", "line\nbreak.ksn", "tab\there.ksn"}));
}

TEST_F(NewCommandTest, FoldersWithoutFilesAndWrongUsage)
{
    QDir().mkpath(PathOf("empty"));
    const std::string out = Std(PathOf("x.krp"));
    const test::ToolRun noSnapshots = RunTool({"new", "--snapshots", Std(PathOf("empty")), out});
    EXPECT_EQ(noSnapshots.Code, ExitBadInput);
    EXPECT_NE(noSnapshots.Err.find("KSN snapshot files not found in this folder."), std::string::npos);
    const test::ToolRun noPhotos =
        RunTool({"new", "--snapshots", Std(PathOf("snaps")), "--photos", Std(PathOf("empty")), out});
    EXPECT_EQ(noPhotos.Code, ExitBadInput);
    EXPECT_NE(noPhotos.Err.find("Image files not found in this folder."), std::string::npos);
    // Neither failure leaves a project file behind.
    EXPECT_FALSE(QFileInfo::exists(PathOf("x.krp")));

    const std::string snaps = Std(PathOf("snaps"));
    const std::vector<Args> usage = {
        {"new", out},
        {"new", "--snapshots", snaps},
        {"new", "--snapshots", snaps, out, out},
        {"new", "--snapshots", snaps, "--pair", "sideways", out},
        {"new", "--snapshots", snaps, "--pair", "time", "--max-gap", "-5", out},
        {"new", "--snapshots", snaps, "--max-gap", "60", out}, // a limit only goes with --pair time
        {"new", "--snapshots", snaps, "--verbose", out},
    };
    for (const Args& args : usage) {
        const test::ToolRun r = RunTool(args);
        // args.size() labels which usage case failed.
        EXPECT_EQ(r.Code, ExitUsage) << args.size();
        EXPECT_NE(r.Err.find("usage: krptool new"), std::string::npos);
    }
}
