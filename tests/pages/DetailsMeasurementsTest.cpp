// The details page's measurement column driven as a user drives it: tools placed, moved and
// deleted with the mouse, the table, corrected parameters, the palette, the project's scale and
// the colour bar, and all of it kept through save and open.
#include "AppFixture.h"
#include "core/KsnWriter.h"

#include "analysis/MeasurementTableModel.h"
#include "analysis/TemperatureField.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "document/KrpCodec.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "platform/FsPath.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace orvalen;
using orvalen::test::KsnWriter;

namespace {

// Each test starts with the application running and one snapshot written to a test path with two
// cursors. That snapshot is loaded as two inspections, and the details tab shows the first. A
// fatal assertion in SetUp stops the test body from running, so no test sees a half-built page.
class DetailsMeasurementsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        // Warmer to the right; emissivity 0.95, reflected 20 degrees.
        KsnWriter writer;
        // The assertions further down read these raw values back as 20.0 °C and 0.95, so the
        // snapshot stores them scaled by 100.
        writer.ReflectedTemperature = 2000;
        writer.Emissivity = 95;
        // Samples rise 10 per column and 1 per row, so no two nearby cells read alike: cell (30,
        // 40) gives 2340 and cell (31, 40) gives 2350.
        writer.SetDisplaySamples([](int x, int y) { return static_cast<std::int16_t>(2000 + 10 * x + y); });
        // These two cursors become rows 0 and 1 of the measurement table, ahead of any tool.
        writer.AddCursorAtDisplay(20, 30);
        writer.AddCursorAtDisplay(100, 60);
        Snapshot = PathOf("s.ksn");
        ASSERT_TRUE(writer.WriteFile(QFile::encodeName(Snapshot).toStdString()));
        // Both inspections use the same snapshot. The second inspection is there so a test can
        // check that edits reach only the inspection being shown.
        std::vector<SelectionRecord> selections(2, SelectionRecord{Snapshot, QString(), {}});
        std::vector<InspectionRecord> records(2);
        ASSERT_TRUE(Images()->LoadInspections(selections, records));
        // Tab index 2 is the page that Page() fetches as a DetailsDlg.
        Frame()->View()->SelectTab(2);
        Page()->ShowFirstInspection();
    }

    DetailsDlg* Page() const { return GetPageAs<DetailsDlg>(2); }
    ImageSelectDlg* Images() const { return GetPageAs<ImageSelectDlg>(1); }
    // The current inspection number starts at 1, so 1 is subtracted to index the records. The
    // record is looked up again on each call and a reference is returned, so every call sees the
    // page's latest edits.
    InspectionExtras& Extras() const { return Page()->Records().GetInspectionRecord(Page()->GetCurrentInspection() - 1)->Extras; }
    template <typename T>
    T* Ctl(const char* name) const
    {
        // The widget is found by its object name at any depth under the page. A missing name is
        // reported with that name, but the null is still returned to the caller.
        T* widget = Page()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QAbstractItemModel* Table() const { return Ctl<QTableView>("measurementTable")->model(); }
    // Reads the cell's display text from the model, not from the drawn view.
    QString Cell(int row, int column) const { return Table()->index(row, column).data().toString(); }

    // A page point over picture cell (x, y): the thermal half maps 160 x 120 cells onto its pixels.
    QPoint Over(int x, int y) const
    {
        // The offset +0.5 aims at the centre of a cell, so rounding to whole pixels cannot land on
        // a neighbouring cell's border. The horizontal scale uses the thermal half's fixed width,
        // and the vertical scale uses the area's height. Adding the area's top-left turns the
        // result into page coordinates, because the mouse events go to the page itself.
        const QWidget* area = Ctl<QWidget>("pictureArea");
        return area->geometry().topLeft()
            + QPoint(qRound((x + 0.5) * DetailsDlg::ThermalWidth / cKSN::kWidth), qRound((y + 0.5) * area->height() / cKSN::kHeight));
    }
    // setCurrentIndex emits currentIndexChanged, which is how the page learns of the tool. Index 1
    // is the spot and index 2 the box.
    void ChooseTool(int index) { Ctl<QComboBox>("toolList")->setCurrentIndex(index); }
    void Drag(QPoint from, QPoint to)
    {
        // The drag is a press, exactly one move and a release, so a tool jumps straight to the end
        // point.
        QTest::mousePress(Page(), Qt::LeftButton, {}, from);
        // The move event is built by hand so that it reports the left button as held, which is the
        // state a drag reads between press and release.
        QMouseEvent move(QEvent::MouseMove, to, Page()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Page(), &move);
        QTest::mouseRelease(Page(), Qt::LeftButton, {}, to);
    }

    // Path of the written snapshot, reopened by the corrected-parameters test to compute the
    // expected readout.
    QString Snapshot;
};

} // namespace

