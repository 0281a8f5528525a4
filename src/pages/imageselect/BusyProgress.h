#pragma once
// A progress dialog with Cancel for the page's long operations (folder scans, project loads). It
// appears only when the operation is estimated to run longer than about half a second, is
// window-modal (the main window takes no input meanwhile), and keeps the event loop turning so
// the window repaints and Cancel can be pressed.
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace orvalen {

class BusyProgress {
public:
    // steps: how many calls to Step the operation will make.
    BusyProgress(QWidget* parent, const QString& label, int steps);
    ~BusyProgress();
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    // Reports that `done` steps are complete; false once the user has cancelled.
    bool Step(int done);
    bool Cancelled() const;

    // Test seams. The observer is called after every step with the dialog (it may cancel it); the
    // delay is how long an operation must be expected to take before the dialog shows (500 ms).
    using Observer = std::function<void(QProgressDialog& dialog, int done)>;
    static Observer SetObserverForTests(Observer observer);
    static int SetShowDelayForTests(int milliseconds);

private:
    std::unique_ptr<QProgressDialog> Dialog;
};

} // namespace orvalen
