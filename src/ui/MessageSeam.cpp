/*
 * Passes every message either to a test's handler, held in a function-local static, or to a modal
 * cMessageDlg whose Result becomes the answer. SetMessageHandler swaps in a new handler with
 * std::exchange and returns the old one.
 */
#include "ui/MessageSeam.h"

#include "ui/AppServices.h"
#include "ui/MessageDlg.h"

#include <QApplication>

namespace orvalen {
namespace {

MessageHandler& Handler()
{
    static MessageHandler handler;
    return handler;
}

} // namespace

int ShowMessageBox(const MessageRequest& request, QWidget* parent)
{
    if (Handler())
        return Handler()(request);
    cMessageDlg dialog(request.Text, request.Caption, request.Buttons, request.Icon, parent, request.ButtonTexts);
    dialog.exec();
    // Result stays -1 only if the dialog closed without going through Press, and that counts as
    // Cancel.
    return dialog.Result == -1 ? ResultCancel : dialog.Result;
}

int ShowMessageWithButtons(const QString& text, int icon, int buttons, const QStringList& buttonTexts)
{
    MessageRequest request;
    request.Text = text;
    request.Caption = ProductName();
    request.Icon = icon;
    request.Buttons = buttons;
    request.ButtonTexts = buttonTexts;
    return ShowMessageBox(request, QApplication::activeWindow());
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

} // namespace orvalen
