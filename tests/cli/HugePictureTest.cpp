// A photograph whose header claims 65500 x 65500 progressive pixels: krptool report and new
// refuse it before decoding, naming the file and its size, instead of taking gigabytes.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "core/PhotoFiles.h"
#include "document/KrpCodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

class HugePictureTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ConfigHome = std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf("config")));
        QDir().mkpath(PathOf("snaps"));
        ASSERT_TRUE(test::KsnWriter().WriteFile(Std(PathOf("snaps/a.ksn"))));
        Forged = WriteFile("photos/forged.jpg", test::ForgedHugeJpeg(true));
    }

    QString Forged;
    std::unique_ptr<test::ScopedEnv> ConfigHome;
};

TEST_F(HugePictureTest, ReportAndNewRefuseItNamingFileAndSize)
{
    const std::string size = "65500 \u00D7 65500 pixels, too large to decode";

    ReportProject project;
    project.Selections.push_back({PathOf("snaps/a.ksn"), Forged, {}});
    project.Records.emplace_back();
    const QString krp = WriteFile("plant.krp", WriteKrpProject(project));
    const test::ToolRun report = RunTool({"report", Std(krp), Std(PathOf("plant.pdf"))});
    EXPECT_EQ(report.Code, ExitBadInput);
    EXPECT_NE(report.Err.find(Std(Forged) + ": " + size), std::string::npos) << report.Err;
    EXPECT_FALSE(QFile::exists(PathOf("plant.pdf")));

    // The page would not list it: new leaves it out, and says why.
    WriteFile("photos/good.jpg", test::EncodePicture(test::HalvesPicture(64, 48), "JPEG"));
    const test::ToolRun made = RunTool({"new", "--snapshots", Std(PathOf("snaps")), "--photos",
                                        Std(PathOf("photos")), Std(PathOf("new.krp"))});
    ASSERT_EQ(made.Code, ExitOk) << made.Err;
    EXPECT_NE(made.Err.find(Std(Forged) + ": " + size), std::string::npos) << made.Err;
    EXPECT_EQ(made.Out, "a.ksn\tgood.jpg\t-\n");
}

} // namespace