TEST_F(DetailsMeasurementsTest, ClicksAndDragsPlaceMoveAndDeleteToolsAndTheTableFollows)
{
    ChooseTool(1); // spot
    QTest::mouseClick(Page(), Qt::LeftButton, {}, Over(30, 40));
    ChooseTool(2); // box
    // The box covers both end cells: 70 − 50 + 1 = 21 wide and 30 − 20 + 1 = 11 high, as asserted
    // below.
    Drag(Over(50, 20), Over(70, 30));
    ASSERT_EQ(Extras().Tools.size(), 2u);
    // Each kind of tool is numbered on its own, so the first spot and the first box are both
    // number 1.
    EXPECT_EQ(Extras().Tools[0].Name, "Sp1");
    EXPECT_EQ((std::array{Extras().Tools[0].X, Extras().Tools[0].Y}), (std::array{30, 40}));
    EXPECT_EQ(Extras().Tools[1].Name, "Bx1");
    EXPECT_EQ((std::array{Extras().Tools[1].X, Extras().Tools[1].Y, Extras().Tools[1].Width, Extras().Tools[1].Height}),
              (std::array{50, 20, 21, 11}));
    EXPECT_TRUE(Page()->Records().GetInspectionRecord(1)->Extras.Tools.empty()) << "only the shown inspection";
    // Placing tools must raise no message box.
    EXPECT_TRUE(TakeMessages().empty());

    // Two cursors, then the tools; the pen draws no line while a tool is chosen.
    ASSERT_EQ(Table()->rowCount(), 4);
    // Rows 0 and 1 hold the two snapshot cursors.
    EXPECT_EQ(Cell(2, MeasurementTableModel::NameColumn), "Sp1");
    EXPECT_EQ(Cell(3, MeasurementTableModel::NameColumn), "Bx1");
    // Pen strokes live on the selection record, not the inspection. This check shows the clicks
    // made with a tool chosen drew no line.
    EXPECT_TRUE(Images()->GetSelectionRecord(0)->Strokes.empty());

    // Dragging the spot moves it (the box keeps its place); a drag past the edge stops there.
    Drag(Over(30, 40), Over(35, 44));
    // The drag began on the spot's own cell, so the spot moved by (5, 4).
    EXPECT_EQ((std::array{Extras().Tools[0].X, Extras().Tools[0].Y}), (std::array{35, 44}));
    // Cell (60, 20) lies inside the box (x from 50 to 70, y from 20 to 30), so this grabs the box.
    // Page point (0, 0) is up and left of the picture, so the box stops at cell (0, 0).
    Drag(Over(60, 20), QPoint(0, 0));
    EXPECT_EQ((std::array{Extras().Tools[1].X, Extras().Tools[1].Y}), (std::array{0, 0}));
    EXPECT_EQ(Extras().Tools[1].Width, 21);

    // The box is selected after its move: Delete takes it away, and its row.
    QTest::mouseClick(Ctl<QPushButton>("deleteToolButton"), Qt::LeftButton);
    // Only the box is removed, because the selection followed the last tool moved.
    ASSERT_EQ(Extras().Tools.size(), 1u);
    EXPECT_EQ(Extras().Tools[0].Name, "Sp1");
    // The remaining rows are the two cursors and Sp1.
    EXPECT_EQ(Table()->rowCount(), 3);

    // The hot and cold points are switches.
    Ctl<QCheckBox>("hotSpotCheck")->click();
    // Hot and cold points are stored as tools, after Sp1, so the count goes from 1 to 3.
    Ctl<QCheckBox>("coldSpotCheck")->click();
    EXPECT_EQ(Extras().Tools.size(), 3u);
    EXPECT_EQ(Cell(3, MeasurementTableModel::NameColumn), "Hs1");
    Ctl<QCheckBox>("hotSpotCheck")->click();
    // Unchecking the hot spot removes its tool, which moves Cs1 up to index 1.
    EXPECT_EQ(Extras().Tools.size(), 2u);
    EXPECT_EQ(Extras().Tools[1].Name, "Cs1");
}

