#pragma once
// A running application for widget tests: its own settings file, an explicit locale (so the
// machine's LANG never matters), no splash, and a main window with the three pages. Messages are
// recorded and answered through the message seam; file and colour dialogs through theirs.
#include "TempDirTest.h"

#include "ui/DialogSeams.h"
#include "app/KsnReportWriterApp.h"
#include "ui/MessageSeam.h"

#include <deque>
#include <memory>
#include <vector>

class AppFixture : public TempDirTest {
protected:
    static constexpr std::uint32_t EnglishUk = 0x0809; // program's own texts, no language library
    static constexpr std::uint32_t EnglishUs = 0x0409; // loads "KRP US.so"

    void SetUp() override;
    void TearDown() override;

    // Starts the application; false when start-up ended the program.
    bool StartApp(std::uint32_t localeId = EnglishUk, const QStringList& arguments = {});
    // Ends the run as the program does at exit (the main window goes, then the language library).
    void StopApp();

    orvalen::CKsnReportWriterApp* App() const { return Application.get(); }
    orvalen::CMainFrame* Frame() const;

    // Messages shown since the last call to TakeMessages (or the start).
    std::vector<orvalen::MessageRequest> TakeMessages();
    // Answers the next message boxes in order; when none is queued the answer is OK (1).
    void AnswerNextMessages(std::initializer_list<int> answers);
    // The next file dialogs answer with these paths (filter index 0), with the default suffix added
    // as the real dialog adds it; an empty path cancels.
    void AnswerNextFileDialogs(std::initializer_list<QString> paths);
    const std::vector<orvalen::FileDialogRequest>& FileDialogRequests() const { return FileRequests; }

    QString ProgramDir() const { return QStringLiteral(ORVALEN_TEST_BIN_DIR); }

    // Set before StartApp: the exit leaves a running event loop as in the program (else it is
    // only recorded).
    bool QuitsEventLoop = false;

    std::vector<orvalen::MessageRequest> Messages;
    std::deque<int> MessageAnswers;
    std::deque<QString> FileAnswers;
    std::vector<orvalen::FileDialogRequest> FileRequests;
    std::vector<QString> OpenedInViewer;

private:
    std::unique_ptr<orvalen::CKsnReportWriterApp> Application;
};
