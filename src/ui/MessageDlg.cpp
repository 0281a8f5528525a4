/*
 * Builds the program's message box by hand, with widgets at fixed dialog-unit positions. It has an
 * icon at the left, a word-wrapped label that grows downward with the text, and four buttons, of
 * which the button style shows some. A button click, a matching first-letter key and Escape all go
 * through Press. Press stores the answer in Result and ends exec() with it. Any extra height taken
 * by the text moves the buttons down by the same amount. Optional replacement texts can widen the
 * buttons and the box.
 */
#include "ui/MessageDlg.h"

#include "TextIds.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace orvalen {

cMessageDlg::cMessageDlg(const QString& messageText, const QString& caption, int buttonStyle, int iconStyle,
                         QWidget* parent, const QStringList& buttonTexts)
    : QDialog(parent)
    , MessageText(messageText)
    , Caption(caption)
    , ButtonStyle(buttonStyle)
    , IconStyle(iconStyle)
{
    setObjectName("messageBox");
    setWindowTitle(Caption);
    setModal(true);

    Icon = new QLabel(this);
    Icon->setObjectName("icon1064");
    Icon->setGeometry(DluRect(6, 6, 20, 20));
    // Warning is the fallback: IconWarning and any unknown style value keep it.
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxWarning;
    switch (IconStyle) {
    case IconInformation: pixmap = QStyle::SP_MessageBoxInformation; break;
    case IconQuestion: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case IconError: pixmap = QStyle::SP_MessageBoxCritical; break;
    default: break;
    }
    Icon->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
    // The property holds the style as shown, so an unknown style such as 0 reads back as
    // IconWarning.
    Icon->setProperty("iconStyle", pixmap == QStyle::SP_MessageBoxWarning ? IconWarning : IconStyle);

    // Every line of the text is shown: the dialog grows with the text.
    Message = new QLabel(MessageText, this);
    Message->setObjectName("text1065");
    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    // A 204 x 8 unit rectangle at 42,12 holds one line of text. heightForWidth gives the wrapped
    // height, and the label is never shorter than that one line.
    const QRect textRect = DluRect(42, 12, 204, 8);
    const int textHeight = std::max(textRect.height(),
        Message->heightForWidth(textRect.width()));
    Message->setGeometry(textRect.x(), textRect.y(), textRect.width(), textHeight);
    // extra is how much taller than one line the text became. The buttons and the box height shift
    // down by it.
    const int extra = textHeight - textRect.height();

    // Every button starts hidden and is wired to Press with its result id; the style switch below
    // shows the ones it uses. Ok and No share x = 102 because no style shows both.
    auto makeButton = [&](int id, int textId, int x, const char* name) {
        auto* button = new QPushButton(LoadLocalString(textId), this);
        button->setObjectName(name);
        const QRect r = DluRect(x, 30, 50, 14);
        button->setGeometry(r.translated(0, extra));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        return button;
    };
    Yes = makeButton(ResultYes, ids::Yes, 48, "button6");
    No = makeButton(ResultNo, ids::No, 102, "button7");
    Ok = makeButton(ResultOk, ids::Ok, 102, "button1");
    Cancel = makeButton(ResultCancel, ids::Cancel, 156, "button2");

    switch (ButtonStyle) {
    case ButtonsYesNoCancel: Yes->show(); No->show(); Cancel->show(); Yes->setDefault(true); break;
    case ButtonsYesNo: Yes->show(); No->show(); Yes->setDefault(true); break;
    case ButtonsOkCancel: Ok->show(); Cancel->show(); Ok->setDefault(true); break;
    // Any other style value, ButtonsOk included, shows a lone OK.
    default: Ok->show(); Ok->setDefault(true); break;
    }
    int width = DluToPixelsX(250);
    if (!buttonTexts.isEmpty()) {
        // Buttons that say what they do are as wide as their texts, in a row ending where the
        // standard buttons end; the box widens when they need it.
        std::vector<QPushButton*> shown;
        // Texts go to the shown buttons in the fixed order Yes, No, Ok, Cancel. Surplus texts are
        // ignored, and buttons beyond the list keep their standard text. isHidden is used because
        // the dialog itself is not on screen yet, so isVisible would be false for every button.
        for (QPushButton* button : {Yes, No, Ok, Cancel}) {
            if (!button->isHidden() && int(shown.size()) < buttonTexts.size()) {
                button->setText(buttonTexts[int(shown.size())]);
                shown.push_back(button);
            }
        }
        const int gap = DluToPixelsX(4);
        // Starting at -gap means the total counts only the gaps between buttons. For example, two
        // 80-pixel buttons give 80 + 80 + gap.
        int total = -gap;
        for (QPushButton* button : shown) {
            // A button grows to fit its text but never shrinks below its 50-unit width.
            button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
            total += button->width() + gap;
        }
        // right is the pixel just past the Cancel slot. DluToPixelsX(156) = 234 with a width of
        // 75, so right() is 308 and this gives 309.
        const int right = DluRect(156, 30, 50, 14).right() + 1;
        // width - right keeps the standard right margin (375 - 309 = 66 pixels). The box widens
        // beyond 250 units only when the row, a 6-unit margin on each side and that margin need
        // more room.
        width = std::max(width, total + 2 * DluToPixelsX(6) + (width - right));
        // The row ends at right, shifted by however much the box widened, and never starts left of
        // the 6-unit margin.
        int x = std::max(DluToPixelsX(6), right + (width - DluToPixelsX(250)) - total);
        for (QPushButton* button : shown) {
            button->move(x, button->y());
            x += button->width() + gap;
        }
    }
    // The box is 53 units high for a one-line message, plus the text's extra height.
    setFixedSize(width, DluToPixelsY(53) + extra);
}

// Returns nullptr for any id that is not one of the four results.
QPushButton* cMessageDlg::Button(int id) const
{
    switch (id) {
    case ResultYes: return Yes;
    case ResultNo: return No;
    case ResultOk: return Ok;
    case ResultCancel: return Cancel;
    default: return nullptr;
    }
}

void cMessageDlg::Press(int id)
{
    Result = id;
    // done(id) also makes exec() return id.
    done(id);
}

namespace {

// The first letter of a button's text, folded for comparison (a "&" marker is not a letter).
QString FirstLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return QString(c).toCaseFolded();
    return QString();
}

} // namespace

void cMessageDlg::keyPressEvent(QKeyEvent* event)
{
    // Shift and keypad modifiers are dropped, so a capital letter still matches. With Ctrl or Alt
    // held, the key goes to QDialog.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString typed = FirstLetter(event->text());
    if (modifiers == Qt::NoModifier && !typed.isEmpty()) {
        // Two shown buttons that start alike (possible in some languages) leave the key unanswered.
        int match = -1;
        int matches = 0;
        // Ok is not searched, so no letter answers OK; Enter and Escape fall through to QDialog.
        for (QPushButton* button : {Yes, No, Cancel}) {
            if (button->isVisible() && FirstLetter(button->text()) == typed) {
                match = button == Yes ? ResultYes : button == No ? ResultNo : ResultCancel;
                ++matches;
            }
        }
        if (matches == 1) {
            Press(match);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void cMessageDlg::reject()
{
    // Escape and the window's close button both end here, so both answer Cancel, even when only OK
    // or Yes/No is shown.
    Press(ResultCancel);
}

} // namespace orvalen