TEST_F(DetailsMeasurementsTest, TheEleventhToolIsRefusedWithAMessage)
{
    ChooseTool(1);
    // Spots go 12 cells apart along row 60, so no click lands on a spot placed before it.
    for (int i = 0; i < InspectionExtras::kMaxTools; ++i)
        QTest::mouseClick(Page(), Qt::LeftButton, {}, Over(10 + 12 * i, 60));
    EXPECT_TRUE(TakeMessages().empty());
    // Cell (5, 100) is away from every placed spot, so this click asks for a new tool beyond the
    // limit.
    QTest::mouseClick(Page(), Qt::LeftButton, {}, Over(5, 100));
    EXPECT_EQ(Extras().Tools.size(), std::size_t(InspectionExtras::kMaxTools));
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_FALSE(Ctl<QCheckBox>("hotSpotCheck")->isChecked());
    // The hot point counts against the same limit, so it is refused with its own message.
    Ctl<QCheckBox>("hotSpotCheck")->click();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_FALSE(Ctl<QCheckBox>("hotSpotCheck")->isChecked()) << "the switch shows what the inspection has";
}

TEST_F(DetailsMeasurementsTest, CorrectedParametersReachEveryReadoutAndTheCamerasAreRestored)
{
    auto* emissivity = Ctl<QDoubleSpinBox>("correctedEmissivityEdit");
    auto* reflected = Ctl<QDoubleSpinBox>("correctedReflectedEdit");
    // Both edits start from the camera's values.
    EXPECT_DOUBLE_EQ(emissivity->value(), 0.95);
    EXPECT_DOUBLE_EQ(reflected->value(), 20.0);
    EXPECT_EQ(emissivity->minimum(), 0.01);
    EXPECT_EQ(emissivity->maximum(), 1.0);
    // Kept so the test can show, at the end, that restoring the camera values brings back this
    // exact text.
    const QString cameraFirst = Ctl<QLineEdit>("firstReadout")->text();

    // The spin boxes store into the inspection's extras as soon as their value changes. The
    // assertions that follow read them without moving to another inspection.
    emissivity->setValue(0.80);
    reflected->setValue(30.0);
    ASSERT_EQ(Extras().Emissivity, std::optional<double>(0.80));
    ASSERT_TRUE(Extras().ReflectedTemperature);
    EXPECT_NEAR(*Extras().ReflectedTemperature, 30.0, 1e-9);
    EXPECT_EQ(Ctl<QLineEdit>("emissivityReadout")->text(), "0.80");
    // The readout shows the corrected value, and its tooltip keeps the camera's value beside it.
    EXPECT_EQ(Ctl<QLineEdit>("emissivityReadout")->toolTip(), "0.80 (camera 0.95)");
    EXPECT_EQ(Ctl<QLineEdit>("reflectedReadout")->text(), "30.0 °C");
    EXPECT_EQ(Ctl<QLineEdit>("reflectedReadout")->toolTip(), "30.0 °C (camera 20.0 °C)");
    EXPECT_EQ(Ctl<QLabel>("cameraEmissivityLabel")->text(), "(camera 0.95)");
    EXPECT_EQ(Ctl<QLabel>("cameraReflectedLabel")->text(), "(camera 20.0 °C)");

    // The cursor readout is the temperature model's at the corrected parameters.
    cKSN ksn;
    // The expected readout is computed from the test's own decoded copy of the snapshot. It uses
    // unit 0, the Celsius entry of the unit list, and the page's effective parameters.
    ASSERT_TRUE(ksn.Open(FsPath(Snapshot)));
    ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    ApplyUnitRule(ksn, 0);
    const TemperatureField field(ksn, EffectiveParameters(ksn, Extras()));
    EXPECT_EQ(Ctl<QLineEdit>("firstReadout")->text(), QString::fromStdString(FormatTemperature(field.Cursor(0), "°C")));
    // A readout that still matched the camera's would mean the correction never reached the
    // temperature model.
    EXPECT_NE(Ctl<QLineEdit>("firstReadout")->text(), cameraFirst);
    // The table's value column holds the same number as the readout, without the unit.
    EXPECT_EQ(Cell(0, MeasurementTableModel::ValueColumn) + " °C", Ctl<QLineEdit>("firstReadout")->text());

    // In Fahrenheit the reflected edit shows and takes the page's unit.
    QComboBox* unit = Ctl<QComboBox>("unitList");
    // Qt emits activated only for a user's choice, so the test emits it itself after setting the
    // index.
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    // The stored 30 °C shows as 30 × 9 / 5 + 32 = 86 °F. The camera's 20 °C becomes 68 °F.
    EXPECT_NEAR(reflected->value(), 86.0, 1e-9);
    EXPECT_EQ(Ctl<QLabel>("cameraReflectedLabel")->text(), "(camera 68.0 °F)");
    // An entry in °F is stored in °C: (104 − 32) × 5 / 9 = 40.
    reflected->setValue(104.0);
    EXPECT_NEAR(*Extras().ReflectedTemperature, 40.0, 1e-9);

    // Restoring clears both corrections, and the edits and readouts fall back to the camera's
    // values.
    QTest::mouseClick(Ctl<QPushButton>("cameraValuesButton"), Qt::LeftButton);
    EXPECT_FALSE(Extras().Emissivity);
    EXPECT_FALSE(Extras().ReflectedTemperature);
    EXPECT_DOUBLE_EQ(emissivity->value(), 0.95);
    EXPECT_EQ(Ctl<QLineEdit>("emissivityReadout")->text(), "0.95");
    EXPECT_TRUE(Ctl<QLineEdit>("emissivityReadout")->toolTip().isEmpty());
    unit->setCurrentIndex(0);
    emit unit->activated(0);
    // Back in Celsius and without corrections, the readout is the one shown before any change.
    EXPECT_EQ(Ctl<QLineEdit>("firstReadout")->text(), cameraFirst);
}

