/*
 * Connects the fixture to the application's seams. SetUp installs handlers that record each
 * message, file-dialog and open-file request and answer them from the queues filled by
 * AnswerNextMessages and AnswerNextFileDialogs. Colour dialogs are always cancelled. TearDown
 * destroys the application before clearing the handlers, so anything it shows while closing is
 * still recorded and answered.
 */
#include "AppFixture.h"

#include "app/MainFrame.h"

#include <QFileInfo>

using namespace orvalen;

void AppFixture::SetUp()
{
    TempDirTest::SetUp();
    SetMessageHandler([this](const MessageRequest& request) {
        Messages.push_back(request);
        // Queued answers are used first in, first out. When the queue is empty, ResultOk is
        // returned.
        if (MessageAnswers.empty())
            return static_cast<int>(ResultOk);
        const int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    });
    SetFileDialogHandler([this](const FileDialogRequest& request) -> std::optional<FileDialogResult> {
        FileRequests.push_back(request);
        // An empty queued path cancels and is consumed. An empty queue also cancels.
        if (FileAnswers.empty() || FileAnswers.front().isEmpty()) {
            if (!FileAnswers.empty())
                FileAnswers.pop_front();
            return std::nullopt;
        }
        FileDialogResult result;
        result.Path = FileAnswers.front();
        FileAnswers.pop_front();
        // As Qt's dialog does: a typed name without a dot gets the default suffix.
        if (!request.DefaultSuffix.isEmpty() && !QFileInfo(result.Path).fileName().contains(QLatin1Char('.'))
            && !QFileInfo(result.Path).isDir())
            result.Path += QLatin1Char('.') + request.DefaultSuffix;
        return result;
    });
    SetColourDialogHandler([](std::uint32_t) -> std::optional<std::uint32_t> { return std::nullopt; });
    // The path is only recorded and reported as opened.
    SetOpenFileHandler([this](const QString& path) {
        OpenedInViewer.push_back(path);
        return true;
    });
}

void AppFixture::TearDown()
{
    StopApp();
    SetMessageHandler({});
    SetFileDialogHandler({});
    SetColourDialogHandler({});
    SetOpenFileHandler({});
}

bool AppFixture::StartApp(std::uint32_t localeId, const QStringList& arguments)
{
    CKsnReportWriterApp::Options options;
    options.SettingsPath = SettingsPath();
    options.ProgramDir = ProgramDir();
    options.LocaleId = localeId;
    options.ShowSplash = false;
    options.QuitEventLoop = QuitsEventLoop;
    // QuitsEventLoop is read here. Assigning replaces any running application, and the old one is
    // destroyed only after the new one has been built.
    Application = std::make_unique<CKsnReportWriterApp>(options);
    return Application->InitInstance(arguments);
}

void AppFixture::StopApp() { Application.reset(); }

// Null before StartApp and after StopApp.
CMainFrame* AppFixture::Frame() const { return Application ? Application->MainFrame() : nullptr; }

// Returns the recorded messages and leaves the list empty.
std::vector<MessageRequest> AppFixture::TakeMessages() { return std::exchange(Messages, {}); }

void AppFixture::AnswerNextMessages(std::initializer_list<int> answers)
{
    MessageAnswers.insert(MessageAnswers.end(), answers.begin(), answers.end());
}

void AppFixture::AnswerNextFileDialogs(std::initializer_list<QString> paths)
{
    FileAnswers.insert(FileAnswers.end(), paths.begin(), paths.end());
}
