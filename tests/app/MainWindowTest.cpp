/*
 * Drives the running main window through the fixture: StartApp builds the frame,
 * AnswerNextMessages queues the answers to the next message boxes, and TakeMessages collects what
 * was shown. The tests cover the save question on each exit route, switching tabs by key with
 * wrap-around, which page each tab shows and where, the tab control keeping its grown size, and
 * the language dialog's store-and-restart rule. The last two tests call the static
 * CMainFrame::StartGeometry directly and need no running app.
 */
#include "AppFixture.h"

#include "TextIds.h"
#include "app/KsnReportWriterView.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "ui/PageBase.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvalen;

class MainWindowTest : public AppFixture {};

TEST_F(MainWindowTest, ExitPromptNoQuitsAndCancelStays)
{
    ASSERT_TRUE(StartApp());
    // Cancel on the save question must abort the close: no quit is posted and the frame stays
    // visible.
    AnswerNextMessages({ResultCancel});
    Frame()->close();
    EXPECT_FALSE(App()->QuitPosted());
    EXPECT_TRUE(Frame()->isVisible());
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Save changes to Untitled ?");
    EXPECT_EQ(shown[0].Icon, IconQuestion);
    EXPECT_EQ(shown[0].Buttons, ButtonsYesNoCancel);

    // No discards the unsaved Untitled project, so this exit route goes ahead and posts the quit.
    AnswerNextMessages({ResultNo});
    Frame()->Command(57665)->trigger();
    EXPECT_TRUE(App()->QuitPosted());
}

TEST_F(MainWindowTest, ExitAsksOnceAndEndsTheRunningEventLoop)
{
    // In a running event loop, as the program runs: leaving it must not close the window again,
    // which would ask the question a second time.
    struct Route {
        const char* Name;
        std::function<void(CMainFrame*)> Exit;
    };
    const Route routes[] = {
        {"File > Exit", [](CMainFrame* frame) { frame->Command(cmd::FileExit)->trigger(); }},
        {"close box", [](CMainFrame* frame) { frame->close(); }},
    };
    // Lets a quit end the event loop entered below, so a finished exit makes exec return 0.
    QuitsEventLoop = true;
    for (const Route& route : routes) {
        ASSERT_TRUE(StartApp()) << route.Name;
        AnswerNextMessages({ResultNo});
        CMainFrame* frame = Frame();
        // A zero-delay timer, so the exit runs only after exec has started the loop it has to end.
        QTimer::singleShot(0, frame, [frame, &route] { route.Exit(frame); });
        // Should the loop not end, the test ends it and fails instead of hanging.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(10000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << route.Name;
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u) << route.Name;
        EXPECT_EQ(shown[0].Text, "Save changes to Untitled ?");
        // Each route needs a fresh app, because the previous one has quit.
        StopApp();
    }
}

TEST_F(MainWindowTest, KeysSwitchTabsFromInsideAPageAndWrapAround)
{
    ASSERT_TRUE(StartApp());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    CKsnReportWriterView* view = Frame()->View();
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int From;
        int To;
    };
    // Three tabs, 0 to 2: Ctrl+Tab from 2 wraps to 0 and Ctrl+Shift+Tab from 0 wraps to 2, while
    // both Page cases start from the middle tab.
    const Case cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 0, 1},
        {"Ctrl+Tab at the end", Qt::Key_Tab, Qt::ControlModifier, 2, 0},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0, 2},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 1, 2},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 1, 0},
    };
    for (const Case& c : cases) {
        view->SelectTab(c.From);
        // From a multi-line edit or a list, which take Tab and Page keys for themselves.
        QWidget* inside = nullptr;
        // Takes the first enabled, focusable scroll area on the starting page; the case fails if
        // the page has none.
        for (QAbstractScrollArea* area : view->GetPage(c.From)->findChildren<QAbstractScrollArea*>()) {
            if (area->isEnabled() && area->focusPolicy() != Qt::NoFocus) {
                inside = area;
                break;
            }
        }
        ASSERT_NE(inside, nullptr) << c.Name;
        inside->setFocus();
        ASSERT_TRUE(inside->hasFocus()) << c.Name;
        QTest::keyClick(inside, c.Key, c.Modifiers);
        EXPECT_EQ(view->CurrentTab(), c.To) << c.Name;
        // The view's own index and the tab bar must agree, so the key handler has to move both.
        EXPECT_EQ(view->TabBar()->currentIndex(), c.To) << c.Name;
    }
}

TEST_F(MainWindowTest, TabsKeepEachPagesStateAndLayOutPages)
{
    ASSERT_TRUE(StartApp());
    CKsnReportWriterView* view = Frame()->View();
    EXPECT_TRUE(view->GetPage(0)->isVisibleTo(view));
    view->SelectTab(1);
    EXPECT_EQ(view->CurrentTab(), 1);
    EXPECT_FALSE(view->GetPage(0)->isVisibleTo(view));
    EXPECT_TRUE(view->GetPage(1)->isVisibleTo(view));
    // The shown page sits directly below the tab row.
    EXPECT_EQ(view->GetPage(1)->y(), CKsnReportWriterView::TabRowHeight);
    view->SelectTab(2);
    EXPECT_EQ(view->CurrentTab(), 2);
    EXPECT_TRUE(view->GetPage(2)->isVisibleTo(view));
    // The pages keep their natural template sizes as scroll ranges.
    EXPECT_EQ(view->PageRect(1).size(), QSize(966, 666));
    EXPECT_EQ(view->PageRect(0).size(), QSize(930, 569));
}

