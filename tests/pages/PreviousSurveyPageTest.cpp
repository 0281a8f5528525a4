// File > "Previous Survey..." and the details page's note of it: the matched previous inspection's
// date, ΔT, priority and fault text, "new" for an unmatched one, the reason for a survey that
// cannot be read, and a project never linked to itself.
#include "AppFixture.h"
#include "core/KsnWriter.h"

#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "document/KrpCodec.h"
#include "pages/details/DetailsDlg.h"
#include "pages/details/PreviousSurveyBlock.h"
#include "TextIds.h"

#include <QAction>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orvalen;

// Each test starts the full application. Page index 2 is the details page that holds the
// previous-survey block.
class PreviousSurveyPageTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    DetailsDlg* Page() const { return GetPageAs<DetailsDlg>(2); }
    QWidget* Block() const { return Page()->findChild<QWidget*>(QStringLiteral("previousSurveyBlock")); }
    // Reads the label's tooltip and returns "(none)" when no label has that name, so a missing
    // control fails the comparison instead of dereferencing null.
    QString Line(const char* name) const
    {
        const QLabel* label = Page()->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->toolTip() : QStringLiteral("(none)");
    }

    // A snapshot whose first cursor reads `difference` degrees above its second.
    QString Snapshot(const QString& name, double difference)
    {
        test::KsnWriter writer;
        writer.Emissivity = 100;
        // With 12.5 the hot samples are 2500 + 1250 = 3750 against 2500. The summary later shows
        // that difference as 12.50 °C.
        const auto hot = std::int16_t(2500 + difference * 100);
        writer.SetDisplaySamples([hot](int x, int) { return std::int16_t(x < 80 ? hot : 2500); });
        // Columns below x = 80 are hot, so the cursor at x = 40 lands on the hot side and the one
        // at x = 120 on the base level.
        writer.AddCursorAtDisplay(40, 60);
        writer.AddCursorAtDisplay(120, 60);
        const QString path = PathOf(name);
        EXPECT_TRUE(writer.WriteFile(QFile::encodeName(path).toStdString()));
        return path;
    }

    // The cursor numbers 1 and 2 select the two cursors placed by Snapshot, in that order. Name is
    // copied from Equipment.
    static InspectionRecord Record(const char* location, const char* equipment, int priority, const char* fault)
    {
        InspectionRecord r;
        r.Location = QString::fromUtf8(location);
        r.Equipment = QString::fromUtf8(equipment);
        r.Name = r.Equipment;
        r.Priority = priority;
        r.FaultAction = QString::fromUtf8(fault);
        r.FirstCursor = 1;
        r.SecondCursor = 2;
        return r;
    }

    // Last year's survey of one breaker and this year's of the breaker and a new fan, saved and
    // opened as the user would.
    QString OpenThisYear(const QString& link)
    {
        ReportProject older;
        // The fault text holds a CRLF line break. The page expects it shown as "Loose terminal.
        // Retorque it." on one line.
        InspectionRecord breaker = Record("Bay 4", "Breaker", 4, "Loose terminal.\r\nRetorque it.");
        breaker.InspectedHasDate = true;
        breaker.InspectedDate = OleDateTime::FromDateTime(QDate(2024, 6, 3));
        older.Selections.push_back({Snapshot(QStringLiteral("old.ksn"), 12.5), QString(), {}});
        older.Records.push_back(breaker);
        WriteFile(QStringLiteral("2024.KRP"), WriteKrpProject(older));

        ReportProject newer;
        const QString snapshot = Snapshot(QStringLiteral("new.ksn"), 3);
        newer.Selections = {{snapshot, QString(), {}}, {snapshot, QString(), {}}};
        // " bay 4"/"BREAKER" differ from "Bay 4"/"Breaker" by a leading space and case, yet the
        // first test expects them matched. "Roof"/"Fan" has no counterpart, so it should show as
        // new.
        newer.Records = {Record(" bay 4", "BREAKER", 2, ""), Record("Roof", "Fan", 1, "")};
        // The link is stored exactly as passed: relative, pointing at a missing folder, or empty
        // for no link.
        newer.Extras.PreviousSurvey = link;
        const QString path = WriteFile(QStringLiteral("2025.KRP"), WriteKrpProject(newer));
        // The project is opened through the document, so the link is resolved as it would be when
        // a user opens the file.
        EXPECT_TRUE(Frame()->Document()->ReadProject(path));
        Frame()->View()->SelectTab(2);
        return path;
    }
};

