/*
 * Tests the program's file commands (Open, Save, Save As, New and exit), both their normal paths
 * and what happens when reading or writing fails. Each test drives the main window by triggering
 * its numbered commands, or calls the document's ReadProject and SaveProject directly. Answers to
 * file dialogs and message boxes are queued beforehand with AnswerNextFileDialogs and
 * AnswerNextMessages, and the requests are read back with FileDialogRequests and TakeMessages.
 * FailedReadTest adds a shared check that Save never writes over a file that could not be read.
 * RealFileDialogTest swaps the queued answers for Qt's own dialog and types into it.
 */
#include "AppFixture.h"

#include "app/KsnReportWriterDoc.h"
#include "app/MainFrame.h"
#include "core/KsnWriter.h"
#include "document/ExtrasJson.h"
#include "document/KrpCodec.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"
#include "platform/AtomicFile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

using namespace orvalen;

// Every test starts with snap1.KSN, snap2.KSN, photo1.jpg and photo2.jpg in the fixture folder,
// and TwoInspections points its selections at these files. Removing one of them makes loading
// fail, as MissingSnapshotResetsToANewProject shows.
class FileCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (int i = 1; i <= 2; ++i) {
            test::KsnWriter ksn;
            // The samples depend on i so the two snapshots differ; at display point (0,0) snap1
            // holds 2010 and snap2 holds 2020.
            ksn.SetDisplaySamples([i](int x, int y) { return std::int16_t(2000 + 10 * i + x + y); });
            ksn.AddCursorAtDisplay(40, 60);
            ksn.AddCursorAtDisplay(100, 30);
            // ASSERT_TRUE inside SetUp returns from SetUp at the first failed write, so the
            // remaining files are never made.
            ASSERT_TRUE(ksn.WriteFile(PathOf(QString("snap%1.KSN").arg(i)).toStdString()));
            QImage photo(64, 48, QImage::Format_RGB32);
            // The red channel is 30 for photo1 and 60 for photo2, so the two photos are not
            // identical.
            photo.fill(QColor(30 * i, 120, 200));
            ASSERT_TRUE(photo.save(PathOf(QString("photo%1.jpg").arg(i))));
        }
    }

    // Builds a project whose selections and records stay in step, two of each, as the reader
    // requires. Only the first selection gets a stroke, so a round trip must keep strokes with
    // their own selection.
    ReportProject TwoInspections() const
    {
        ReportProject project;
        project.Title.Company = "Northgate Utilities";
        project.Title.Author = "R. Ames";
        project.Title.HasDate = true;
        project.Title.ReportDate.Days = 45000.5;
        // The CR LF pair has to survive Open and Save As, because the first test compares the
        // whole title after the round trip.
        project.Title.GeneralComments = "Line one\r\nLine two";
        for (int i = 1; i <= 2; ++i) {
            SelectionRecord selection;
            selection.SnapshotPath = PathOf(QString("snap%1.KSN").arg(i));
            selection.PhotoPath = PathOf(QString("photo%1.jpg").arg(i));
            if (i == 1)
                selection.Strokes.push_back(PenStroke{10, 20, 200, 150, 3, 0x0000FF});
            project.Selections.push_back(selection);
            InspectionRecord record;
            record.Name = QString("Feeder %1").arg(i);
            record.Location = "Substation B";
            record.Priority = i + 1;
            // Indices 0 and 1 match the two cursors that SetUp adds to each snapshot.
            record.FirstCursor = 0;
            record.SecondCursor = 1;
            project.Records.push_back(record);
        }
        return project;
    }

    QString WriteProject(const QString& name, const ReportProject& project)
    {
        // The bytes are encoded here and written straight to disk without going through the
        // window; the full path is returned.
        return WriteFile(name, WriteKrpProject(project));
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        // An unreadable file yields an empty array, so a missing file and an empty file compare
        // the same.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CKsnReportWriterDoc* Doc() const { return Frame()->Document(); }
    // Page indices are fixed: 0 is the title page, 1 the image selection page and 2 the details
    // page.
    TitleDlg* Title() const { return GetPageAs<TitleDlg>(0); }
    ImageSelectDlg* Select() const { return GetPageAs<ImageSelectDlg>(1); }
    DetailsDlg* Details() const { return GetPageAs<DetailsDlg>(2); }
};

