#include <gtest/gtest.h>

#include "cli/Commands.h"

#include <QProcess>

#include <sstream>

using namespace orvalen::cli;

namespace {

struct Run {
    int Code;
    std::string Out;
    std::string Err;
};

Run RunTool(const Args& args)
{
    std::ostringstream out, err;
    const int code = RunKrpTool(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(KrpToolTest, HelpListsEveryCommand)
{
    const ::Run help = RunTool({"--help"});
    EXPECT_EQ(help.Code, ExitOk);
    for (const char* command : {"info", "render", "dump", "pack", "report"})
        EXPECT_NE(help.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_TRUE(help.Err.empty());
    const ::Run version = RunTool({"--version"});
    EXPECT_EQ(version.Code, ExitOk);
    EXPECT_NE(version.Out.find("1.0.0.11"), std::string::npos);
}

TEST(KrpToolTest, WrongUsageExitsWithTwo)
{
    for (const Args& args : {Args{}, Args{"frobnicate"}, Args{"--bogus"}}) {
        const ::Run run = RunTool(args);
        EXPECT_EQ(run.Code, ExitUsage);
        EXPECT_FALSE(run.Err.empty());
        EXPECT_TRUE(run.Out.empty());
    }
}

TEST(KrpToolTest, RealBinaryRunsWithoutADisplay)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), {"--help"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains("report"));
    process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), {"nonsense"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
}
