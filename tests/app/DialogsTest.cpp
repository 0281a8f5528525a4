/*
 * These tests drive the application's dialogs under the fixture: the message box's buttons,
 * answers and layout, the splash and About boxes, the colour edit and a French run. Modal dialogs
 * go through ExecWith, which queues its action on a zero-delay timer. The action therefore runs
 * inside the event loop exec starts, and exec returns once the action closes the dialog. Tests
 * that depend on language or version text start the application with a locale first. The
 * first-letter test restarts it only when the locale changes, so its cases stay grouped by locale.
 */
#include "AppFixture.h"

#include "app/KsnReportWriterView.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "app/SplashDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"
#include "ui/ColourEdit.h"
#include "ui/MessageDlg.h"

#include <QAction>
#include <QComboBox>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvalen;

class DialogsTest : public AppFixture {
protected:
    // Runs a dialog modally and lets `act` work on it once it is shown.
    template <typename Dialog, typename Act>
    void ExecWith(Dialog& dialog, Act act)
    {
        // The timer is bound to the dialog, so it is dropped if the dialog goes away. The
        // visibility check skips the action if exec never showed the dialog.
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            if (dialog.isVisible())
                act(dialog);
        });
        dialog.exec();
    }
};

TEST_F(DialogsTest, MessageBoxButtonsFollowTheStyle)
{
    struct Case {
        int Style;
        std::vector<int> Visible;
    };
    // The plain style value 2 is expected to show only OK.
    const Case cases[] = {
        {ButtonsOk, {ResultOk}},
        {ButtonsOkCancel, {ResultOk, ResultCancel}},
        {ButtonsYesNoCancel, {ResultYes, ResultNo, ResultCancel}},
        {ButtonsYesNo, {ResultYes, ResultNo}},
        {2, {ResultOk}},
    };
    for (const Case& c : cases) {
        cMessageDlg dialog("text", "caption", c.Style, IconWarning);
        dialog.show();
        std::vector<int> visible;
        // The check always runs Yes, No, OK, Cancel, so each expected list follows that order.
        for (int id : {ResultYes, ResultNo, ResultOk, ResultCancel})
            if (dialog.Button(id)->isVisible())
                visible.push_back(id);
        EXPECT_EQ(visible, c.Visible) << c.Style;
        EXPECT_EQ(dialog.windowTitle(), "caption");
    }
}