TEST_F(PreviousSurveyPageTest, ShowsTheMatchedFindingOrNewAndStaysWithinThePage)
{
    OpenThisYear(QStringLiteral("2024.KRP"));
    ASSERT_NE(Block(), nullptr);
    EXPECT_TRUE(Block()->isVisible());
    // The date 2024-06-03 appears as "3rd Jun 24". ΔT and priority come from the older record
    // (12.5, priority 4), not this year's (3, priority 2).
    EXPECT_EQ(Line("previousSurveySummary"), QStringLiteral("Previous Survey: 3rd Jun 24   \u0394T: 12.50 \u00B0C   Priority: 4"));
    EXPECT_EQ(Line("previousSurveyFault"), QStringLiteral("Loose terminal. Retorque it."));
    // Read only, within the page, and over none of the page's other controls.
    EXPECT_EQ(Block()->findChildren<QLineEdit*>().size(), 0);
    EXPECT_LE(Block()->geometry().right(), Page()->width());
    EXPECT_LE(Block()->geometry().bottom(), Page()->height());
    // Only visible direct children of the page are checked, so hidden controls may overlap the
    // block.
    for (const QWidget* other : Page()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != Block() && other->isVisible())
            EXPECT_FALSE(other->geometry().intersects(Block()->geometry())) << other->objectName().toStdString();
    }

    QTest::mouseClick(Page()->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    // The second row, Roof/Fan, has no match in last year's survey.
    EXPECT_EQ(Line("previousSurveySummary"), QStringLiteral("Previous Survey: New: not in the previous survey"));
    EXPECT_EQ(Line("previousSurveyFault"), QString());
}

TEST_F(PreviousSurveyPageTest, ASurveyThatCannotBeReadKeepsItsLinkAndSaysWhy)
{
    OpenThisYear(QStringLiteral("gone/2024.KRP"));
    EXPECT_TRUE(Block()->isVisible());
    // The message shows the link resolved against the project's folder, while the stored setting
    // keeps the relative form.
    EXPECT_EQ(Line("previousSurveySummary"),
              QStringLiteral("Previous Survey: The previous survey %1 could not be read: No such file or directory")
                  .arg(PathOf("gone/2024.KRP")));
    EXPECT_EQ(Frame()->Document()->ProjectSettings().PreviousSurvey, QStringLiteral("gone/2024.KRP"));
}

TEST_F(PreviousSurveyPageTest, TheMenuLinksRefusesTheProjectItselfAndRemovesTheLink)
{
    const QString path = OpenThisYear(QString());
    EXPECT_FALSE(Block()->isVisible()) << "no link, no note";
    QAction* command = Frame()->Command(cmd::FilePreviousSurvey);
    ASSERT_NE(command, nullptr);

    // Earlier messages are discarded so the size check below counts only what the command says.
    TakeMessages();
    // The file dialog is answered with the open project's own path.
    AnswerNextFileDialogs({path});
    command->trigger();
    const std::vector<MessageRequest> refused = TakeMessages();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].Text, QStringLiteral("A project cannot be its own previous survey."));
    EXPECT_TRUE(Frame()->Document()->ProjectSettings().PreviousSurvey.isEmpty());

    AnswerNextFileDialogs({PathOf("2024.KRP")});
    command->trigger();
    EXPECT_TRUE(TakeMessages().empty());
    // The chosen absolute path is stored relative to the project's folder.
    EXPECT_EQ(Frame()->Document()->ProjectSettings().PreviousSurvey, QStringLiteral("2024.KRP")) << "relative to the project";
    EXPECT_TRUE(Block()->isVisible());
    EXPECT_TRUE(Line("previousSurveySummary").contains(QStringLiteral("12.50")));

    // Saved elsewhere, the link still names last year's file.
    QDir().mkpath(PathOf("copy"));
    AnswerNextFileDialogs({PathOf("copy/2025.KRP")});
    // Saving into copy/ rewrites the relative link so it still reaches the same file, giving
    // "../2024.KRP".
    ASSERT_TRUE(Frame()->Document()->SaveProjectAs());
    EXPECT_EQ(Frame()->Document()->ProjectSettings().PreviousSurvey, QStringLiteral("../2024.KRP"));

    // With a link, the command offers another survey or removing it (the second button).
    AnswerNextMessages({ResultNo});
    command->trigger();
    EXPECT_TRUE(Frame()->Document()->ProjectSettings().PreviousSurvey.isEmpty());
    EXPECT_FALSE(Block()->isVisible());
}