TEST_F(FileCommandsTest, OpenFillsThePagesAndSaveAsWritesTheSameProject)
{
    ASSERT_TRUE(StartApp());
    const ReportProject project = TwoInspections();
    const QString path = WriteProject("plant.KRP", project);
    AnswerNextFileDialogs({path});
    // Command 2000 brings up the dialog titled Open, answered here with the written path.
    Frame()->Command(2000)->trigger();
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_EQ(FileDialogRequests().size(), 1u);
    EXPECT_FALSE(FileDialogRequests()[0].Save);
    EXPECT_EQ(FileDialogRequests()[0].Title, "Open");
    EXPECT_EQ(FileDialogRequests()[0].Filters, (QStringList{"KSN Report Files (*.KRP *.krp)", "All Files (*)"}));
    // Nothing has been opened or saved yet, so the dialog is given no starting folder.
    EXPECT_TRUE(FileDialogRequests()[0].Directory.isEmpty());

    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - plant.KRP");
    EXPECT_EQ(Doc()->ProjectPath(), path);
    EXPECT_EQ(Title()->GetTitleData().Company, "Northgate Utilities");
    EXPECT_EQ(Select()->GetInspectionCount(), 2);
    ASSERT_NE(Select()->GetSelectionRecord(0), nullptr);
    EXPECT_EQ(Select()->GetSelectionRecord(0)->Strokes.size(), 1u);
    EXPECT_EQ(Details()->Records().GetInspectionRecordCount(), 2);

    // Save As elsewhere writes the project as it was read.
    const QString copy = PathOf("copy/inspection");
    QDir().mkpath(PathOf("copy"));
    AnswerNextFileDialogs({copy});
    Frame()->Command(2002)->trigger();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileDialogRequests().back().Title, "Save As");
    // Save As proposes the current file name inside the current project's folder.
    EXPECT_EQ(FileDialogRequests().back().FileName, "plant.KRP");
    EXPECT_EQ(FileDialogRequests().back().Directory, QFileInfo(path).absolutePath()); // the project's folder
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - inspection.KRP");
    const KrpReadResult saved = ReadKrpProject(ReadAll(copy + ".KRP"));
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Project.Title, project.Title);
    EXPECT_EQ(saved.Project.Selections, project.Selections);
    ASSERT_EQ(saved.Project.Records.size(), 2u);
    EXPECT_EQ(saved.Project.Records[1].Name, "Feeder 2");

    // Open starts in the folder of the project saved last.
    AnswerNextFileDialogs({""});
    Frame()->Command(2000)->trigger();
    EXPECT_EQ(FileDialogRequests().back().Directory, PathOf("copy"));

    // The exit prompt names the file now.
    AnswerNextMessages({ResultCancel});
    // Command 57665 asks about unsaved work before ending. Cancel keeps the program running, so
    // the test can still read the prompt.
    Frame()->Command(57665)->trigger();
    EXPECT_EQ(TakeMessages().at(0).Text, "Save changes to inspection.KRP ?");
}

TEST_F(FileCommandsTest, SaveOfANewProjectActsAsSaveAsAndSaveWritesBackToItsOwnPath)
{
    ASSERT_TRUE(StartApp());
    Title()->SetCompanyText("Acme");
    AnswerNextFileDialogs({PathOf("first.KRP")});
    // The project has no path yet, so Save behaves like Save As and proposes Untitled.
    Frame()->Command(2001)->trigger();
    ASSERT_EQ(FileDialogRequests().size(), 1u);
    EXPECT_TRUE(FileDialogRequests()[0].Save);
    EXPECT_EQ(FileDialogRequests()[0].FileName, "Untitled");
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - first.KRP");
    ASSERT_TRUE(QFile::exists(PathOf("first.KRP")));

    // Another dialog visits another folder; Save still writes to the project's own file.
    Title()->SetCompanyText("Acme Power");
    AnswerNextFileDialogs({""});
    Frame()->Command(2000)->trigger(); // cancelled Open
    Frame()->Command(2001)->trigger();
    // Two requests means the cancelled Open asked once and Save asked nothing: the project path
    // outlived the cancelled Open.
    EXPECT_EQ(FileDialogRequests().size(), 2u);
    const KrpReadResult saved = ReadKrpProject(ReadAll(PathOf("first.KRP")));
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Project.Title.Company, "Acme Power");
}

