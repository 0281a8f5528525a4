#include "ui/MessageSeam.h"

#include "ui/MessageDlg.h"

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
    cMessageDlg dialog(request.Text, request.Caption, request.Buttons, request.Icon, parent);
    dialog.exec();
    return dialog.Result == -1 ? ResultCancel : dialog.Result;
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

} // namespace orvalen
