// The link to the previous survey: stored in the extension block relative to the project's folder,
// followed from wherever the project is, kept when the project moves, and never to the project
// itself.
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "document/SurveyLink.h"
#include "FramedBlock.h"
#include "PacksToTheSameBytes.h"
#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace orvalen;

TEST(SurveyLink, AloneItBringsTheBlockAndRoundTripsThroughFileDumpAndPack)
{
    ReportProject project;
    project.Selections.resize(1);
    project.Records.resize(1);
    const QByteArray plain = WriteKrpProject(project);
    // A relative path with a non-ASCII character, stored in the block exactly as given.
    project.Extras.PreviousSurvey = QStringLiteral("../2024/Plant ü.KRP");
    const QByteArray bytes = WriteKrpProject(project);
    ASSERT_TRUE(bytes.startsWith(plain));
    // The JSON starts twelve bytes past the end of the plain file, after the block's frame.
    EXPECT_EQ(bytes.mid(plain.size() + 12).toStdString(),
              R"({"project":{"previous_survey":"../2024/Plant ü.KRP"},"inspections":[{}]})");
    const KrpReadResult read = ReadKrpProject(bytes);
    ASSERT_TRUE(read.Ok());
    ASSERT_FALSE(read.ExtrasDamaged()) << read.ExtrasProblem;
    EXPECT_EQ(read.Project, project);
    EXPECT_TRUE(test::PacksToTheSameBytes(read.Project, bytes));

    // A link that is not text is a damaged block, named.
    const KrpReadResult wrong =
        ReadKrpProject(plain + test::FramedBlock(R"({"project":{"previous_survey":7},"inspections":[{}]})"));
    // Matched exactly here, not by prefix.
    EXPECT_EQ(wrong.ExtrasProblem, "project.previous_survey: expected a string");
}

TEST(SurveyLink, ResolvesMakesAndMovesLinksRelativeToTheProject)
{
    struct Case {
        const char* What;
        QString Previous;
        QString Project;
        QString Link;
    };
    // Each case gives the absolute previous file, the project's path and the link expected between
    // them.
    const Case cases[] = {
        {"beside it", "/d/2024.KRP", "/d/2025.KRP", "2024.KRP"},
        {"in another folder", "/d/old/2024.KRP", "/d/new/2025.KRP", "../old/2024.KRP"},
        {"below it", "/d/old/2024.KRP", "/d/2025.KRP", "old/2024.KRP"},
        {"a project without a file", "/d/old/2024.KRP", "", "/d/old/2024.KRP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeSurveyLink(c.Previous, c.Project), c.Link) << c.What;
        // Resolving must invert making: the link, read from the same project, gives back the same
        // absolute path.
        EXPECT_EQ(ResolveSurveyLink(c.Link, c.Project), c.Previous) << c.What;
    }
    EXPECT_EQ(ResolveSurveyLink(QString(), QStringLiteral("/d/2025.KRP")), QString());
    // A relative link with no project path resolves to nothing rather than to a guess from some
    // other folder.
    EXPECT_EQ(ResolveSurveyLink(QStringLiteral("2024.KRP"), QString()), QString()) << "relative, with nowhere to start";
    // Save As elsewhere, or the first save of a new project: the same file, seen from there.
    EXPECT_EQ(MoveSurveyLink(QStringLiteral("2024.KRP"), QStringLiteral("/d/2025.KRP"), QStringLiteral("/e/f/2025.KRP")),
              QStringLiteral("../../d/2024.KRP"));
    // An absolute link kept by an unsaved project becomes relative once the project has a file.
    EXPECT_EQ(MoveSurveyLink(QStringLiteral("/d/2024.KRP"), QString(), QStringLiteral("/d/new/2025.KRP")),
              QStringLiteral("../2024.KRP"));
    // No link stays no link after a move.
    EXPECT_EQ(MoveSurveyLink(QString(), QStringLiteral("/d/2025.KRP"), QStringLiteral("/e/2025.KRP")), QString());
}

class SurveyLinkFiles : public TempDirTest {};

TEST_F(SurveyLinkFiles, TheSameFileIsKnownThroughEveryPathToIt)
{
    const QString project = WriteFile(QStringLiteral("2025.KRP"), QByteArray("x"));
    const QString other = WriteFile(QStringLiteral("2024.KRP"), QByteArray("x"));
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("sub"))));
    // A symbolic link to the project, so identity must follow links and not just compare names.
    ASSERT_TRUE(QFile::link(project, PathOf(QStringLiteral("link.KRP"))));
    EXPECT_TRUE(IsSameFile(PathOf(QStringLiteral("sub/../2025.KRP")), project));
    EXPECT_TRUE(IsSameFile(PathOf(QStringLiteral("link.KRP")), project));
    // The "gone" folder does not exist, so the path cannot be resolved on disk; the check then
    // falls back to comparing the cleaned names.
    EXPECT_TRUE(IsSameFile(PathOf(QStringLiteral("gone/../2025.KRP")), project)) << "by name where a folder is missing";
    EXPECT_FALSE(IsSameFile(other, project));
    EXPECT_FALSE(IsSameFile(QString(), project)) << "a new project has no file to be";
}