TEST_F(FileCommandsTest, OpeningAMissingFileChangesNothing)
{
    ASSERT_TRUE(StartApp());
    Title()->SetCompanyText("Kept");
    AnswerNextFileDialogs({PathOf("nowhere.KRP")});
    Frame()->Command(2000)->trigger();
    // A missing file is dropped without any message, and the company typed earlier stays on the
    // page.
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
    EXPECT_TRUE(Doc()->ProjectPath().isEmpty());
    EXPECT_EQ(Title()->GetTitleData().Company, "Kept");
}

TEST_F(FileCommandsTest, MismatchedCountsAreRefusedAfterTheTitleWasTaken)
{
    ASSERT_TRUE(StartApp());
    ReportProject project = TwoInspections();
    project.Records.pop_back();
    const QString path = WriteProject("odd.KRP", project);
    // Called directly, so no dialog is involved. One selection against two records must be
    // refused.
    EXPECT_FALSE(Doc()->ReadProject(path));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "KRP File Error\nNumber of selections is not equal to number of reports");
    EXPECT_EQ(shown[0].Icon, IconError);
    // The title page was already filled before the count check failed, but no selections were
    // loaded.
    EXPECT_EQ(Title()->GetTitleData().Company, "Northgate Utilities");
    EXPECT_EQ(Select()->GetInspectionCount(), 0);
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
}

TEST_F(FileCommandsTest, CutShortFileReportsAReadError)
{
    ASSERT_TRUE(StartApp());
    const QByteArray bytes = WriteKrpProject(TwoInspections());
    // Keeps only the first half of a valid project, so the reader runs out of bytes partway
    // through.
    const QString path = WriteFile("cut.KRP", bytes.left(bytes.size() / 2));
    EXPECT_FALSE(Doc()->ReadProject(path));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Error reading KRP file");
    EXPECT_EQ(Select()->GetInspectionCount(), 0);
}

TEST_F(FileCommandsTest, MissingSnapshotResetsToANewProject)
{
    ASSERT_TRUE(StartApp());
    // snap2 is removed before reading, so loading fails at the second selection.
    QFile::remove(PathOf("snap2.KSN"));
    const QString path = WriteProject("plant.KRP", TwoInspections());
    EXPECT_FALSE(Doc()->ReadProject(path));
    const auto shown = TakeMessages();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown[0].Text.contains("Could not find")) << shown[0].Text.toStdString();
    EXPECT_TRUE(shown[0].Text.contains("snap2.KSN")) << shown[0].Text.toStdString();
    EXPECT_EQ(Select()->GetInspectionCount(), 0);
    EXPECT_EQ(Details()->Records().GetInspectionRecordCount(), 0);
    // After the failure everything returns to a new project: both pages are emptied, the title is
    // Untitled and the path is cleared.
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
    EXPECT_TRUE(Doc()->ProjectPath().isEmpty());
}

TEST_F(FileCommandsTest, FailedSavesLeaveThePreviousFileAlone)
{
    ASSERT_TRUE(StartApp());
    const QString path = WriteProject("plant.KRP", TwoInspections());
    ASSERT_TRUE(Doc()->ReadProject(path));
    const QByteArray before = ReadAll(path);

    // The pages are out of step: the save is refused before anything is written.
    Details()->Records().AppendInspectionRecord(std::make_unique<InspectionRecord>());
    Title()->SetCompanyText("Changed");
    EXPECT_FALSE(Doc()->SaveProject());
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Internal Error\nNumber of selections is not equal to number of reports");
    EXPECT_EQ(ReadAll(path), before);
    // Index 2 is the record appended above, so removing it puts the pages back to two and two.
    Details()->Records().RemoveInspectionRecord(2);

    // A file that cannot be created says so instead of failing silently.
    WriteFile("blocker", "a file, not a folder");
    AnswerNextFileDialogs({PathOf("blocker/plant.KRP")});
    EXPECT_FALSE(Doc()->SaveProjectAs());
    shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The message names the file, then says why it failed.
    const QStringList lines = shown[0].Text.split('\n');
    // The message has three lines: a heading, the full path, and the system's reason.
    ASSERT_EQ(lines.size(), 3) << shown[0].Text.toStdString();
    EXPECT_EQ(lines[0], "Failed to open");
    EXPECT_EQ(lines[1], PathOf("blocker/plant.KRP"));
    EXPECT_FALSE(lines[2].isEmpty());
    // A failed Save As keeps the old name and path.
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - plant.KRP");
    EXPECT_EQ(Doc()->ProjectPath(), path);
}

