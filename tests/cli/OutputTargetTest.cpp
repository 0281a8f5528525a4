// Where every krptool command writes: never over one of its inputs (named as it is, through a
// link or a hard link), into a device or FIFO as it is, never into a folder, and "-" is standard
// output for text. Nothing is written where a target is refused; the bytes say so.
#include "CliTestSupport.h"
#include "OddFiles.h"
#include "SmallTmpfs.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "core/PhotoFiles.h"
#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <functional>
#include <memory>
#include <thread>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

struct Command {
    const char* Name;
    QString Input;                                      // the input the output is aimed at
    std::function<cli::Args(const std::string& out)> Line; // the command line with that output
    bool Text;                                          // "-" is standard output
    QString Extension;                                  // of output names
};

class OutputTargetTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ConfigHome = std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf("config")));
        QDir().mkpath(PathOf("snaps"));
        QDir().mkpath(PathOf("photos"));
        // A snapshot named like a picture, so render's name rule lets it be aimed at.
        ASSERT_TRUE(test::KsnWriter().WriteFile(Std(PathOf("snaps/a.png"))));
        ASSERT_TRUE(test::KsnWriter().WriteFile(Std(PathOf("snaps/b.ksn"))));
        WriteFile("photos/p.jpg", test::EncodePicture(test::HalvesPicture(64, 48), "JPEG"));
        ReportProject project;
        project.Selections.push_back({PathOf("snaps/b.ksn"), PathOf("photos/p.jpg"), {}});
        project.Records.emplace_back();
        project.Records.back().Comment = "=1+1";
        WriteFile("plant.krp", WriteKrpProject(project));
        const test::ToolRun dump = RunTool({"dump", Std(PathOf("plant.krp"))});
        ASSERT_EQ(dump.Code, ExitOk) << dump.Err;
        WriteFile("plant.json", QByteArray::fromStdString(dump.Out));
    }

    std::vector<Command> Commands() const
    {
        const std::string krp = Std(PathOf("plant.krp"));
        const std::string png = Std(PathOf("snaps/a.png"));
        const std::string ksn = Std(PathOf("snaps/b.ksn"));
        const std::string json = Std(PathOf("plant.json"));
        const std::string snaps = Std(PathOf("snaps"));
        const std::string photos = Std(PathOf("photos"));
        return {
            {"grid", PathOf("snaps/b.ksn"), [=](const std::string& o) { return Args{"grid", ksn, o}; }, true, "csv"},
            {"findings", PathOf("plant.krp"), [=](const std::string& o) { return Args{"findings", krp, o}; }, true, "csv"},
            {"render", PathOf("snaps/a.png"), [=](const std::string& o) { return Args{"render", png, o}; }, false, "png"},
            {"report", PathOf("plant.krp"), [=](const std::string& o) { return Args{"report", krp, o}; }, false, "pdf"},
            {"report", PathOf("photos/p.jpg"), [=](const std::string& o) { return Args{"report", krp, o}; }, false, "pdf"},
            {"pack", PathOf("plant.json"), [=](const std::string& o) { return Args{"pack", "--force", json, o}; }, false, "krp"},
            {"new", PathOf("snaps/b.ksn"),
             [=](const std::string& o) { return Args{"new", "--snapshots", snaps, "--photos", photos, "--force", o}; },
             false, "krp"},
        };
    }

    std::unique_ptr<test::ScopedEnv> ConfigHome;
};

// The PDF's creation time and a new project's date change from run to run; everything else must
// come through.
void ExpectSameOutput(const Command& c, const QByteArray& got, const QByteArray& reference)
{
    if (QLatin1String(c.Name) == QLatin1String("new")) {
        const KrpReadResult a = ReadKrpProject(got), b = ReadKrpProject(reference);
        ASSERT_TRUE(a.Ok() && b.Ok());
        EXPECT_EQ(a.Project.Selections, b.Project.Selections);
        EXPECT_EQ(a.Project.Records, b.Project.Records);
        EXPECT_EQ(got.size(), reference.size());
    } else if (QLatin1String(c.Name) == QLatin1String("report")) {
        EXPECT_TRUE(got.startsWith("%PDF-") && got.trimmed().endsWith("%%EOF")) << got.size();
        EXPECT_NEAR(double(got.size()), double(reference.size()), 64.0);
    } else {
        EXPECT_EQ(got, reference);
    }
}

