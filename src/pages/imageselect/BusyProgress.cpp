/*
 * Wraps a window-modal progress dialog whose show delay and per-step observer are process-wide
 * values that tests can swap. Step sets the progress value and reports whether Cancel was pressed;
 * the dialog is hidden when the object is destroyed.
 */
#include "pages/imageselect/BusyProgress.h"

#include "TextIds.h"
#include "ui/AppServices.h"

#include <QProgressDialog>

#include <utility>

namespace orvalen {

namespace {

BusyProgress::Observer& CurrentObserver()
{
    static BusyProgress::Observer observer;
    return observer;
}

int& ShowDelay()
{
    static int delay = 500;
    return delay;
}

} // namespace

// A step count below 1 becomes 1, so the dialog's range is never empty.
BusyProgress::BusyProgress(QWidget* parent, const QString& label, int steps)
    : Dialog(std::make_unique<QProgressDialog>(label, LoadLocalString(ids::Cancel), 0, steps < 1 ? 1 : steps, parent))
{
    Dialog->setObjectName(QStringLiteral("busyProgress"));
    Dialog->setWindowModality(Qt::WindowModal);
    Dialog->setMinimumDuration(ShowDelay());
    // With auto close and auto reset off, reaching the maximum neither hides the dialog nor clears
    // wasCanceled; only the destructor hides it.
    Dialog->setAutoClose(false);
    Dialog->setAutoReset(false);
    Dialog->setValue(0);
}

BusyProgress::~BusyProgress()
{
    Dialog->hide();
}

bool BusyProgress::Step(int done)
{
    // After a cancel, the value is left where it was; values past the maximum are clamped to it.
    if (!Dialog->wasCanceled())
        Dialog->setValue(std::min(done, Dialog->maximum()));
    // The observer may cancel the dialog, so the result below is read after the observer has run.
    if (CurrentObserver())
        CurrentObserver()(*Dialog, done);
    return !Dialog->wasCanceled();
}

bool BusyProgress::Cancelled() const { return Dialog->wasCanceled(); }

BusyProgress::Observer BusyProgress::SetObserverForTests(Observer observer)
{
    return std::exchange(CurrentObserver(), std::move(observer));
}

int BusyProgress::SetShowDelayForTests(int milliseconds) { return std::exchange(ShowDelay(), milliseconds); }

} // namespace orvalen