TEST_F(FileCommandsTest, NewAsksTheExitQuestionAndKeepsTheWorkUnlessSavedOrDropped)
{
    // Each case starts from plant.KRP opened and its company retyped (work not saved yet).
    struct Case {
        const char* Name;
        // The result given to the save prompt.
        int Answer;
        // When set, the save started by Yes is made to fail at its write stage.
        bool SaveFails;
        bool Reset;             // the pages are emptied and the title is Untitled
        const char* SavedCompany; // what plant.KRP holds afterwards
    };
    const Case cases[] = {
        {"Cancel keeps everything", ResultCancel, false, false, "Northgate Utilities"},
        {"No drops the typing", ResultNo, false, true, "Northgate Utilities"},
        {"Yes saves, then starts anew", ResultYes, false, true, "Retyped"},
        {"Yes with a failed save keeps the work", ResultYes, true, false, "Northgate Utilities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(StartApp());
        const QString path = WriteProject("plant.KRP", TwoInspections());
        ASSERT_TRUE(Doc()->ReadProject(path));
        Title()->SetCompanyText("Retyped");
        AnswerNextMessages({c.Answer});
        if (c.SaveFails)
            SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Write, ENOSPC, 0});
        Frame()->Command(2003)->trigger();
        SetAtomicWriteFault(std::nullopt);

        const auto shown = TakeMessages();
        // A failed save adds its error message after the prompt, which makes two messages.
        ASSERT_EQ(shown.size(), c.SaveFails ? 2u : 1u);
        EXPECT_EQ(shown[0].Text, "Save changes to plant.KRP ?");
        EXPECT_EQ(shown[0].Buttons, ButtonsYesNoCancel);
        EXPECT_EQ(Select()->GetInspectionCount(), c.Reset ? 0 : 2);
        EXPECT_EQ(Details()->Records().GetInspectionRecordCount(), c.Reset ? 0 : 2);
        EXPECT_EQ(Frame()->windowTitle(), c.Reset ? "Orvalen Report Writer - Untitled" : "Orvalen Report Writer - plant.KRP");
        EXPECT_EQ(Doc()->ProjectPath().isEmpty(), c.Reset);
        if (!c.Reset) {
            EXPECT_EQ(Title()->GetTitleData().Company, "Retyped");
        }
        const KrpReadResult saved = ReadKrpProject(ReadAll(path));
        ASSERT_TRUE(saved.Ok());
        EXPECT_EQ(saved.Project.Title.Company, c.SavedCompany);
        // Each case starts a fresh app and rewrites plant.KRP, so the cases do not affect each
        // other.
        StopApp();
    }

    // An untitled project: Yes opens Save As, and cancelling it keeps the work.
    ASSERT_TRUE(StartApp());
    Title()->SetCommentsText("a day's findings");
    AnswerNextMessages({ResultYes});
    AnswerNextFileDialogs({""});
    // With no path, Yes leads to Save As. Cancelling it must not start a new project, so one
    // prompt, one dialog and the typed comments remain.
    Frame()->Command(2003)->trigger();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(FileDialogRequests().size(), 1u);
    EXPECT_EQ(Title()->GetTitleData().GeneralComments, "a day's findings");
}