TEST_F(OutputTargetTest, EveryCommandOverItsInputsDevicesFifosFoldersAndStandardOutput)
{
    for (const Command& c : Commands()) {
        SCOPED_TRACE(std::string(c.Name) + " aimed at " + Std(c.Input));
        const QByteArray input = test::ContentsOf(c.Input);
        const QString reference = PathOf("reference." + c.Extension);
        const test::ToolRun made = RunTool(c.Line(Std(reference)));
        ASSERT_EQ(made.Code, ExitOk) << made.Err;
        const QByteArray expected = test::ContentsOf(reference);

        // The input itself, and a link to it named as an output would be.
        const QString link = PathOf("link." + c.Extension);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.Input, link));
        for (const QString& target : {c.Input, link}) {
            const test::ToolRun r = RunTool(c.Line(Std(target)));
            EXPECT_EQ(r.Code, ExitBadInput) << r.Err;
            EXPECT_NE(r.Err.find("cannot write " + Std(target) + ": is the same file as the input"), std::string::npos)
                << r.Err;
            EXPECT_EQ(test::ContentsOf(c.Input), input);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }

        // A device, through a link with the output's name: written into, still a device.
        const QString device = PathOf("device." + c.Extension);
        QFile::remove(device);
        ASSERT_TRUE(QFile::link("/dev/null", device));
        const test::ToolRun intoDevice = RunTool(c.Line(Std(device)));
        EXPECT_EQ(intoDevice.Code, ExitOk) << intoDevice.Err;
        EXPECT_TRUE(S_ISCHR(test::ModeOf("/dev/null")));

        // A FIFO: its reader gets the bytes the regular file got; it stays a FIFO.
        const QString fifo = PathOf("pipe." + c.Extension);
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QByteArray received;
        std::thread reader([&] {
            QFile f(fifo);
            if (f.open(QIODevice::ReadOnly))
                received = f.readAll();
        });
        const test::ToolRun intoFifo = RunTool(c.Line(Std(fifo)));
        reader.join();
        EXPECT_EQ(intoFifo.Code, ExitOk) << intoFifo.Err;
        ExpectSameOutput(c, received, expected);
        EXPECT_TRUE(S_ISFIFO(test::ModeOf(fifo)));

        // A folder is refused and stays an empty folder.
        const QString folder = PathOf("folder." + c.Extension);
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ToolRun intoFolder = RunTool(c.Line(Std(folder)));
        EXPECT_EQ(intoFolder.Code, ExitBadInput) << intoFolder.Err;
        EXPECT_NE(intoFolder.Err.find("cannot write " + Std(folder) + ": is a folder"), std::string::npos)
            << intoFolder.Err;
        EXPECT_TRUE(QDir(folder).isEmpty());

        // "-": standard output for text; a binary output must be named.
        const test::ToolRun toStdout = RunTool(c.Line("-"));
        if (c.Text) {
            EXPECT_EQ(toStdout.Code, ExitOk) << toStdout.Err;
            EXPECT_EQ(QByteArray::fromStdString(toStdout.Out), expected);
        } else {
            EXPECT_EQ(toStdout.Code, ExitUsage) << toStdout.Err;
        }
        EXPECT_FALSE(QFileInfo::exists(PathOf("-")));
        EXPECT_EQ(test::ContentsOf(c.Input), input);
    }
}

// Fills the file system of folder to the last byte.
bool FillUp(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(QDir(folder).filePath("filler")).constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
    }
    for (char c = 0; ::write(fd, &c, 1) == 1;) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

TEST_F(OutputTargetTest, AFullDiskFailsEveryCommandWithItsReasonAndKeepsTheOldFile)
{
    const QByteArray old("the old output, which must survive");
    // The system's own refusal, made on purpose part-way through the file...
    for (const Command& c : Commands()) {
        SCOPED_TRACE(std::string(c.Name) + ", fault");
        const QString path = WriteFile("old." + c.Extension, old);
        SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Write, ENOSPC, 100});
        const test::ToolRun r = RunTool(c.Line(Std(path)));
        SetAtomicWriteFault(std::nullopt);
        EXPECT_EQ(r.Code, ExitBadInput);
        EXPECT_NE(r.Err.find("No space left on device"), std::string::npos) << r.Err;
        EXPECT_EQ(test::ContentsOf(path), old);
        EXPECT_EQ(r.Out.find("pages"), std::string::npos) << r.Out;
    }
    // ...and a real file system with no room left.
    for (const Command& c : Commands()) {
        SCOPED_TRACE(std::string(c.Name) + ", full tmpfs");
        test::SmallTmpfs disk(PathOf("full"), 256);
        if (!disk.Mounted())
            GTEST_SKIP() << disk.Why();
        const QString path = disk.PathOf("old." + c.Extension);
        ASSERT_EQ(WriteFile(path, old), path);
        ASSERT_TRUE(FillUp(disk.PathOf(".")));
        const test::ToolRun r = RunTool(c.Line(Std(path)));
        EXPECT_EQ(r.Code, ExitBadInput);
        EXPECT_NE(r.Err.find("No space left on device"), std::string::npos) << r.Err;
        EXPECT_EQ(test::ContentsOf(path), old);
        EXPECT_EQ(QDir(disk.PathOf(".")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "old." + c.Extension}));
    }
}

} // namespace
