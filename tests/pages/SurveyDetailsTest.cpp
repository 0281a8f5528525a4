// The survey details dialog opened from the title page: its values go into the project's extras
// only on OK, instrument and qualification are remembered for the next project, and a faulty
// criteria table or ambient temperature is named and keeps the dialog open.
#include "AppFixture.h"

#include "app/KsnReportWriterDoc.h"
#include "app/MainFrame.h"
#include "pages/title/SurveyDetailsDlg.h"
#include "pages/title/TitleDlg.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orvalen;

// Every test starts the app and works the dialog through the title page's button, by object name,
// as a user would.
class SurveyDetailsTest : public AppFixture {
protected:
    // Clicks "Survey Details..." and runs act on the dialog once it is shown (act must close it).
    // False when no dialog came.
    bool WithDialog(std::function<void(SurveyDetailsDlg*)> act)
    {
        // The modal dialog's event loop blocks the mouse click until the dialog closes. So the
        // work is queued first with a zero-delay timer; it runs inside that loop, polls up to 5000
        // ms for a modal widget of the dialog's type, and hands it to act. seen is read only after
        // the click returns.
        bool seen = false;
        // act is captured by copy; seen is captured by reference so the result reaches the return
        // below.
        QTimer::singleShot(0, [&seen, act] {
            SurveyDetailsDlg* dialog = nullptr;
            seen = QTest::qWaitFor(
                [&dialog] { return (dialog = qobject_cast<SurveyDetailsDlg*>(QApplication::activeModalWidget())) != nullptr; },
                5000);
            if (seen)
                act(dialog);
        });
        // The button is looked up on page 0, the title page.
        auto* button = GetPageAs<TitleDlg>(0)->findChild<QPushButton*>("surveyDetailsButton");
        EXPECT_NE(button, nullptr);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return seen;
    }

    // A missing widget is reported by its object name, and nullptr is returned in that case.
    template <typename T>
    static T* Ctl(QWidget* dialog, const char* name)
    {
        T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void Type(QWidget* dialog, const char* edit, const QString& text)
    {
        auto* e = Ctl<QLineEdit>(dialog, edit);
        // The edit is cleared first so the typed text replaces any value the dialog filled in,
        // such as a remembered instrument.
        e->clear();
        QTest::keyClicks(e, text);
    }

    static void Click(QWidget* dialog, const char* button) { QTest::mouseClick(Ctl<QPushButton>(dialog, button), Qt::LeftButton); }

    // Each call gathers the project again, so it shows what the document holds at that moment.
    ProjectExtras Extras() const { return Frame()->Document()->GatherProject().Extras; }
};

TEST_F(SurveyDetailsTest, OkStoresTheValuesInTheProjectAndRemembersTheUsersOwn)
{
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(WithDialog([](SurveyDetailsDlg* d) {
        Type(d, "instrumentMakeEdit", "Make");
        Type(d, "instrumentModelEdit", "M 7");
        Type(d, "instrumentSerialEdit", "SN-1");
        Type(d, "qualificationLevelEdit", "Level II");
        // The comma is read as a decimal point; the check below expects 21.5.
        Type(d, "ambientEdit", "21,5");
        Type(d, "windEdit", "calm");
        // The combo's item index is taken to match the Table enum's value.
        Ctl<QComboBox>(d, "criteriaCombo")->setCurrentIndex(int(SeverityCriteria::Table::Ambient));
        // Two items not inspected, typed into the table: Tab goes on to the next cell.
        QApplication::setActiveWindow(d);
        // Keys go to QApplication::focusWidget(), which is only right once the dialog is the
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        for (const char* name : {"MCC 4", "UPS"}) {
            // After each add, focus is on the new row's first cell. Tab moves it to the second and
            // third cells and Return ends the edit; the checks below read the three cells back as
            // Name, Location and Reason.
            Click(d, "addNotInspectedButton");
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hall B"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("locked"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        Click(d, "okButton");
    }));
    // A valid dialog closes on OK without any message box.
    EXPECT_TRUE(TakeMessages().empty());
    const ProjectExtras x = Extras();
    EXPECT_EQ(x.Instrument.Make, "Make");
    EXPECT_EQ(x.Instrument.Serial, "SN-1");
    // Nothing was typed for the calibration, so it stays empty.
    EXPECT_TRUE(x.Instrument.Calibrated.isEmpty());
    EXPECT_EQ(x.Thermographer.Level, "Level II");
    EXPECT_EQ(x.Conditions.Ambient, 21.5);
    EXPECT_EQ(x.Conditions.Wind, "calm");
    EXPECT_EQ(x.Criteria.Use, SeverityCriteria::Table::Ambient);
    ASSERT_EQ(x.NotInspected.size(), 2u);
    EXPECT_EQ(x.NotInspected[1].Name, "UPS");
    EXPECT_EQ(x.NotInspected[1].Location, "Hall B");
    EXPECT_EQ(x.NotInspected[1].Reason, "locked");

    // Instrument and qualification are the user's: a new project is offered them; the rest is
    // the project's and goes with it.
    const SettingsStore settings(SettingsPath());
    // The serial is in the settings store under the Survey group at once, without waiting for the
    // app to end.
    EXPECT_EQ(settings.ReadString("Survey", "InstrumentSerial"), QString("SN-1"));
    // NewProject asks whether to save the changed project; the queued No answers it.
    AnswerNextMessages({ResultNo}); // do not save
    Frame()->Document()->NewProject();
    TakeMessages();
    // The new project's extras are all defaults; remembered values appear only in the dialog's
    // edits.
    EXPECT_EQ(Extras(), ProjectExtras());
    ASSERT_TRUE(WithDialog([](SurveyDetailsDlg* d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, "instrumentModelEdit")->text(), "M 7");
        EXPECT_EQ(Ctl<QLineEdit>(d, "qualificationLevelEdit")->text(), "Level II");
        // Wind belongs to the project, so the new project's dialog shows it empty, and its table
        // of items not inspected has no rows.
        EXPECT_EQ(Ctl<QLineEdit>(d, "windEdit")->text(), "");
        EXPECT_EQ(Ctl<QTableView>(d, "notInspectedView")->model()->rowCount(), 0);
        Click(d, "cancelButton");
    }));
    EXPECT_EQ(Extras(), ProjectExtras()); // Cancel keeps nothing
}