TEST_F(FileCommandsTest, ExitPromptYesQuitsOnlyWhenTheSaveSucceeded)
{
    ASSERT_TRUE(StartApp());
    // Yes, then the Save As dialog is cancelled: the program keeps running.
    AnswerNextMessages({ResultYes});
    AnswerNextFileDialogs({""});
    // Closing the window asks the same question; a cancelled Save As must not post a quit.
    Frame()->close();
    EXPECT_FALSE(App()->QuitPosted());

    // Yes, then a name: saved, then the program ends.
    AnswerNextMessages({ResultYes});
    AnswerNextFileDialogs({PathOf("end.KRP")});
    Frame()->close();
    EXPECT_TRUE(App()->QuitPosted());
    EXPECT_TRUE(QFile::exists(PathOf("end.KRP")));
}

TEST_F(FileCommandsTest, ProjectNamedOnTheCommandLineOpensAtStartUp)
{
    const QString path = WriteProject("plant.KRP", TwoInspections());
    // The extra argument is a project path, opened during start-up.
    ASSERT_TRUE(StartApp(EnglishUk, {path}));
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - plant.KRP");
    EXPECT_EQ(Select()->GetInspectionCount(), 2);
    EXPECT_EQ(Frame()->Document()->ProjectPath(), path);
}

TEST_F(FileCommandsTest, SaveFailureGivesTheSystemsReasonAndKeepsTheFile)
{
    ASSERT_TRUE(StartApp());
    const QString path = WriteProject("plant.KRP", TwoInspections());
    ASSERT_TRUE(Doc()->ReadProject(path));
    const QByteArray before = ReadAll(path);
    Title()->SetCompanyText("Changed");
    SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Write, ENOSPC, 100});
    const bool saved = Doc()->SaveProject();
    SetAtomicWriteFault(std::nullopt);
    EXPECT_FALSE(saved);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Worked example: an ENOSPC failure yields "Failed to open", the path, and the system text "No
    // space left on device", each on its own line.
    EXPECT_EQ(shown[0].Text, "Failed to open\n" + path + "\nNo space left on device");
    EXPECT_EQ(shown[0].Icon, IconError);
    // The file on disk still holds its old bytes.
    EXPECT_EQ(ReadAll(path), before);
}

// A file that could not be read is never written over: Save asks for a name first.
class FailedReadTest : public FileCommandsTest {
protected:
    // Ctrl+S, once cancelled in its dialog and once given a new name: only the new file is written.
    void ExpectSaveAsksForANameAndKeeps(const QStringList& untouched)
    {
        // Snapshots each file's bytes first, so the end of the check can show they were never
        // touched.
        std::vector<QByteArray> before;
        for (const QString& file : untouched)
            before.push_back(ReadAll(file));
        // Counting first lets the check require exactly one new dialog.
        const size_t asked = FileDialogRequests().size();
        AnswerNextFileDialogs({""});
        Frame()->Command(2001)->trigger();
        ASSERT_EQ(FileDialogRequests().size(), asked + 1);
        EXPECT_TRUE(FileDialogRequests().back().Save);
        EXPECT_EQ(FileDialogRequests().back().Title, "Save As");

        // The first Save was cancelled, so this Save asks again. "renamed" without an extension is
        // expected to become renamed.KRP.
        AnswerNextFileDialogs({PathOf("renamed")});
        Frame()->Command(2001)->trigger();
        EXPECT_TRUE(ReadKrpProject(ReadAll(PathOf("renamed.KRP"))).Ok());
        EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - renamed.KRP");
        for (int i = 0; i < untouched.size(); ++i)
            EXPECT_EQ(ReadAll(untouched[i]), before[i]) << untouched[i].toStdString();
    }
};

TEST_F(FailedReadTest, OnTheCommandLineWithTheWindowAlreadyShown)
{
    // Plain text rather than an encoded project, so reading it must fail.
    const QString notes = WriteFile("notes.KRP", "Ring the site office before ten.\n");
    std::vector<bool> windowShown;
    // Setting an empty handler returns the previous one. That handler is then wrapped, so messages
    // are still recorded while also noting whether the window was visible at that moment.
    const MessageHandler recorder = SetMessageHandler({});
    SetMessageHandler([&, recorder](const MessageRequest& request) {
        windowShown.push_back(Frame() && Frame()->isVisible());
        return recorder(request);
    });
    ASSERT_TRUE(StartApp(EnglishUk, {notes}));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Error reading KRP file");
    // Exactly one message, shown after the window appeared.
    EXPECT_EQ(windowShown, std::vector<bool>{true});
    // Nothing of it is open: the program starts untitled.
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
    EXPECT_TRUE(Doc()->ProjectPath().isEmpty());
    ExpectSaveAsksForANameAndKeeps({notes});
}