TEST_F(MainWindowTest, TabControlGrowsButNeverShrinks)
{
    ASSERT_TRUE(StartApp());
    CKsnReportWriterView* view = Frame()->View();
    // Enlarging the frame widens the tab control to at least the viewport; qWait lets the resize
    // events run.
    Frame()->resize(1500, 1100);
    QTest::qWait(10);
    EXPECT_GE(view->TabControl()->width(), view->viewport()->width());
    EXPECT_GT(view->TabControl()->width(), 1200);
    // After shrinking, the control keeps the size it grew to, at least 1200 by 900.
    Frame()->resize(700, 500);
    QTest::qWait(10);
    EXPECT_GE(view->TabControl()->width(), 1200);
    EXPECT_GE(view->TabControl()->height(), 900);
}

TEST_F(MainWindowTest, LanguageDialogStoresANewChoiceAndAsksForARestart)
{
    // With the US locale and nothing stored, the dialog preselects code 8, derived from the
    // locale; list positions are the language codes.
    ASSERT_TRUE(StartApp(EnglishUs));
    // Nothing stored yet: choosing the derived language stores it and asks for a restart.
    {
        cLanguageDlg dialog;
        EXPECT_EQ(dialog.List()->currentIndex(), 8);
        EXPECT_EQ(dialog.List()->count(), 10);
        EXPECT_EQ(dialog.List()->itemText(3), "Spanish");
        dialog.accept();
    }
    // Accept stores the choice and, because it differs from what was stored (nothing), asks for a
    // restart.
    EXPECT_EQ(App()->StoredLanguage(), 8);
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Please restart the program to apply the settings.");
    EXPECT_EQ(shown[0].Icon, IconInformation);

    // The same choice again: nothing stored, no message.
    {
        cLanguageDlg dialog;
        dialog.accept();
    }
    EXPECT_TRUE(TakeMessages().empty());

    // Cancel stores nothing.
    {
        cLanguageDlg dialog;
        dialog.List()->setCurrentIndex(0);
        dialog.reject();
    }
    EXPECT_EQ(App()->StoredLanguage(), 8);
}

TEST_F(MainWindowTest, LanguageCommandOpensTheDialogFromTheToolsMenu)
{
    ASSERT_TRUE(StartApp());
    bool seen = false;
    // Trigger shows the dialog modally, so this zero-delay timer fires inside the dialog's own
    // loop; it picks code 2 and clicks button1, which accepts it. Without that nested loop, seen
    // would stay false.
    QTimer::singleShot(0, [&] {
        auto* dialog = Frame()->findChild<cLanguageDlg*>();
        seen = dialog && dialog->isVisible();
        if (dialog) {
            dialog->List()->setCurrentIndex(2);
            QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
        }
    });
    Frame()->Command(32771)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(App()->StoredLanguage(), 2);
}

TEST(MainFramePlacement, TheFrameNotTheClientAreaIsCentredAt980By750)
{
    struct Case {
        QSize Screen;
        QMargins Frame;
        bool Maximised;
        QRect Client;
    };
    // A 980 x 750 frame centred on 1920 x 1080 starts at ((1920-980)/2, (1080-750)/2) = (470,
    // 165), and the client is that rectangle less the margins: 972 x 718. On 1280 x 700 the top
    // would be -25, so it is held at 0, which gives a 976 x 728 client. The 1024 x 768 case
    // expects a maximised start, and no client is checked.
    const Case cases[] = {
        {{1920, 1080}, {4, 28, 4, 4}, false, {470 + 4, 165 + 28, 980 - 8, 750 - 32}},
        {{1920, 1080}, {}, false, {470, 165, 980, 750}},
        {{1280, 700}, {2, 20, 2, 2}, false, {150 + 2, 0 + 20, 976, 728}}, // too low: top edge at 0
        {{1024, 768}, {4, 28, 4, 4}, true, {}},
    };
    for (const Case& c : cases) {
        const CMainFrame::StartPlacement p = CMainFrame::StartGeometry(c.Screen, c.Frame);
        EXPECT_EQ(p.Maximised, c.Maximised) << c.Screen.width();
        if (!c.Maximised) {
            EXPECT_EQ(p.Client, c.Client) << c.Screen.width();
            // Adding the margins back must give the 980 x 750 frame.
            EXPECT_EQ(p.Client.marginsAdded(c.Frame).size(), QSize(980, 750));
        }
    }
}

TEST(MainFramePlacement, AWindowGrowsToShowTheWidestPageWholeAsFarAsTheScreenAllows)
{
    struct Case {
        QSize Screen;
        QSize Content;
        QRect Client;
    };
    const QMargins frame(4, 28, 4, 4);
    // The client is the larger of the default 972 x 718 and the content, capped at the screen less
    // the margins. For example, 1200 x 760 makes a 1208 x 792 frame at ((1920-1208)/2,
    // (1080-792)/2) = (356, 144). On 1280 x 800, a width of 1400 caps to 1272 and a height of 900
    // caps to 768, which puts the frame at x 0 or y 0.
    const Case cases[] = {
        {{1920, 1080}, {900, 600}, {470 + 4, 165 + 28, 972, 718}},   // smaller pages: 980 x 750 stays
        {{1920, 1080}, {1200, 760}, {356 + 4, 144 + 28, 1200, 760}}, // centred at the pages' size
        {{1280, 800}, {1400, 700}, {0 + 4, 25 + 28, 1272, 718}},     // no wider than the screen
        {{1280, 800}, {1200, 900}, {36 + 4, 0 + 28, 1200, 768}},     // nor higher
    };
    for (const Case& c : cases) {
        const CMainFrame::StartPlacement p = CMainFrame::StartGeometry(c.Screen, frame, c.Content);
        EXPECT_FALSE(p.Maximised);
        EXPECT_EQ(p.Client, c.Client) << c.Content.width() << "x" << c.Content.height();
    }
}
