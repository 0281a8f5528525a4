#pragma once
// The busy cursor for the time an object lives, restored on every way out.
#include <QGuiApplication>

namespace orvalen {

class WaitCursor {
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor) { QGuiApplication::setOverrideCursor(shape); }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Ends the wait early, so a message shown afterwards has the normal cursor.
    void Restore()
    {
        if (Active)
            QGuiApplication::restoreOverrideCursor();
        Active = false;
    }

private:
    bool Active = true;
};

} // namespace orvalen