TEST_F(FailedReadTest, ThroughOpenAfterAGoodProject)
{
    ASSERT_TRUE(StartApp());
    const QString plant = WriteProject("plant.KRP", TwoInspections());
    const QString notes = WriteFile("notes.KRP", "Ring the site office before ten.\n");
    // Both answers are queued at once and used in order by the two Opens that follow; the second
    // one names notes without an extension.
    AnswerNextFileDialogs({plant, PathOf("notes")});
    Frame()->Command(2000)->trigger();
    ASSERT_EQ(Doc()->ProjectPath(), plant);
    Frame()->Command(2000)->trigger();
    ASSERT_EQ(TakeMessages().size(), 1u);
    // The Open dialog asks for KRP as its default suffix.
    EXPECT_EQ(FileDialogRequests().back().DefaultSuffix, "KRP");
    // The pages may hold part of the bad file now, so plant.KRP is no save target either.
    ExpectSaveAsksForANameAndKeeps({notes, plant});
}

// Qt's own file dialog, driven as a user would: the name typed without its extension is the
// one the dialog checks.
class RealFileDialogTest : public FileCommandsTest {
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        // Clearing the handler makes the commands use Qt's real file dialog instead of the queued
        // answers.
        SetFileDialogHandler({});
    }

    // Once a modal widget of type W shows (inside the modal loop the command starts), act on it.
    // Seen tells whether it ever did.
    template <typename W>
    static void WhenModal(bool& seen, std::function<void(W*)> act)
    {
        // The timer fires inside the modal loop that the triggered command starts. It then waits
        // up to 5000 ms for a modal widget of type W. seen is held by reference, so it must live
        // until the command returns, which these tests guarantee by waiting in trigger.
        QTimer::singleShot(0, [&seen, act] {
            W* widget = nullptr;
            seen = QTest::qWaitFor(
                [&widget] { return (widget = qobject_cast<W*>(QApplication::activeModalWidget())) != nullptr; }, 5000);
            if (seen)
                act(widget);
        });
    }

    // Types a name into the file dialog and presses Enter.
    static void TypeAndEnter(QFileDialog* dialog, const QString& name)
    {
        // If the edit is not found, the ASSERT returns from this helper without typing anything.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(RealFileDialogTest, SaveAsAsksBeforeReplacingTheProjectNamedWithoutItsExtension)
{
    ASSERT_TRUE(StartApp());
    const QString plant = WriteFile("plant.KRP", "an older project");
    // Runs twice against the same older file: first No, which must leave it as it was, then Yes,
    // which replaces it.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        bool dialogSeen = false;
        bool questionSeen = false;
        QString question;
        WhenModal<QFileDialog>(dialogSeen, [&](QFileDialog* dialog) {
            // The message box handler has to be armed before Enter is pressed, because Enter opens
            // the replace question modally inside keyClick.
            WhenModal<QMessageBox>(questionSeen, [&](QMessageBox* box) {
                question = box->text();
                box->button(answer)->click();
            });
            TypeAndEnter(dialog, PathOf("plant"));
            // After Yes the dialog has closed. After No it stays open, and rejecting it cancels
            // Save As.
            if (dialog->isVisible()) // No: the dialog stays for another name; leave it
                dialog->reject();
        });
        Frame()->Command(2002)->trigger();
        ASSERT_TRUE(dialogSeen);
        ASSERT_TRUE(questionSeen) << "replaced without asking";
        EXPECT_TRUE(question.contains("plant.KRP")) << question.toStdString();
        if (answer == QMessageBox::No) {
            EXPECT_EQ(ReadAll(plant), QByteArray("an older project"));
            EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
        } else {
            EXPECT_TRUE(ReadKrpProject(ReadAll(plant)).Ok());
            EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - plant.KRP");
        }
    }
    // The name typed without an extension never became a file of its own.
    EXPECT_FALSE(QFile::exists(PathOf("plant")));
}

