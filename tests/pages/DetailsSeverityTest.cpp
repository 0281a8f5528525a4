// The details page's survey details and grade driven as a user drives them: the edits reach the
// inspection and its file, and ΔT, the class, the suggested priority with its marker and the load
// warning follow what is typed and chosen.
#include "AppFixture.h"
#include "core/KsnWriter.h"

#include "TextIds.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "document/KrpCodec.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "ui/AppServices.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvalen;
using orvalen::test::KsnWriter;

namespace {

class DetailsSeverityTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        // Cooler on the left half than on the right: the two cursors are 10.5 K apart (20 and 30.5 °C).
        KsnWriter writer;
        writer.SetDisplaySamples([](int x, int) { return static_cast<std::int16_t>(x < 80 ? 2000 : 3000); });
        writer.AddCursorAtDisplay(20, 30);
        writer.AddCursorAtDisplay(120, 60);
        const QString snapshot = PathOf("s.ksn");
        ASSERT_TRUE(writer.WriteFile(QFile::encodeName(snapshot).toStdString()));
        std::vector<SelectionRecord> selections(2, SelectionRecord{snapshot, QString(), {}});
        std::vector<InspectionRecord> records(2);
        ASSERT_TRUE(GetPageAs<ImageSelectDlg>(1)->LoadInspections(selections, records));
        Frame()->View()->SelectTab(2);
    }

    DetailsDlg* Page() const { return GetPageAs<DetailsDlg>(2); }
    ProjectExtras& Project() const { return Frame()->Document()->ProjectSettings(); }
    InspectionRecord& Record(int i) const { return *Page()->Records().GetInspectionRecord(i); }
    template <typename T>
    T* Ctl(const char* name) const
    {
        T* widget = Page()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Entering the page again, as after the survey details dialog changed the criteria.
    void Enter(SeverityCriteria::Table table)
    {
        Project().Criteria.Use = table;
        Page()->EnterPage();
    }
    void Type(const char* edit, const QString& text)
    {
        auto* line = Ctl<QLineEdit>(edit);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    void Choose(const char* list, int index)
    {
        auto* combo = Ctl<QComboBox>(list);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QString Shown(const char* label) const { return Ctl<QLabel>(label)->isHidden() ? QString() : Ctl<QLabel>(label)->text(); }
    bool Marked() const { return !Ctl<QLabel>("priorityDiffersMarker")->isHidden(); }
    bool Warned() const { return !Ctl<QLabel>("lowLoadWarning")->isHidden(); }
};

} // namespace

TEST_F(DetailsSeverityTest, TheGradeFollowsPriorityLoadsAmbientAndUnitAndNeverChangesTheUsersPriority)
{
    Enter(SeverityCriteria::Table::None);
    // Without criteria the page shows no grade.
    EXPECT_EQ(Shown("severityReadout"), QString());
    EXPECT_EQ(Shown("suggestedPriorityLabel"), QString());
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(Warned());

    Enter(SeverityCriteria::Table::Similar);
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Similar component): 10.50 °C – Probable deficiency"));
    EXPECT_EQ(Shown("suggestedPriorityLabel"), QStringLiteral("Suggested: 3"));
    EXPECT_FALSE(Marked()) << "no priority chosen yet";
    Choose("priorityList", 1);
    EXPECT_TRUE(Marked());
    Choose("priorityList", 3);
    EXPECT_FALSE(Marked());
    Choose("priorityList", 5);
    EXPECT_TRUE(Marked());
    Page()->StoreCurrentInspection();
    EXPECT_EQ(Record(0).Priority, 5) << "the user's choice is what is stored";

    // Loads: below 40 % warns; texts without a number or a rated load of 0 warn of nothing.
    Type("measuredLoadEdit", QStringLiteral("6 A"));
    Type("ratedLoadEdit", QStringLiteral("16 A"));
    EXPECT_TRUE(Warned());
    Type("ratedLoadEdit", QStringLiteral("0"));
    EXPECT_FALSE(Warned());
    Type("loadPercentEdit", QStringLiteral("35"));
    EXPECT_TRUE(Warned()) << "Load % counts when the loads give no ratio";
    Type("loadPercentEdit", QStringLiteral("n/a"));
    EXPECT_FALSE(Warned());

    // The load correction with loads that give no ratio cannot grade: dashes, no marker.
    Project().Criteria.LoadCorrection = true;
    Type("measuredLoadEdit", QStringLiteral("full"));
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Similar component): --- – ---"));
    EXPECT_EQ(Shown("suggestedPriorityLabel"), QStringLiteral("Suggested: ---"));
    EXPECT_FALSE(Marked());
    Type("measuredLoadEdit", QStringLiteral("8 A"));
    Type("ratedLoadEdit", QStringLiteral("16 A"));
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Similar component): 42.00 °C – Major deficiency"));
    EXPECT_FALSE(Marked()) << "5 chosen, 5 suggested";
    Project().Criteria.LoadCorrection = false;

    // Over the ambient air: the survey's, until the inspection has its own.
    Project().Conditions.Ambient = 18.0;
    Enter(SeverityCriteria::Table::Ambient);
    EXPECT_EQ(Ctl<QLineEdit>("inspectionAmbientEdit")->placeholderText(), QStringLiteral("18.0"));
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Ambient air): 12.50 °C – Probable deficiency"));
    Type("inspectionAmbientEdit", QStringLiteral("5"));
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Ambient air): 25.50 °C – Serious deficiency"));
    EXPECT_EQ(Shown("suggestedPriorityLabel"), QStringLiteral("Suggested: 4"));

    // Another unit shows ΔT and the ambient temperature in it; what is stored stays.
    QComboBox* unit = Ctl<QComboBox>("unitList");
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    EXPECT_EQ(Ctl<QLineEdit>("inspectionAmbientEdit")->text(), QStringLiteral("41.0"));
    EXPECT_EQ(Shown("severityReadout"), QStringLiteral("ΔT (Ambient air): 45.90 °F – Serious deficiency"));
    Page()->StoreCurrentInspection();
    ASSERT_TRUE(Record(0).Extras.Ambient.has_value());
    EXPECT_DOUBLE_EQ(*Record(0).Extras.Ambient, 5.0);
    unit->setCurrentIndex(0);
    emit unit->activated(0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DetailsSeverityTest, SurveyEditsAreStoredSavedAndShownAgainAndBadAmbientKeepsTheStoredValue)
{
    Enter(SeverityCriteria::Table::None);
    Type("voltageEdit", QStringLiteral("400 V"));
    Type("assetEdit", QStringLiteral("MSB-1/L2"));
    Type("distanceEdit", QStringLiteral("1.5 m"));
    Choose("statusList", 3);
    Type("inspectionAmbientEdit", QStringLiteral("21,5"));
    // Browsing stores the inspection left, as for its other fields.
    QTest::mouseClick(Ctl<QPushButton>("nextButton"), Qt::LeftButton);
    const InspectionExtras& x = Record(0).Extras;
    EXPECT_EQ(x.Voltage, "400 V");
    EXPECT_EQ(x.Asset, "MSB-1/L2");
    EXPECT_EQ(x.Distance, "1.5 m");
    EXPECT_EQ(x.Status, InspectionStatus::RepairedOnSite);
    EXPECT_EQ(x.Ambient, std::optional<double>(21.5));
    EXPECT_EQ(Record(1).Extras, InspectionExtras{}) << "only the inspection edited";
    EXPECT_EQ(Ctl<QLineEdit>("voltageEdit")->text(), QString()) << "the next inspection shows its own";

    // Back: shown again. A text that is no temperature is marked and changes nothing stored.
    QTest::mouseClick(Ctl<QPushButton>("previousButton"), Qt::LeftButton);
    EXPECT_EQ(Ctl<QLineEdit>("assetEdit")->text(), QStringLiteral("MSB-1/L2"));
    EXPECT_EQ(Ctl<QComboBox>("statusList")->currentIndex(), 3);
    EXPECT_EQ(Ctl<QLineEdit>("inspectionAmbientEdit")->text(), QStringLiteral("21.5"));
    Type("inspectionAmbientEdit", QStringLiteral("warm"));
    EXPECT_EQ(Ctl<QLineEdit>("inspectionAmbientEdit")->toolTip(), LoadLocalString(ids::AmbientInvalid));
    Page()->StoreCurrentInspection();
    EXPECT_EQ(Record(0).Extras.Ambient, std::optional<double>(21.5));
    // Emptied: the survey's is used again.
    Type("inspectionAmbientEdit", QString());
    Page()->StoreCurrentInspection();
    EXPECT_EQ(Record(0).Extras.Ambient, std::nullopt);
    Type("inspectionAmbientEdit", QStringLiteral("-3.5"));

    const QString path = PathOf("p.krp");
    AnswerNextFileDialogs({path});
    ASSERT_TRUE(Frame()->Document()->SaveProjectAs());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const KrpReadResult read = ReadKrpProject(file.readAll());
    ASSERT_TRUE(read.Ok());
    const InspectionExtras& saved = read.Project.Records[0].Extras;
    EXPECT_EQ(saved.Voltage, "400 V");
    EXPECT_EQ(saved.Status, InspectionStatus::RepairedOnSite);
    EXPECT_EQ(saved.Ambient, std::optional<double>(-3.5));
    EXPECT_TRUE(TakeMessages().empty());

    AnswerNextMessages({ResultNo}); // do not save again
    Frame()->Document()->NewProject();
    ASSERT_TRUE(Frame()->Document()->ReadProject(path));
    Frame()->View()->SelectTab(2);
    EXPECT_EQ(Ctl<QLineEdit>("voltageEdit")->text(), QStringLiteral("400 V"));
    EXPECT_EQ(Ctl<QLineEdit>("distanceEdit")->text(), QStringLiteral("1.5 m"));
    EXPECT_EQ(Ctl<QLineEdit>("inspectionAmbientEdit")->text(), QStringLiteral("-3.5"));
}
