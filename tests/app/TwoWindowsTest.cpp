// Two windows on one project: the second is warned when it opens it, a save over a file someone
// else wrote since asks first, and the lock beside the project goes with it.
#include "AppFixture.h"

#include "TextIds.h"
#include "app/KsnReportWriterDoc.h"
#include "app/MainFrame.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "pages/title/TitleDlg.h"
#include "platform/AtomicFile.h"
#include "platform/ProjectLock.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

using namespace orvalen;

class TwoWindowsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(test::KsnWriter().WriteFile(PathOf("snap.KSN").toStdString()));
        ReportProject project;
        project.Title.Company = "Northgate";
        project.Selections.push_back({PathOf("snap.KSN"), QString(), {}});
        project.Records.emplace_back();
        Project = WriteFile("plant.KRP", WriteKrpProject(project));
        ASSERT_TRUE(StartApp());
    }

    CKsnReportWriterDoc* Doc() const { return Frame()->Document(); }
    TitleDlg* Title() const { return GetPageAs<TitleDlg>(0); }

    // The project as it is on disk.
    QString CompanyOnDisk(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return ReadKrpProject(file.readAll()).Project.Title.Company;
    }

    // Another program writes the project (a second window's save, a copy over it).
    void WrittenElsewhere(const QString& company)
    {
        QFile file(Project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        KrpReadResult read = ReadKrpProject(file.readAll());
        read.Project.Title.Company = company;
        ASSERT_TRUE(WriteFileAtomically(Project, WriteKrpProject(read.Project)));
    }

    QString Project;
};

TEST_F(TwoWindowsTest, TheSecondWindowIsToldWhoHasItOpenAndMayOpenItAnyway)
{
    ASSERT_TRUE(Doc()->ReadProject(Project));
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Doc()->LockPath(), ProjectLock::LockPathFor(Project));
    EXPECT_TRUE(QFile::exists(Doc()->LockPath()));

    auto second = std::make_unique<CKsnReportWriterDoc>(App());
    AnswerNextMessages({ResultCancel});
    EXPECT_FALSE(second->ReadProject(Project));
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Text.startsWith(Project + " is already open: by "));
    EXPECT_TRUE(shown[0].Text.contains(QString(" (process %1) since ").arg(QCoreApplication::applicationPid())))
        << shown[0].Text.toStdString();
    EXPECT_EQ(shown[0].Buttons, ButtonsOkCancel);
    EXPECT_EQ(shown[0].ButtonTexts, (QStringList{"Open anyway", "Cancel"}));
    EXPECT_TRUE(second->ProjectPath().isEmpty());

    AnswerNextMessages({ResultOk});
    EXPECT_TRUE(second->ReadProject(Project));
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(second->ProjectPath(), Project);

    // Closing the window that holds the lock takes it away; a lock of nobody's is never left.
    second.reset();
    EXPECT_FALSE(QFile::exists(ProjectLock::LockPathFor(Project)));
}

TEST_F(TwoWindowsTest, AStaleLockIsTakenOverSilentlyAndClosingRemovesTheLock)
{
    // Left by a program of this host that was killed: its process has ended.
    ASSERT_TRUE(Doc()->ReadProject(Project));
    const QString lockPath = Doc()->LockPath();
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    QByteArray stale = lock.readAll().replace(QByteArray::number(QCoreApplication::applicationPid()), "2147483646");
    lock.close();
    // Opening another project closes this one, and its lock goes.
    const QString other = WriteFile("other.KRP", WriteKrpProject(ReportProject{}));
    ASSERT_TRUE(Doc()->ReadProject(other));
    EXPECT_FALSE(QFile::exists(lockPath));
    EXPECT_TRUE(QFile::exists(ProjectLock::LockPathFor(other)));
    WriteFile(".plant.KRP.orvalen-lock", stale.replace("instance=", "instance=killed-"));

    ASSERT_TRUE(Doc()->ReadProject(Project));
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lock.readAll().contains("pid=" + QByteArray::number(QCoreApplication::applicationPid())));
    lock.close();

    StopApp();
    EXPECT_FALSE(QFile::exists(lockPath));
    EXPECT_FALSE(QFile::exists(ProjectLock::LockPathFor(other)));
}

TEST_F(TwoWindowsTest, SavingOverAChangeMadeElsewhereAsksAndLosesNothing)
{
    ASSERT_TRUE(Doc()->ReadProject(Project));
    // Saving what was read, with nothing written in between, asks nothing.
    Title()->SetCompanyText("Mine, first");
    Doc()->OnCommand(cmd::FileSave);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(CompanyOnDisk(Project), "Mine, first");

    WrittenElsewhere("Theirs");
    Title()->SetCompanyText("Mine");
    AnswerNextMessages({ResultCancel});
    Doc()->OnCommand(cmd::FileSave);
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, Project + " has been changed on disk since it was opened or last saved here.\n"
                                       "Overwrite it with this project, save this project under another name, or cancel?");
    EXPECT_EQ(shown[0].Buttons, ButtonsYesNoCancel);
    EXPECT_EQ(shown[0].ButtonTexts, (QStringList{"Overwrite", "Save As", "Cancel"}));
    EXPECT_EQ(CompanyOnDisk(Project), "Theirs");

    // Save As keeps their file and saves this one beside it.
    AnswerNextMessages({ResultNo});
    AnswerNextFileDialogs({PathOf("mine.KRP")});
    Doc()->OnCommand(cmd::FileSave);
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(CompanyOnDisk(Project), "Theirs");
    EXPECT_EQ(CompanyOnDisk(PathOf("mine.KRP")), "Mine");
    EXPECT_EQ(Doc()->ProjectPath(), PathOf("mine.KRP"));
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - mine.KRP");

    // Overwrite, when the user says so.
    ASSERT_TRUE(Doc()->ReadProject(Project));
    Title()->SetCompanyText("Mine again");
    WrittenElsewhere("Theirs again");
    AnswerNextMessages({ResultYes});
    Doc()->OnCommand(cmd::FileSave);
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(CompanyOnDisk(Project), "Mine again");
}