TEST_F(DialogsTest, MessageBoxButtonsAnswerAndEscapeIsCancel)
{
    for (int id : {ResultYes, ResultNo, ResultCancel}) {
        cMessageDlg dialog("Save changes to plant.KRP ?", "Orvalen Report Writer", ButtonsYesNoCancel, IconQuestion);
        ExecWith(dialog, [id](cMessageDlg& d) { QTest::mouseClick(d.Button(id), Qt::LeftButton); });
        EXPECT_EQ(dialog.Result, id);
    }
    // Escape answers Cancel even where no Cancel button is shown.
    cMessageDlg okOnly("text", "caption", ButtonsOk, IconWarning);
    ExecWith(okOnly, [](cMessageDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    // Escape closes it with Cancel even though only OK is shown.
    EXPECT_EQ(okOnly.Result, ResultCancel);
    EXPECT_EQ(okOnly.IconLabel()->property("iconStyle").toInt(), IconWarning);
}

TEST_F(DialogsTest, MessageBoxFirstLettersOfTheLanguageAnswer)
{
    struct Case {
        std::uint32_t Locale;
        int Style;
        char Key;
        int Result; // -1: the key leaves the box open
    };
    // 0x0407 is the German locale and 0x040C below is French. A letter with no matching shown
    // button, or from another language, must leave the box open.
    const Case cases[] = {
        {EnglishUk, ButtonsYesNoCancel, 'y', ResultYes},
        {EnglishUk, ButtonsYesNoCancel, 'N', ResultNo},
        {EnglishUk, ButtonsYesNoCancel, 'c', ResultCancel},
        {EnglishUk, ButtonsYesNo, 'c', -1}, // no Cancel button to answer
        {EnglishUk, ButtonsOkCancel, 'y', -1},
        {EnglishUk, ButtonsYesNoCancel, 'j', -1},
        {0x0407, ButtonsYesNoCancel, 'j', ResultYes}, // Ja
        {0x0407, ButtonsYesNoCancel, 'n', ResultNo}, // Nein
        {0x0407, ButtonsYesNoCancel, 'a', ResultCancel}, // Abbrechen
        {0x0407, ButtonsYesNoCancel, 'y', -1},
    };
    std::uint32_t running = 0;
    for (const Case& c : cases) {
        if (c.Locale != running) {
            if (running)
                StopApp();
            ASSERT_TRUE(StartApp(c.Locale));
            running = c.Locale;
        }
        cMessageDlg dialog("Save changes to plant.KRP ?", "Orvalen Report Writer", c.Style, IconQuestion);
        // Keys go to the focused widget, as a user's keypress would. An unanswered box is closed
        // with done(0), and its Result is then expected to stay -1.
        ExecWith(dialog, [&c](cMessageDlg& d) {
            QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
            QTest::keyClick(target, c.Key);
            if (d.isVisible()) // unanswered: close it so the case can go on
                d.done(0);
        });
        EXPECT_EQ(dialog.Result, c.Result) << c.Locale << " " << c.Key;
    }
}

TEST_F(DialogsTest, MessageBoxShowsEveryLine)
{
    const QString text = "Internal Error\nNumber of selections is not equal to number of reports";
    cMessageDlg dialog(text, "caption", ButtonsOk, IconError);
    dialog.show();
    EXPECT_EQ(dialog.TextLabel()->text(), text);
    const int lineHeight = dialog.TextLabel()->fontMetrics().height();
    // Two lines of text need at least twice the font's line height.
    EXPECT_GE(dialog.TextLabel()->height(), 2 * lineHeight);
    // The button sits below the text.
    EXPECT_GE(dialog.Button(ResultOk)->y(), dialog.TextLabel()->geometry().bottom());
}

TEST_F(DialogsTest, SplashClosesItselfAndIgnoresTheKeyboard)
{
    ASSERT_TRUE(StartApp(EnglishUs));
    QElapsedTimer clock;
    clock.start();
    // The splash hides its OK button, and neither Escape nor Return closes it. exec must last
    // about the splash time, with 50 ms of slack.
    CSplashDlg splash(false);
    EXPECT_FALSE(splash.OkButton()->isVisibleTo(&splash));
    bool stillOpenAfterKeys = false;
    QTimer::singleShot(0, &splash, [&] {
        QTest::keyClick(&splash, Qt::Key_Escape);
        QTest::keyClick(&splash, Qt::Key_Return);
        stillOpenAfterKeys = splash.isVisible();
    });
    splash.exec();
    EXPECT_TRUE(stillOpenAfterKeys);
    EXPECT_GE(clock.elapsed(), CSplashDlg::SplashMilliseconds - 50);
    EXPECT_EQ(splash.ProductEdit()->text(), "Orvalen Report Writer");
    EXPECT_EQ(splash.VersionEdit()->text(), "Version 1.0.0.11");
    // The colour values are in COLORREF order, so white is 0xFFFFFF.
    EXPECT_EQ(splash.ProductEdit()->BackgroundColour(), 0xFFFFFFu);
}

TEST_F(DialogsTest, AboutBoxClosesWithOkEnterOrEscape)
{
    ASSERT_TRUE(StartApp(EnglishUs));
    struct Closer {
        const char* Name;
        std::function<void(CSplashDlg&)> Press;
    };
    const Closer closers[] = {
        {"OK", [](CSplashDlg& box) { QTest::mouseClick(box.OkButton(), Qt::LeftButton); }},
        {"Escape", [](CSplashDlg& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"Return", [](CSplashDlg& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Enter", [](CSplashDlg& box) { QTest::keyClick(&box, Qt::Key_Enter); }},
    };
    for (const Closer& closer : closers) {
        CSplashDlg about(true);
        bool openAfterSplashTime = false;
        bool closed = false;
        // The About box outlasts the splash time (waited for once).
        const bool wait = &closer == &closers[0];
        QTimer::singleShot(0, &about, [&] {
            if (wait)
                QTest::qWait(CSplashDlg::SplashMilliseconds + 100);
            openAfterSplashTime = about.isVisible();
            closer.Press(about);
            closed = !about.isVisible();
            // If a key fails to close the box, it is closed here, so exec returns and the failure
            // shows in the expectations.
            if (!closed)
                about.done(QDialog::Rejected);
        });
        about.exec();
        EXPECT_TRUE(openAfterSplashTime) << closer.Name;
        EXPECT_TRUE(closed) << closer.Name;
        EXPECT_EQ(about.OkButton()->text(), "OK");
        EXPECT_EQ(about.VersionEdit()->text(), "Version 1.0.0.11");
    }
}

TEST_F(DialogsTest, ColourEditKeepsItsColoursApart)
{
    cColourEdit edit;
    edit.setText("text");
    const std::uint32_t text = edit.TextColour();
    // COLORREF keeps red in the lowest byte, so 0x0000FF is red and 0x00FF00 green. Setting one
    // colour must leave the other as it was.
    edit.SetBackgroundColour(0x0000FF); // red as COLORREF
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(edit.TextColour(), text);
    edit.SetTextColour(0x00FF00);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 0, 0));

    // The background really paints red.
    edit.resize(120, 24);
    const QImage painted = edit.grab().toImage();
    // Reads a pixel near the right edge, at mid-height, of the painted widget.
    EXPECT_EQ(painted.pixelColor(painted.width() - 4, painted.height() / 2), QColor(255, 0, 0));
}

TEST_F(DialogsTest, AFrenchRunLeavesNoEnglishInFileTypesAboutBoxOrLists)
{
    ASSERT_TRUE(StartApp(0x040C));
    // Four empty answers, one for each file dialog the next four steps open. Each request's
    // filters are recorded in order, and the filter lists are compared against the expected table.
    AnswerNextFileDialogs({"", "", "", ""});
    Frame()->Command(2000)->trigger();
    GetPageAs<ImageSelectDlg>(1)->BrowseSnapshots();
    GetPageAs<ImageSelectDlg>(1)->BrowsePhotos();
    GetPageAs<TitleDlg>(0)->OnSetImage();
    const std::vector<QStringList> expected = {
        {"Fichiers de rapport KSN (*.KRP *.krp)", "Tous les fichiers (*)"},
        {"Fichiers KSN (*.ksn)", "Tous les fichiers (*)"},
        {"Tous les fichiers image (*.jpg *.bmp)", "Fichiers JPEG (*.jpg)", "Fichiers BMP (*.bmp)", "Tous les fichiers (*)"},
        {"Fichiers image (*.jpg *.bmp *.JPG *.BMP)", "Tous les fichiers (*)"},
    };
    ASSERT_EQ(FileDialogRequests().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(FileDialogRequests()[i].Filters, expected[i]) << i;

    CSplashDlg about(true);
    EXPECT_EQ(about.NoticeEdit()->text(), "Des rapports d'inspection thermographique pour vos clients.");

    // Any Portuguese locale gets the Brazilian library: the list says which one it is.
    cLanguageDlg language;
    EXPECT_EQ(language.List()->itemText(9), "Portugais (Brésil)");

    // "Priority" is feminine, "point" masculine: each list has its own "none".
    QComboBox* priority = GetPage(2)->findChild<QComboBox*>("priorityList");
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(priority->itemText(0), "aucune");
}