TEST_F(DetailsMeasurementsTest, PaletteAndTheProjectsScaleColourThePictureAndTheBarShowsItsRange)
{
    const QImage before = Ctl<QWidget>("pictureArea")->grab().toImage();
    QComboBox* palette = Ctl<QComboBox>("paletteList");
    // Index 2 of the palette list is grey.
    palette->setCurrentIndex(2); // grey
    emit palette->activated(2);
    EXPECT_EQ(Extras().Palette, std::optional<PaletteKind>(PaletteKind::Grey));
    const QImage grey = Ctl<QWidget>("pictureArea")->grab().toImage();
    EXPECT_NE(grey, before);
    // Pixel (40, 100) lies in the thermal half, so in grey its three channels must be equal.
    const QColor pixel = grey.pixelColor(40, 100);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());

    // One typed scale for all pictures: stored in the project, in degrees Celsius.
    ProjectExtras& project = Frame()->Document()->ProjectSettings();
    // The scale is held in the project, not per inspection, so this is a reference to the
    // project's settings.
    QComboBox* scale = Ctl<QComboBox>("projectScaleList");
    const QString ownRange = Ctl<QWidget>("colourBar")->toolTip();
    // Index 1 is the typed scale. It starts from the picture's own range, which is why the bar's
    // text stays the same.
    scale->setCurrentIndex(1);
    emit scale->activated(1);
    EXPECT_NE(project.Scale.Low, project.Scale.High) << "a typed scale starts from the picture's range";
    EXPECT_EQ(Ctl<QWidget>("colourBar")->toolTip(), ownRange);
    Ctl<QDoubleSpinBox>("scaleLowEdit")->setValue(0.0);
    Ctl<QDoubleSpinBox>("scaleHighEdit")->setValue(100.0);
    // Typing the limits keeps the scale in fixed mode, and the limits are stored in °C.
    EXPECT_EQ(project.Scale.Use, SharedScale::Mode::Fixed);
    EXPECT_DOUBLE_EQ(project.Scale.High, 100.0);
    // The bar beside the picture names the range its colours span, in the page's unit, and runs
    // from the palette's top colour (grey: white) down to its bottom one (black).
    QWidget* bar = Ctl<QWidget>("colourBar");
    // The tooltip gives the high end first, then the low end.
    EXPECT_EQ(bar->toolTip(), "100.0 °C\n0.0 °C");
    QComboBox* unit = Ctl<QComboBox>("unitList");
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    // The bar follows the page's unit: 0 °C becomes 32 °F and 100 °C becomes 212 °F.
    EXPECT_EQ(bar->toolTip(), "212.0 °F\n32.0 °F");
    const QImage barImage = bar->grab().toImage();
    // The check reads a column 8 pixels in from the bar's right edge. A quarter of the way down
    // must be light (near white) and three quarters down dark (near black).
    const int x = barImage.width() - 8;
    EXPECT_GT(barImage.pixelColor(x, barImage.height() / 4).red(), 150);
    EXPECT_LT(barImage.pixelColor(x, barImage.height() * 3 / 4).red(), 100);

    Ctl<QCheckBox>("reportColourScaleCheck")->click();
    // The report check is also a project setting.
    EXPECT_TRUE(project.ShowColourScale);
}

