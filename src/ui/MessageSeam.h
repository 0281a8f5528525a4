#pragma once
// Every message the program shows goes through one seam. The program shows its own message box;
// a test installs a handler that records what was shown and answers as scripted.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orvalen {

// Icon values: 16 error, 32 question, 48 warning, 64 information (anything else: warning).
// Button values: 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No.
// Results: 1 OK, 2 Cancel, 6 Yes, 7 No.
enum MessageIcon { IconError = 16, IconQuestion = 32, IconWarning = 48, IconInformation = 64 };
enum MessageButtons { ButtonsOk = 0, ButtonsOkCancel = 1, ButtonsYesNoCancel = 3, ButtonsYesNo = 4 };
enum MessageResult { ResultOk = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };

struct MessageRequest {
    QString Text;
    QString Caption;
    int Icon = IconWarning;
    int Buttons = ButtonsOk;
    // Other texts for the shown buttons, in their order (Yes, No, Cancel; or OK, Cancel), for a
    // question whose answers say what they do ("Overwrite", "Save As", "Cancel"). The results stay
    // those of the buttons they replace.
    QStringList ButtonTexts;
};

using MessageHandler = std::function<int(const MessageRequest&)>;

// Shows a message and returns the button pressed.
int ShowMessageBox(const MessageRequest& request, QWidget* parent = nullptr);

// A message whose buttons say what they do: ShowMessage with ButtonTexts, the program's caption
// and the active window as parent.
int ShowMessageWithButtons(const QString& text, int icon, int buttons, const QStringList& buttonTexts);

// Replaces the message box (tests); an empty handler restores it. Returns the previous handler.
MessageHandler SetMessageHandler(MessageHandler handler);

} // namespace orvalen
