#pragma once
// A page of the tabbed view: a child window laid out from its dialog template. Pages never close
// themselves (Enter and Escape do nothing here).
#include <QWidget>

namespace orvalen {

class PageBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Moves the controls' contents into the page's members (save) or back (!save).
    virtual bool UpdateData(bool save) { (void)save; return true; }

    // The view calls these on a tab change: LeavePage before the page is hidden, EnterPage after
    // it became the current tab and before it is shown. Leaving keeps what is on screen.
    virtual void LeavePage() { UpdateData(true); }
    virtual void EnterPage() {}
};

} // namespace orvalen
