// The program's own command line, run as the real binary without any display.
#include "OrvalenVersion.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Code is -1 when the run timed out or ended abnormally.
struct ProgramRun {
    int Code;
    QByteArray Out;
    QByteArray Err;
};

// Starts the built binary with the display variables removed, so it cannot reach a display. It
// waits up to 60 seconds and reports a crash or timeout as -1 with empty output.
ProgramRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/orvalen-report-writer"), arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

} // namespace

// Help and version must answer before any display is needed. They exit 0, write only to standard
// output and leave standard error empty.
TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay)
{
    const ProgramRun help = RunProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.Code, 0) << help.Err.toStdString();
    EXPECT_TRUE(help.Out.startsWith("Usage: orvalen-report-writer [PROJECT.KRP]")) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains("--version"));
    EXPECT_EQ(help.Err, QByteArray());

    const ProgramRun version = RunProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.Code, 0) << version.Err.toStdString();
    EXPECT_EQ(version.Out, QByteArray("Orvalen Report Writer " ORVALEN_VERSION "\n"));
    EXPECT_EQ(version.Err, QByteArray());

    // Anything else is a project to open, which needs the display.
    const ProgramRun project = RunProgram({QStringLiteral("--versions")});
    EXPECT_EQ(project.Code, 1);
    EXPECT_TRUE(project.Err.contains("graphical display")) << project.Err.toStdString();
}