TEST_F(SurveyDetailsTest, AFaultyCustomTableOrAmbientIsNamedAndTheDialogStaysOpen)
{
    ASSERT_TRUE(StartApp());
    // this is captured so TakeMessages can be called from inside the dialog.
    ASSERT_TRUE(WithDialog([this](SurveyDetailsDlg* d) {
        auto* combo = Ctl<QComboBox>(d, "criteriaCombo");
        auto* table = Ctl<QTableWidget>(d, "classTable");
        auto* problem = Ctl<QLabel>(d, "criteriaProblemLabel");
        combo->setCurrentIndex(int(SeverityCriteria::Table::Custom));
        // A custom table starts as the similar-components table and can grade.
        ASSERT_EQ(table->rowCount(), 4);
        EXPECT_EQ(table->item(3, 0)->text(), "Major deficiency");
        EXPECT_EQ(problem->text(), "");

        table->item(2, 1)->setText(QStringLiteral("0.5")); // below the class before it
        // The problem label updates as soon as a cell changes, before OK is pressed.
        EXPECT_EQ(problem->text(), "The thresholds of a custom table must rise from class to class.");
        Click(d, "okButton");
        std::vector<MessageRequest> shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        // OK shows the label's text as a message box, and the dialog is not closed.
        EXPECT_EQ(shown[0].Text, problem->text());
        EXPECT_TRUE(d->isVisible());

        table->item(2, 1)->setText(QStringLiteral("6"));
        // Row 2's threshold is put back to a valid value first, so that the priority range check
        // gives the only problem.
        table->item(1, 2)->setText(QStringLiteral("9"));
        EXPECT_EQ(problem->text(), "The priority of a class must be from 1 to 5.");
        table->item(1, 2)->setText(QStringLiteral("2"));
        // Three removals from four rows leave a single class.
        for (int i = 0; i < 3; ++i)
            Click(d, "removeClassButton");
        EXPECT_EQ(problem->text(), "A custom table needs at least two classes.");
        Click(d, "addClassButton");
        // The added class starts with an empty name, so the table has two classes again but fails
        // on the name.
        EXPECT_EQ(problem->text(), "Every class needs a name.");
        table->item(1, 0)->setText(QStringLiteral("Hot"));
        // The comma is read as a decimal point; 7.5 is checked after the dialog closes.
        table->item(1, 1)->setText(QStringLiteral("7,5"));
        EXPECT_EQ(problem->text(), "");

        // Unlike the table, the ambient text is only checked when OK is pressed.
        Type(d, "ambientEdit", "warm");
        Click(d, "okButton");
        shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, "The ambient temperature must be a number.");
        EXPECT_TRUE(d->isVisible());
        // An empty ambient passes, and the project then holds no ambient value at all.
        Type(d, "ambientEdit", "");
        Click(d, "okButton");
    }));
    EXPECT_TRUE(TakeMessages().empty());
    const SeverityCriteria c = Extras().Criteria;
    EXPECT_EQ(c.Use, SeverityCriteria::Table::Custom);
    // Only the classes left in the table are kept: the first preset class and the added one.
    ASSERT_EQ(c.Classes.size(), 2u);
    EXPECT_EQ(c.Classes[1].Name, "Hot");
    EXPECT_EQ(c.Classes[1].From, 7.5);
    EXPECT_FALSE(Extras().Conditions.Ambient);
}
