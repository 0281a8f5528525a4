/*
 * Checks the krptool command dispatcher in two ways: in-process through RunKrpTool with string
 * streams, and by starting the built binary from ORVALEN_TEST_BIN_DIR with QProcess where the
 * process environment or real file descriptors matter. The in-process tests cover the command
 * list, each command's usage text and wrong-usage exits. The binary tests remove display
 * variables, point standard output at /dev/full, and check exit codes and stderr.
 */
#include <gtest/gtest.h>
#include "OrvalenVersion.h"

#include "TempDirTest.h"
#include "cli/Commands.h"
#include "core/KsnWriter.h"

#include <QProcess>

#include <sstream>
#include <vector>

using namespace orvalen::cli;

namespace {

struct Run {
    int Code;
    std::string Out;
    std::string Err;
};

// Unlike the shared test helper of the same name, this one calls the dispatcher directly and
// returns its exit code with both streams as text.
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
    for (const char* command : {"info", "render", "dump", "pack", "report", "new", "grid", "findings", "measure"})
        EXPECT_NE(help.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_TRUE(help.Err.empty());
    const ::Run version = RunTool({"--version"});
    EXPECT_EQ(version.Code, ExitOk);
    // The version text must contain the build's version string.
    EXPECT_NE(version.Out.find(ORVALEN_VERSION), std::string::npos);
}

TEST(KrpToolTest, HelpDescribesEachCommandAndItsOptions)
{
    struct Case {
        const char* Command;
        std::vector<const char*> Says;
    };
    const Case cases[] = {
        {"info", {"Usage: krptool info [--unit c|f|k] FILE.ksn\n", "  --unit c|f|k\n"}},
        {"render", {"Usage: krptool render ", "  --overlays\n", "  --size WxH\n"}},
        {"dump", {"Usage: krptool dump FILE.krp\n"}},
        {"pack", {"Usage: krptool pack [--force] FILE.json OUT.krp\n", "  --force\n"}},
        {"report", {"Usage: krptool report ", "  --unit c|f|k\n", "unit last chosen", "  --language NAME\n"}},
        {"new", {"Usage: krptool new --snapshots DIR ", "  --snapshots DIR\n", "  --max-gap SECONDS\n", "  --force\n"}},
        {"grid", {"Usage: krptool grid ", "  --unit c|f|k\n", "unit the snapshot was taken in"}},
        {"findings", {"Usage: krptool findings ", "unit last chosen", "  --language NAME\n", "  --raw\n"}},
        {"measure", {"Usage: krptool measure SNAPSHOT ", "  --box X,Y,W,H\n", "  --emissivity E\n", "  --reflected T\n"}},
    };
    for (const Case& c : cases) {
        const ::Run run = RunTool({"help", c.Command});
        EXPECT_EQ(run.Code, ExitOk) << c.Command;
        // rfind at position 0 is a prefix test: every help page must start with "Usage: krptool ".
        EXPECT_EQ(run.Out.rfind("Usage: krptool ", 0), 0u) << run.Out;
        for (const char* text : c.Says)
            EXPECT_NE(run.Out.find(text), std::string::npos) << c.Command << ": " << text;
        EXPECT_TRUE(run.Err.empty());
        // The command's own --help (or -h), also after other arguments, says the same and runs nothing.
        for (const Args& asked : {Args{c.Command, "--help"}, Args{c.Command, "-h"}, Args{c.Command, "x.krp", "--help"}}) {
            const ::Run own = RunTool(asked);
            EXPECT_EQ(own.Code, ExitOk) << c.Command;
            EXPECT_EQ(own.Out, run.Out) << c.Command;
            EXPECT_TRUE(own.Err.empty()) << own.Err;
        }
    }
    // An unknown command name given to help is a usage error, and the message must name that
    // command.
    const ::Run unknown = RunTool({"help", "frobnicate"});
    EXPECT_EQ(unknown.Code, ExitUsage);
    EXPECT_TRUE(unknown.Out.empty());
    EXPECT_NE(unknown.Err.find("frobnicate"), std::string::npos);
}

TEST(KrpToolTest, WrongUsageExitsWithTwo)
{
    // The three cases are: no arguments, an unknown command, and an unknown option.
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
    // With these variables removed the binary has no window session, so both runs must finish
    // using only the command line.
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
    // At the process level the wrong-usage case must give exit status 2.
    EXPECT_EQ(process.exitCode(), 2);
}

TEST(KrpToolTest, OutputThatCannotBeWrittenFailsTheRun)
{
    // Standard output on a full disk: the command's text is lost, so the run must not report success.
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"--help"}}) {
        QProcess process;
        // On Linux every write to /dev/full fails with "No space left on device", so the --version
        // and --help text cannot be delivered.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        // A failed output write must turn an otherwise successful run into ExitBadInput, with the
        // reason on stderr.
        EXPECT_EQ(process.exitCode(), ExitBadInput) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("krptool: cannot write the output: No space left"));
    }
}

// The fixture only provides the temporary directory where the snapshot and the rendered picture
// are written.
class KrpToolQuiet : public TempDirTest {};

// Without a desktop session (no XDG_RUNTIME_DIR) a healthy run says nothing on stderr.
TEST_F(KrpToolQuiet, HealthyRunsWithoutASessionKeepStderrEmpty)
{
    const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
    ASSERT_TRUE(orvalen::test::KsnWriter().WriteFile(snapshot.toStdString()));
    // Each starts the toolkit; render also draws text and writes a picture.
    const QStringList runs[] = {
        {QStringLiteral("--version")},
        {QStringLiteral("info"), snapshot},
        {QStringLiteral("render"), QStringLiteral("--overlays"), snapshot, PathOf(QStringLiteral("snap.png"))},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_RUNTIME_DIR is removed along with the display variables, so the child starts with
    // neither a desktop session nor a display.
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QStringList& arguments : runs) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), arguments);
        // The limit is 60 seconds, twice the other runs', because render draws overlays and writes
        // a PNG.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
        // Comparing with an empty std::string puts any text that did reach stderr into the failure
        // message.
        EXPECT_EQ(process.readAllStandardError().toStdString(), "") << arguments.join(' ').toStdString();
    }
}