TEST_F(DetailsMeasurementsTest, EverythingSurvivesSaveAndOpen)
{
    ChooseTool(2);
    // The box goes in as tool 1 and the hot spot as tool 2. With the two cursor rows first, they
    // sit in table rows 2 and 3.
    Drag(Over(10, 10), Over(40, 30));
    Ctl<QCheckBox>("hotSpotCheck")->click();
    QAbstractItemModel* table = Table();
    // Checking row 3's name cell makes the hot spot the reference. Rows 0 and 1 are cursors, so
    // row 3 is tool 2, the number stored in the reference.
    ASSERT_TRUE(table->setData(table->index(3, MeasurementTableModel::NameColumn), Qt::Checked, Qt::CheckStateRole));
    // Renaming a row renames the tool it shows, here Tools[0].
    ASSERT_TRUE(table->setData(table->index(2, MeasurementTableModel::NameColumn), QStringLiteral("Joint")));
    Ctl<QDoubleSpinBox>("correctedEmissivityEdit")->setValue(0.70);
    QComboBox* palette = Ctl<QComboBox>("paletteList");
    // Palette index 3, and scale index 2, which is read back as AllPictures.
    palette->setCurrentIndex(3);
    emit palette->activated(3);
    QComboBox* scale = Ctl<QComboBox>("projectScaleList");
    scale->setCurrentIndex(2);
    emit scale->activated(2);
    Ctl<QCheckBox>("reportColourScaleCheck")->click();
    // A copy, because Extras() returns a reference into records that NewProject replaces.
    const InspectionExtras edited = Extras();
    EXPECT_EQ(edited.Reference, (MeasurementReference{MeasurementReference::Source::Tool, 2}));
    EXPECT_EQ(edited.Tools[0].Name, "Joint");

    const QString path = PathOf("p.krp");
    // The queued answer supplies this path to the save dialog that SaveProjectAs opens.
    AnswerNextFileDialogs({path});
    ASSERT_TRUE(Frame()->Document()->SaveProjectAs());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is decoded directly with the project codec, so the test checks what was written,
    // apart from what the document keeps in memory.
    const KrpReadResult read = ReadKrpProject(file.readAll());
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Project.Records[0].Extras, edited);
    EXPECT_EQ(read.Project.Extras.Scale.Use, SharedScale::Mode::AllPictures);
    EXPECT_TRUE(read.Project.Extras.ShowColourScale);

    // A new project forgets it all; opening the file brings it back onto the page.
    AnswerNextMessages({ResultNo});
    // The queued No answers the next question asked, which comes from NewProject.
    Frame()->Document()->NewProject();
    // The project settings return to their defaults, and the scale list follows them.
    EXPECT_EQ(Frame()->Document()->ProjectSettings(), ProjectExtras{});
    EXPECT_EQ(Ctl<QComboBox>("projectScaleList")->currentIndex(), 0);
    ASSERT_TRUE(Frame()->Document()->ReadProject(path));
    // Selecting the tab after reading shows the first inspection again, so the page's controls
    // reflect the file.
    Frame()->View()->SelectTab(2);
    EXPECT_EQ(Extras(), edited);
    EXPECT_EQ(Ctl<QComboBox>("projectScaleList")->currentIndex(), 2);
    EXPECT_TRUE(Ctl<QCheckBox>("reportColourScaleCheck")->isChecked());
    EXPECT_EQ(Ctl<QComboBox>("paletteList")->currentIndex(), 3);
    EXPECT_DOUBLE_EQ(Ctl<QDoubleSpinBox>("correctedEmissivityEdit")->value(), 0.70);
    EXPECT_EQ(Cell(2, MeasurementTableModel::NameColumn), "Joint");
    EXPECT_EQ(Table()->index(3, MeasurementTableModel::NameColumn).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}
