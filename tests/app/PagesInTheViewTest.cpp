// The view and the document work the pages through their common hooks: a tab change leaves and
// enters pages, and one gathered project serves both Save and Generate Report.
#include "AppFixture.h"

#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvalen;

class PagesInTheViewTest : public AppFixture {
protected:
    // Loads two inspections, Panel 1 and Panel 2, both selecting one written snapshot, so each
    // test starts with filled pages.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        test::KsnWriter writer;
        writer.AddCursorAtDisplay(40, 60);
        const QString snapshot = PathOf(QStringLiteral("s.ksn"));
        ASSERT_TRUE(writer.WriteFile(QFile::encodeName(snapshot).toStdString()));
        for (int i = 1; i <= 2; ++i) {
            Loaded.Selections.push_back(SelectionRecord{snapshot, QString(), {}});
            InspectionRecord record;
            record.Name = QStringLiteral("Panel %1").arg(i);
            Loaded.Records.push_back(record);
        }
        ASSERT_TRUE(Select()->LoadInspections(Loaded.Selections, Loaded.Records));
        // Drops whatever loading reported, so the tests can demand an empty message queue.
        TakeMessages();
    }

    CKsnReportWriterView* View() const { return Frame()->View(); }
    // Pages by tab position: 0 is the title page, 1 image select, 2 details.
    TitleDlg* Title() const { return GetPageAs<TitleDlg>(0); }
    ImageSelectDlg* Select() const { return GetPageAs<ImageSelectDlg>(1); }
    DetailsDlg* Details() const { return GetPageAs<DetailsDlg>(2); }

    // Finds a child by object name; a missing one is recorded as a failure but still returned as
    // null.
    template <typename T>
    T* Ctl(QWidget* page, const char* name) const
    {
        T* widget = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    ReportProject Loaded;
};

TEST_F(PagesInTheViewTest, LeavingATabKeepsWhatIsOnScreenAndTheDetailsTabOpensOnInspectionOne)
{
    // Typed on the title page, not yet taken by the page.
    Ctl<QLineEdit>(Title(), "companyEdit")->setText(QStringLiteral("Typed Co"));
    // Leaving tab 0 takes the typed text into the title page's data.
    View()->SelectTab(2);
    EXPECT_EQ(Title()->GetTitleData().Company, "Typed Co");
    // The details page counts inspections from 1, while Records() indexes from 0: inspection 2 is
    // record 1.
    EXPECT_EQ(Details()->GetCurrentInspection(), 1);

    QTest::mouseClick(Ctl<QPushButton>(Details(), "nextButton"), Qt::LeftButton);
    ASSERT_EQ(Details()->GetCurrentInspection(), 2);
    Ctl<QLineEdit>(Details(), "nameEdit")->setText(QStringLiteral("Changed on screen"));
    View()->SelectTab(0);
    EXPECT_EQ(Details()->Records().GetInspectionRecord(1)->Name, "Changed on screen");
    EXPECT_EQ(Details()->Records().GetInspectionRecord(0)->Name, "Panel 1");

    // Back on the details tab: inspection 1 again, whatever was shown when it was left.
    View()->SelectTab(2);
    EXPECT_EQ(Details()->GetCurrentInspection(), 1);
    EXPECT_EQ(Ctl<QLineEdit>(Details(), "nameEdit")->text(), "Panel 1");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PagesInTheViewTest, TheGatheredProjectTakesUnleftEditsAndIsWhatSaveWrites)
{
    View()->SelectTab(2);
    // Neither edit is taken by a tab change first.
    Ctl<QLineEdit>(Details(), "nameEdit")->setText(QStringLiteral("Main board"));
    Ctl<QLineEdit>(Title(), "companyEdit")->setText(QStringLiteral("Riverside Park"));

    // GatherProject reads what both pages show: the first record takes the typed name, while the
    // second stays as loaded.
    const ReportProject gathered = Frame()->Document()->GatherProject();
    EXPECT_EQ(gathered.Title.Company, "Riverside Park");
    EXPECT_EQ(gathered.Selections, Loaded.Selections);
    ASSERT_EQ(gathered.Records.size(), 2u);
    EXPECT_EQ(gathered.Records[0].Name, "Main board");
    EXPECT_EQ(gathered.Records[1], Loaded.Records[1]);

    const QString path = PathOf(QStringLiteral("gathered.KRP"));
    // Queues the path that the Save As file dialog will return.
    AnswerNextFileDialogs({path});
    Frame()->Document()->SaveProjectAs();
    EXPECT_TRUE(TakeMessages().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const KrpReadResult saved = ReadKrpProject(file.readAll());
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Project, gathered);

    // Read back into the pages, the project gathers as it was saved.
    AnswerNextMessages({ResultNo});
    Frame()->Document()->NewProject();
    ASSERT_EQ(Select()->GetInspectionCount(), 0);
    // Reading back the saved file and gathering again must give the same project.
    ASSERT_TRUE(Frame()->Document()->ReadProject(path));
    EXPECT_EQ(Frame()->Document()->GatherProject(), gathered);
}
