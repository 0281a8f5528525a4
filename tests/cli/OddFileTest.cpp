// krptool on files no reader should read through: every command returns at once with its usual
// message for a FIFO, a folder or a device, and the project commands refuse a huge file unread.
// The real binary runs, so a command that blocks is killed and fails instead of hanging the suite.
#include "OddFiles.h"
#include "TempDirTest.h"

#include "document/KrpCodec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

using namespace orvalen;

namespace {

struct Outcome {
    bool Finished = false;
    int Code = -1;
    QString Out, Err;
};

Outcome RunKrpTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), arguments);
    Outcome outcome;
    outcome.Finished = process.waitForFinished(60000);
    if (!outcome.Finished) {
        process.kill();
        process.waitForFinished();
    }
    outcome.Code = process.exitCode();
    outcome.Out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.Err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

class KrpToolOddFiles : public TempDirTest {};

TEST_F(KrpToolOddFiles, EveryCommandRefusesSpecialFilesWithItsUsualMessage)
{
    const QString bmp = PathOf("out.bmp");
    const QString pdf = PathOf("out.pdf");
    const QString krp = PathOf("out.krp");
    for (const test::OddFile& odd : test::MakeOddFiles(Dir.path(), "x")) {
        SCOPED_TRACE(odd.Kind);
        const QString why = odd.Kind == "folder" ? "is a folder" : "is not a regular file";
        struct Case {
            QStringList Arguments;
            QString Expected; // on stdout for info, else on stderr
        };
        const Case cases[] = {
            {{"info", odd.Path}, "\"opened\": false"},
            {{"render", odd.Path, bmp}, "Could not open KSN\n" + odd.Path + ": " + why},
            {{"dump", odd.Path}, "krptool dump: cannot read " + odd.Path + ": " + why},
            {{"pack", odd.Path, krp}, "krptool pack: cannot read " + odd.Path + ": " + why},
            {{"report", odd.Path, pdf}, "krptool report: cannot read " + odd.Path + ": " + why},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Arguments.first().toStdString());
            const Outcome run = RunKrpTool(c.Arguments);
            ASSERT_TRUE(run.Finished) << "blocked on the file";
            EXPECT_EQ(run.Code, 1) << run.Err.toStdString();
            EXPECT_TRUE((c.Arguments.first() == "info" ? run.Out : run.Err).contains(c.Expected))
                << run.Out.toStdString() << run.Err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(bmp));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(QFile::exists(krp));
    }
}

TEST_F(KrpToolOddFiles, ProjectsAboveOneGibibyteAreRefusedUnread)
{
    // A good project followed by holes up to one byte past the limit.
    const QString path = PathOf("huge.krp");
    ASSERT_TRUE(test::MakeSparseFile(path, KrpMaxFileSize + 1, WriteKrpProject(ReportProject{})));
    for (const QString command : {"dump", "report"}) {
        SCOPED_TRACE(command.toStdString());
        QStringList arguments{command, path};
        if (command == "report")
            arguments << PathOf("out.pdf");
        const Outcome run = RunKrpTool(arguments);
        ASSERT_TRUE(run.Finished);
        EXPECT_EQ(run.Code, 1);
        EXPECT_TRUE(run.Err.contains("krptool " + command + ": cannot read " + path + ": file too large"))
            << run.Err.toStdString();
    }
}

} // namespace
