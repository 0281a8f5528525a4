#pragma once
// The document: the File commands, the exit prompt and the Language command. It holds no copy of
// the report: the pages own the data, and TransferProject moves it between them and a KRP file.
#include "document/ReportProject.h"
#include "platform/FileStamp.h"
#include "platform/ProjectLock.h"
#include "platform/RegularFile.h"
#include "report/PreviousSurvey.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace orvalen {

class CKsnReportWriterApp;

class CKsnReportWriterDoc : public QObject {
    Q_OBJECT
public:
    CKsnReportWriterDoc(CKsnReportWriterApp* app, QObject* parent = nullptr);

    // Menu commands 2000 Open, 2001 Save, 2002 Save As, 2003 New, 57803 Previous Survey, 57665 Exit,
    // 32771 Language.
    void OnCommand(int id);

    // "Save changes to %s ?": Yes saves and quits, No quits, Cancel keeps the program running.
    void ExitPrompt();
    void OnLanguage();

    // Asks the exit prompt's question first; the pages are reset only on No or a completed save.
    void NewProject();
    void OpenProject();
    // Reads a project into the pages; on failure the title and ProjectPath stay as they were.
    // When another running window holds the project's lock, asks first (Open anyway / Cancel).
    bool ReadProject(const QString& path);
    // Start-up with a file named on the command line: ReadProject, and when that fails the program
    // starts untitled; a file that cannot even be opened is named with why.
    bool ReadProjectAtStart(const QString& path);
    // Writes to ProjectPath (a new project goes to Save As); true when the file was written.
    bool SaveProject();
    bool SaveProjectAs();

    // Writing: the project gathered from the pages (after the common checks), or nothing when a
    // check failed (its message was shown).
    std::optional<ReportProject> TransferProjectOut();
    // The project as the pages hold it, with what is on screen taken first; Save and Generate
    // Report both write this.
    ReportProject GatherProject();
    // Reading: pushes a file's bytes into the pages; false when it was refused or failed.
    bool TransferProjectIn(const QByteArray& bytes);

    // "Generate Report": asks for a PDF file name and writes the report of the whole project, in
    // the details page's unit; the cursor choices not made yet are filled in on the live records
    // first, so a later save keeps what the report printed.
    void GenerateReport();

    // File > "Previous Survey...": links the project to an older survey of the same plant, or
    // with one linked already, offers another or removing the link. A project is never its own.
    void ChoosePreviousSurvey();
    // The linked previous survey as read when the project was opened or the link made.
    const PreviousSurvey& Previous() const { return PreviousRead; }

    // "Survey Details..." on the title page: the dialog on the project's extras; OK keeps its values
    // for the next save.
    void EditSurveyDetails();

    const QString& ProjectPath() const { return Path; }
    // Where the file dialogs start once there is a project file; empty before.
    QString ProjectFolder() const;

    // Start-up with a file named on the command line: the name as given shows in the title before
    // anything is read. It becomes ProjectPath only once read, so a file that could not be read is
    // never written over by Save.
    void OnOpenDocument(const QString& path);

    // The project's data beyond the title page, which the details page edits in place.
    ProjectExtras& ProjectSettings() { return Extras; }

    // The lock file held for ProjectPath (empty when none).
    const QString& LockPath() const { return Lock.HeldPath(); }

private:
    // The exit prompt's question: true when the work on screen may go (Yes and saved, or No).
    bool AskToSaveChanges();
    // Empty pages, "Untitled", no path: without asking.
    void ResetProject();
    bool CommonStart();
    bool WriteProjectFile(const QString& path);
    bool ReadProjectFile(const QString& path, FileReadInfo* openFailure);
    // ProjectPath becomes path, read or written just now: its lock and what it is on disk.
    void Adopt(const QString& path);
    void Forget();
    // Reads the linked previous survey for the project file at projectPath and shows it.
    void ReadPreviousSurvey(const QString& projectPath);

    CKsnReportWriterApp* App;
    QString Path; // ProjectPath: empty for a new project
    // The project's data beyond the title page (its shared scale, ...), which no page holds: kept
    // from reading to saving so that it is never dropped. Each inspection's travels in its record.
    ProjectExtras Extras;
    // The last file read had an extension block that could not be read: the pages hold it
    // without that data, so saving must not write over it unasked.
    bool ExtrasLost = false;
    PreviousSurvey PreviousRead;
    ProjectLock Lock;
    FileStamp Stamp; // ProjectPath as last read or written here
};

} // namespace orvalen
