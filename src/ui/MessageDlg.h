#pragma once
// The program's own message box: the message, one of four system icons and the buttons of the
// chosen style. Escape answers Cancel, also when no Cancel button is shown; the first letter of a
// shown Yes, No or Cancel button (as the current language spells it) answers that button.
#include <QDialog>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace orvalen {

class cMessageDlg : public QDialog {
    Q_OBJECT
public:
    // buttonTexts: other texts for the shown buttons, in their order (see MessageRequest).
    cMessageDlg(const QString& messageText, const QString& caption, int buttonStyle, int iconStyle,
                QWidget* parent = nullptr, const QStringList& buttonTexts = {});

    int Result = -1; // 1 OK, 2 Cancel, 6 Yes, 7 No

    QPushButton* Button(int id) const;
    QLabel* IconLabel() const { return Icon; }
    QLabel* TextLabel() const { return Message; }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Press(int id);

    QString MessageText;
    QString Caption;
    int ButtonStyle;
    int IconStyle;
    QLabel* Icon;
    QLabel* Message;
    QPushButton* Yes;
    QPushButton* No;
    QPushButton* Ok;
    QPushButton* Cancel;
};

} // namespace orvalen