TEST_F(RealFileDialogTest, OpenFindsTheProjectNamedWithoutItsExtension)
{
    ASSERT_TRUE(StartApp());
    const QString plant = WriteProject("plant.KRP", TwoInspections());
    bool dialogSeen = false;
    WhenModal<QFileDialog>(dialogSeen, [&](QFileDialog* dialog) { TypeAndEnter(dialog, PathOf("plant")); });
    Frame()->Command(2000)->trigger();
    ASSERT_TRUE(dialogSeen);
    // Typing "plant" opens plant.KRP.
    EXPECT_EQ(Doc()->ProjectPath(), plant);
    EXPECT_EQ(Select()->GetInspectionCount(), 2);
}

TEST_F(FileCommandsTest, ExtrasOfTheProjectAndItsInspectionsSurviveOpenAndSave)
{
    ASSERT_TRUE(StartApp());
    ReportProject project = TwoInspections();
    project.Extras.ShowColourScale = true;
    project.Extras.Scale = {SharedScale::Mode::AllPictures, 0.0, 0.0};
    project.Records[1].Extras.Emissivity = 0.8;
    project.Records[1].Extras.Tools = {{ToolKind::Box, "Bx1", 5, 6, 20, 10, {}}};
    // An entry the reader does not know has to be written back unchanged.
    project.Records[1].Extras.Unknown.push_back({u"later", JsonValue{}});
    const QString path = WriteProject("plant.KRP", project);
    ASSERT_TRUE(Doc()->ReadProject(path));
    EXPECT_TRUE(TakeMessages().empty());

    // The project has a path now, so Save writes back without showing a dialog.
    Frame()->Command(2001)->trigger();
    EXPECT_TRUE(TakeMessages().empty());
    const KrpReadResult saved = ReadKrpProject(ReadAll(path));
    ASSERT_TRUE(saved.Ok());
    EXPECT_FALSE(saved.ExtrasDamaged());
    EXPECT_EQ(saved.Project.Extras, project.Extras);
    ASSERT_EQ(saved.Project.Records.size(), 2u);
    // The first record had no extras, so after the round trip it must still equal a default
    // InspectionExtras.
    EXPECT_EQ(saved.Project.Records[0].Extras, InspectionExtras{});
    EXPECT_EQ(saved.Project.Records[1].Extras, project.Records[1].Extras);

    // A new project (its prompt answered No) starts without them.
    AnswerNextMessages({ResultNo});
    // New, answered No, drops the project together with its extras.
    Frame()->Command(2003)->trigger();
    TakeMessages();
    EXPECT_FALSE(HasExtras(Doc()->GatherProject()));
}

TEST_F(FileCommandsTest, ADamagedExtensionBlockIsReportedAndSaveAsksForANameInsteadOfOverwriting)
{
    ASSERT_TRUE(StartApp());
    QByteArray bytes = WriteKrpProject(TwoInspections());
    // Bytes appended after a valid project, which the reader reports as a damaged extension block.
    bytes += QByteArray("OrvX0001\x07\0\0\0{\"proj", 19);
    const QString path = WriteFile("plant.KRP", bytes);
    EXPECT_TRUE(Doc()->ReadProject(path));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Text.startsWith("The additional data of this project file")) << shown[0].Text.toStdString();
    EXPECT_EQ(shown[0].Icon, IconWarning);
    // The records are there.
    EXPECT_EQ(Select()->GetInspectionCount(), 2);
    EXPECT_EQ(Title()->GetTitleData().Company, "Northgate Utilities");
    // The records are loaded but the path stays empty, so a later Save cannot write over the
    // damaged file.
    EXPECT_TRUE(Doc()->ProjectPath().isEmpty());

    // Save asks for a name; cancelling it leaves the file as it was.
    const std::size_t asked = FileDialogRequests().size();
    // A null string cancels the Save As dialog.
    AnswerNextFileDialogs({QString()});
    Frame()->Command(2001)->trigger();
    ASSERT_EQ(FileDialogRequests().size(), asked + 1);
    EXPECT_TRUE(FileDialogRequests().back().Save);
    EXPECT_EQ(ReadAll(path), bytes);
}
