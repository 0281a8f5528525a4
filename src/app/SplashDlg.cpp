/*
 * One frameless, modal, fixed-size dialog, laid out in dialog units, serves as both the timed
 * splash box and the About box. The mode decides the OK button. In About mode it is shown and made
 * the default; in splash mode it is hidden and a timer closes the box instead. Every way out goes
 * through CloseBox, so the result is always Accepted.
 */
#include "app/SplashDlg.h"

#include "TextIds.h"
#include "ui/ColourEdit.h"
#include "ui/DialogUnits.h"
#include "app/KsnReportWriterApp.h"
#include "platform/FormatText.h"

#include "OrvalenVersion.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

namespace orvalen {
namespace {

// A borderless edit that cannot take focus or be changed, on white (0xFFFFFF) like the dialog's
// painted background, so it reads as a plain line of text.
cColourEdit* MakeReadOnlyEdit(QWidget* parent, const QRect& rect, const QString& text, const char* name)
{
    auto* edit = new cColourEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(rect);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->SetBackgroundColour(0xFFFFFF);
    edit->setText(text);
    edit->setCursorPosition(0); // show the text from its start
    return edit;
}

} // namespace

CSplashDlg::CSplashDlg(bool aboutMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , About(aboutMode)
{
    setObjectName(About ? "aboutBox" : "splashBox");
    setModal(true);
    // 217 x 127 dialog units, converted per axis; the child rectangles below use the same units
    // through DluRect.
    setFixedSize(DluToPixelsX(217), DluToPixelsY(127));

    auto* picture = new QLabel(this);
    picture->setObjectName("picture1057");
    picture->setGeometry(DluRect(58, 6, 101, 63));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(QStringLiteral(":/orvalen/own/splash276.png")));

    auto* icon = new QLabel(this);
    icon->setObjectName("icon400");
    // Only the corner of the dialog-unit rectangle is used; the icon stays 32 x 32 pixels however
    // large a dialog unit comes out.
    icon->setGeometry(QRect(DluRect(12, 78, 0, 0).topLeft(), QSize(32, 32)));
    icon->setPixmap(QPixmap(QStringLiteral(":/orvalen/own/icon400.png"))
                        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Product = MakeReadOnlyEdit(this, DluRect(48, 78, 126, 12), ProductName(), "edit1060");
    Version = MakeReadOnlyEdit(this, DluRect(48, 90, 126, 12),
                               FormatText(QStringLiteral("%s " ORVALEN_VERSION), {LoadLocalString(ids::Version)}), "edit1059");
    Notice = MakeReadOnlyEdit(this, DluRect(6, 112, 204, 12),
                              LoadLocalString(ids::AboutNotice),
                              "edit1062");

    Ok = new QPushButton(this);
    Ok->setObjectName("button1061");
    Ok->setGeometry(DluRect(180, 84, 30, 14));
    Ok->setAutoDefault(false);
    connect(Ok, &QPushButton::clicked, this, &CSplashDlg::CloseBox);

    if (About) {
        Ok->setText(LoadLocalString(ids::Ok));
        Ok->setDefault(true); // Enter presses it
    } else {
        Ok->hide();
        // The id is kept so timerEvent can tell this timer from any other; a precise timer keeps
        // the close near 1500 ms.
        TimerId = startTimer(SplashMilliseconds, Qt::PreciseTimer);
    }
}

void CSplashDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CSplashDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != TimerId) {
        QDialog::timerEvent(event);
        return;
    }
    // Killed first so it cannot fire a second time; 0 then means no timer is running.
    killTimer(TimerId);
    TimerId = 0;
    CloseBox();
}

// The splash box stays its 1.5 s whatever is pressed; the About box goes with Escape as with OK.
void CSplashDlg::reject()
{
    if (About)
        CloseBox();
}

void CSplashDlg::accept()
{
    if (About)
        CloseBox();
}

void CSplashDlg::CloseBox()
{
    // done() is called directly because accept() and reject() are overridden here and do nothing
    // in splash mode, so the timer could not close the box through them.
    done(QDialog::Accepted);
}

} // namespace orvalen
