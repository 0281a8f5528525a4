// The details page's measurement column: the tool choice beside the pen, the hot and cold points,
// the inspection's palette and corrected parameters, the measurement table, and the colours the
// project's thermal pictures share; the colour bar beside the thermal picture. The rules live in
// analysis (ToolEditing, MeasurementTableModel, SharedScale); this file wires controls to them.
#include "pages/details/DetailsDlg.h"

#include "TextIds.h"
#include "analysis/MeasurementTableModel.h"
#include "analysis/ToolEditing.h"
#include "pages/common/LabelFit.h"
#include "pages/details/ColourBar.h"
#include "pages/common/Place.h"
#include "platform/FormatText.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "ui/AppServices.h"
#include "ui/DialogUnits.h"
#include "ui/MessageSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace orvalen {
namespace {

// The palettes in the order of the palette list, after the camera's own.
constexpr PaletteKind kPalettes[] = {PaletteKind::Ironbow, PaletteKind::Grey, PaletteKind::Rainbow, PaletteKind::HighContrast};
// Runs parallel to kPalettes, in the same order and count: palette list index i + 1 is
// kPalettes[i], and index 0 is the camera's own palette.
constexpr int kPaletteTexts[] = {ids::PaletteIronbow, ids::PaletteGrey, ids::PaletteRainbow, ids::PaletteHighContrast};

// The widest temperatures the edits take, in degrees Celsius.
constexpr double kLowestCelsius = -273.0;
// With the lower bound above, the edits' full range before unit conversion.
constexpr double kHighestCelsius = 3000.0;

// Converts both bounds to the unit, so in Fahrenheit the range runs from about -459.4 to 5432.
void SetRangeInUnit(QDoubleSpinBox* edit, int unit)
{
    edit->setRange(CelsiusToUnit(kLowestCelsius, unit), CelsiusToUnit(kHighestCelsius, unit));
}

} // namespace

// Creates the colour bar, tool choice, corrections, measurement table and project scale controls,
// and connects their handlers; the texts come later in SetMeasurementTexts.
void DetailsDlg::BuildMeasurementControls()
{
    // Left of the picture: it starts 70 DLU before PictureX and is 68 DLU wide, leaving a 2 DLU
    // gap, and it reaches 4 pixels above and below the picture.
    ScaleBar = Place(new ColourBar(this), "colourBar",
                     QRect(PictureX - DluToPixelsX(70), PictureY - 4, DluToPixelsX(68), PictureHeight + 8));

    auto* toolsGroup = Place(new QGroupBox(this), "measurementToolsGroup", DluRect(600, 8, 240, 68));
    // Each group frame goes to the bottom of the stacking order so that it stays behind its own
    // controls.
    toolsGroup->lower();
    ToolList = Place(new QComboBox(this), "toolList", DluRect(606, 20, 80, 12));
    DeleteToolButton = Place(new QPushButton(this), "deleteToolButton", DluRect(694, 19, 80, 14));
    HotCheck = Place(new QCheckBox(this), "hotSpotCheck", DluRect(606, 38, 84, 12));
    ColdCheck = Place(new QCheckBox(this), "coldSpotCheck", DluRect(694, 38, 90, 12));
    PaletteList = Place(new QComboBox(this), "paletteList", DluRect(674, 56, 110, 12));

    auto* correctionGroup = Place(new QGroupBox(this), "correctionsGroup", DluRect(600, 80, 240, 62));
    correctionGroup->lower();
    EmissivityEdit = Place(new QDoubleSpinBox(this), "correctedEmissivityEdit", DluRect(718, 92, 44, 12));
    EmissivityEdit->setDecimals(2);
    // Two decimals and a step of 0.01 within the corrected-emissivity bounds.
    EmissivityEdit->setRange(kMinCorrectedEmissivity, kMaxCorrectedEmissivity);
    EmissivityEdit->setSingleStep(0.01);
    ReflectedEdit = Place(new QDoubleSpinBox(this), "correctedReflectedEdit", DluRect(718, 108, 44, 12));
    // No range is set here; ShowMeasurementControls sets one in the page's unit before each value.
    ReflectedEdit->setDecimals(1);
    // The camera's values beside the corrected ones: "(camera 0.95)".
    CameraEmissivityLabel = Place(new QLabel(this), "cameraEmissivityLabel", DluRect(765, 94, 73, 8));
    CameraReflectedLabel = Place(new QLabel(this), "cameraReflectedLabel", DluRect(765, 110, 73, 8));
    CameraValuesButton = Place(new QPushButton(this), "cameraValuesButton", DluRect(606, 124, 90, 14));
    for (QDoubleSpinBox* edit : {EmissivityEdit, ReflectedEdit})
        edit->setKeyboardTracking(false); // a value counts once typed, not at every key

    MeasureView = Place(new QTableView(this), "measurementTable", DluRect(600, 146, 240, 150));
    // The model gets the page's text loader for its own labels.
    MeasureModel = new MeasurementTableModel([](int id) { return LoadLocalString(id); }, this);
    MeasureView->setModel(MeasureModel);
    MeasureView->setSelectionBehavior(QAbstractItemView::SelectRows);
    MeasureView->setSelectionMode(QAbstractItemView::SingleSelection);
    MeasureView->verticalHeader()->hide();
    // Rows are four pixels taller than the font.
    MeasureView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The values share the width left beside the names, so every column stays in view.
    MeasureView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MeasureView->horizontalHeader()->setSectionResizeMode(MeasurementTableModel::NameColumn, QHeaderView::ResizeToContents);
    // The longest header word; the numbers fit the shared rest.
    MeasureView->horizontalHeader()->setSectionResizeMode(MeasurementTableModel::DifferenceColumn, QHeaderView::ResizeToContents);
    // Editing starts only on a double click or the edit key; edits reach the page through
    // extrasEdited.
    MeasureView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    auto* scaleGroup = Place(new QGroupBox(this), "projectScaleGroup", DluRect(600, 300, 240, 68));
    scaleGroup->lower();
    ScaleList = Place(new QComboBox(this), "projectScaleList", DluRect(606, 312, 228, 12));
    ScaleLowEdit = Place(new QDoubleSpinBox(this), "scaleLowEdit", DluRect(640, 330, 56, 12));
    ScaleHighEdit = Place(new QDoubleSpinBox(this), "scaleHighEdit", DluRect(728, 330, 56, 12));
    // Both scale edits show one decimal and take a value only once it has been typed.
    for (QDoubleSpinBox* edit : {ScaleLowEdit, ScaleHighEdit}) {
        edit->setDecimals(1);
        edit->setKeyboardTracking(false);
    }
    // Numbers as the page's readouts write them ("0.95", "20.0"), whatever the system's locale.
    for (QDoubleSpinBox* edit : {EmissivityEdit, ReflectedEdit, ScaleLowEdit, ScaleHighEdit})
        edit->setLocale(QLocale::c());
    ReportScaleCheck = Place(new QCheckBox(this), "reportColourScaleCheck", DluRect(606, 350, 228, 12));

    connect(DeleteToolButton, &QPushButton::clicked, this, &DetailsDlg::OnDeleteTool);
    // toggled also fires on setChecked, so OnFoundPoint skips calls made while Filling is set.
    connect(HotCheck, &QCheckBox::toggled, this, [this](bool on) { OnFoundPoint(ToolKind::Hot, on); });
    connect(ColdCheck, &QCheckBox::toggled, this, [this](bool on) { OnFoundPoint(ToolKind::Cold, on); });
    connect(PaletteList, &QComboBox::activated, this, &DetailsDlg::OnPaletteChosen);
    // valueChanged also fires on setValue; OnCorrectionTyped ignores it while the page is Filling.
    connect(EmissivityEdit, &QDoubleSpinBox::valueChanged, this, [this] { OnCorrectionTyped(); });
    connect(ReflectedEdit, &QDoubleSpinBox::valueChanged, this, [this] { OnCorrectionTyped(); });
    connect(CameraValuesButton, &QPushButton::clicked, this, &DetailsDlg::OnRestoreCameraValues);
    // A value edited in the table updates the readouts, the checks and the selection, without
    // rendering the picture again.
    connect(MeasureModel, &MeasurementTableModel::extrasEdited, this, [this] { MeasurementsChanged(false); });
    // ShowSelectedTool sets Filling while it selects a row, so this handler does not pick the tool
    // a second time.
    connect(MeasureView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (Filling)
            return;
        Shown.SelectTool(MeasureModel->ToolOfRow(current.row()));
        InvalidatePictureArea();
    });
    connect(ScaleList, &QComboBox::activated, this, [this] { OnProjectScaleEdited(); });
    connect(ScaleLowEdit, &QDoubleSpinBox::valueChanged, this, [this] { OnProjectScaleEdited(); });
    connect(ScaleHighEdit, &QDoubleSpinBox::valueChanged, this, [this] { OnProjectScaleEdited(); });
    // Writes straight into the project's settings, with no redraw.
    connect(ReportScaleCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling && Project)
            Project->ShowColourScale = on;
    });
}

// Places the column's labels and fills its group titles and lists.
void DetailsDlg::SetMeasurementTexts()
{
    struct Label {
        int Text;
        const char* Name;
        QRect Rect;
        // The corrections' names with their ranges run long in some languages; their rows have
        // room for a second line.
        bool Wraps = false;
    };
    const Label labels[] = {
        {ids::PaletteLabel, "paletteLabel", DluRect(606, 58, 66, 8)},
        {ids::CorrectedEmissivity, "correctedEmissivityLabel", DluRect(606, 94, 110, 8), true},
        {ids::CorrectedReflected, "correctedReflectedLabel", DluRect(606, 110, 110, 8), true},
        {ids::ScaleFrom, "scaleFromLabel", DluRect(606, 332, 32, 8)},
        {ids::ScaleTo, "scaleToLabel", DluRect(700, 332, 26, 8)},
    };
    for (const Label& label : labels) {
        QLabel* placed = Place(new QLabel(LoadLocalString(label.Text), this), label.Name, label.Rect);
        // Labels that may wrap are fitted to their text, the others to the font.
        label.Wraps ? FitLabelToText(placed) : FitLabelToFont(placed);
    }
    // Finds the group frames by the object names given in BuildMeasurementControls, so the two
    // sets of names must stay the same.
    findChild<QGroupBox*>("measurementToolsGroup")->setTitle(LoadLocalString(ids::MeasurementToolsGroup));
    findChild<QGroupBox*>("correctionsGroup")->setTitle(LoadLocalString(ids::CorrectionsGroup));
    findChild<QGroupBox*>("projectScaleGroup")->setTitle(LoadLocalString(ids::ProjectScaleGroup));
    // The tool entries are pen, spot and box, in that order.
    ToolList->addItems({LoadLocalString(ids::ToolPen), LoadLocalString(ids::ToolKindSpot), LoadLocalString(ids::ToolKindBox)});
    DeleteToolButton->setText(LoadLocalString(ids::DeleteTool));
    HotCheck->setText(LoadLocalString(ids::ToolKindHot));
    ColdCheck->setText(LoadLocalString(ids::ToolKindCold));
    // The camera palette is index 0, and the rest follow kPaletteTexts.
    PaletteList->addItem(LoadLocalString(ids::CameraPalette));
    for (int text : kPaletteTexts)
        PaletteList->addItem(LoadLocalString(text));
    CameraValuesButton->setText(LoadLocalString(ids::RestoreCameraValues));
    // Index and SharedScale::Mode convert by a plain cast both ways, so these entries must keep
    // the order of the mode values.
    ScaleList->addItems({LoadLocalString(ids::ScaleOwnRange), LoadLocalString(ids::ScaleFixed), LoadLocalString(ids::ScaleAllPictures)});
    ReportScaleCheck->setText(LoadLocalString(ids::ShowColourScaleInReport));
}

// Shifts the page point into picture-area pixels and measures against the area's real size; for
// example (208, 100) becomes (100, 30).
std::optional<QPoint> DetailsDlg::CellOfPagePoint(const QPoint& pagePoint) const
{
    return ShownInspection::CellAt(pagePoint - QPoint(PictureX, PictureY), PictureBox->size());
}

// Filling is held across the whole fill so that setChecked and setValue do not store anything
// back; the controls are enabled only when a record is shown and its snapshot is open.
void DetailsDlg::ShowMeasurementControls()
{
    Filling = true;
    const InspectionRecord* record = RecordShown ? Shown.Record() : nullptr;
    const cKSN* snapshot = Shown.Snapshot();
    const bool on = record && snapshot;
    for (QWidget* w : std::initializer_list<QWidget*>{DeleteToolButton, HotCheck, ColdCheck, PaletteList, EmissivityEdit,
                                                      ReflectedEdit, CameraValuesButton, MeasureView})
        w->setEnabled(on);
    // With no record shown, the checks and palette come from default extras.
    const InspectionExtras extras = record ? record->Extras : InspectionExtras{};
    HotCheck->setChecked(HasFoundPoint(extras, ToolKind::Hot));
    ColdCheck->setChecked(HasFoundPoint(extras, ToolKind::Cold));
    // The palette index stays 0 unless the record's palette matches; for example Grey, at i = 1,
    // gives index 2.
    int palette = 0;
    for (int i = 0; i < int(std::size(kPalettes)); ++i)
        if (extras.Palette == kPalettes[i])
            palette = i + 1;
    PaletteList->setCurrentIndex(palette);
    // The range is set in the current unit before the value, so a value in the new unit is not
    // clamped to the old unit's range.
    SetRangeInUnit(ReflectedEdit, Unit);
    if (on) {
        // The corrections in the record where they are set, otherwise the camera's, as
        // EffectiveParameters gives them.
        const MeasurementParameters parameters = EffectiveParameters(*snapshot, extras);
        EmissivityEdit->setValue(parameters.Emissivity);
        ReflectedEdit->setValue(CelsiusToUnit(parameters.ReflectedTemperature, Unit));
        const MeasurementParameters camera = CameraParameters(*snapshot);
        // Fills the CorrectedFromCamera text with an empty first argument and the value, then
        // trims the surrounding space.
        const auto cameraText = [](const QString& value) {
            return FormatText(LoadLocalString(ids::CorrectedFromCamera), {QString(), value}).trimmed();
        };
        CameraEmissivityLabel->setText(cameraText(QString::asprintf("%.2f", camera.Emissivity)));
        CameraReflectedLabel->setText(cameraText(QString::fromStdString(
            FormatTemperature(CelsiusToUnit(camera.ReflectedTemperature, Unit), TemperatureUnitText(Unit)))));
    } else {
        EmissivityEdit->clear();
        ReflectedEdit->clear();
        CameraEmissivityLabel->clear();
        CameraReflectedLabel->clear();
    }
    // Runs inside this Filling; FillProjectControls restores the flag as it found it.
    FillProjectControls();
    Filling = false;
    // The colour bar is drawn after Filling is cleared, from the shown thermal picture in the
    // page's unit.
    ScaleBar->Show(Shown.Thermal(), Unit);
}

// The pointer is kept but not owned; the controls and the picture follow it at once.
void DetailsDlg::SetProjectExtras(ProjectExtras* extras)
{
    Project = extras;
    ShowProjectSettings();
}

// Saves and restores Filling instead of clearing it, so a call from ShowMeasurementControls does
// not end that fill early.
void DetailsDlg::FillProjectControls()
{
    const bool filling = Filling;
    Filling = true;
    // With no project, the default scale is shown and the controls are disabled.
    const SharedScale scale = Project ? Project->Scale : SharedScale{};
    ScaleList->setEnabled(Project != nullptr);
    ReportScaleCheck->setEnabled(Project != nullptr);
    ScaleList->setCurrentIndex(int(scale.Use));
    for (QDoubleSpinBox* edit : {ScaleLowEdit, ScaleHighEdit}) {
        SetRangeInUnit(edit, Unit);
        // Low and high can be edited only in Fixed mode with a project.
        edit->setEnabled(Project && scale.Use == SharedScale::Mode::Fixed);
    }
    // The project stores Celsius; the edits show the page's unit.
    ScaleLowEdit->setValue(CelsiusToUnit(scale.Low, Unit));
    ScaleHighEdit->setValue(CelsiusToUnit(scale.High, Unit));
    ReportScaleCheck->setChecked(Project && Project->ShowColourScale);
    Filling = filling;
}

// For all pictures, every row's selection and record are copied, default-constructed where one is
// missing, so Selections and Records line up with the rows index by index; other modes pass only
// the settings.
std::optional<TemperatureRange> DetailsDlg::ProjectRange()
{
    if (!Project || Project->Scale.Use == SharedScale::Mode::Off)
        return std::nullopt;
    ReportProject project;
    project.Extras = *Project;
    if (Project->Scale.Use == SharedScale::Mode::AllPictures) {
        for (int i = 0; i < Rows().GetInspectionCount(); ++i) {
            const SelectionRecord* selection = Rows().GetSelectionRecord(i);
            const InspectionRecord* record = Records().GetInspectionRecord(i);
            project.Selections.push_back(selection ? *selection : SelectionRecord{});
            project.Records.push_back(record ? *record : InspectionRecord{});
        }
    }
    return ProjectSharedRange(project);
}

void DetailsDlg::ShowProjectSettings()
{
    FillProjectControls();
    // The range the project's pictures share now, or none, goes to the shown inspection before the
    // repaint.
    Shown.SetSharedRange(ProjectRange());
    InvalidatePictureArea();
    ScaleBar->Show(Shown.Thermal(), Unit);
}

// Ignores changes made while the controls are being filled; otherwise it stores the mode and, in
// Fixed mode, the range, then redraws.
void DetailsDlg::OnProjectScaleEdited()
{
    if (Filling || !Project)
        return;
    SharedScale& scale = Project->Scale;
    const SharedScale::Mode before = scale.Use;
    // Clamped into the three modes, so an index of -1 becomes 0.
    scale.Use = static_cast<SharedScale::Mode>(std::clamp(ScaleList->currentIndex(), 0, 2));
    // Switching into Fixed with equal bounds, for example both 0, copies the shown picture's
    // current range; ShowProjectSettings then refills the edits with it.
    if (scale.Use == SharedScale::Mode::Fixed && before != scale.Use && scale.Low == scale.High && Shown.Thermal()) {
        // A typed scale starts from the range the shown picture has now, not from nothing.
        scale.Low = Shown.Thermal()->Range.Low;
        scale.High = Shown.Thermal()->Range.High;
    } else if (scale.Use == SharedScale::Mode::Fixed) {
        scale.Low = UnitToCelsius(ScaleLowEdit->value(), Unit);
        scale.High = UnitToCelsius(ScaleHighEdit->value(), Unit);
    }
    ShowProjectSettings();
}

void DetailsDlg::MeasurementsChanged(bool pictureToo)
{
    // True after a correction or palette change; false when only the tools changed.
    if (pictureToo) {
        // A correction moves the range of all pictures; a palette only this picture's colours.
        if (Project && Project->Scale.Use == SharedScale::Mode::AllPictures)
            ShowProjectSettings();
        else
            Shown.RenderThermal();
    }
    // The readouts are refreshed only while a snapshot is open.
    if (cKSN* snapshot = Shown.Snapshot())
        UpdateReadouts(*snapshot);
    // Filling keeps these setChecked calls from reaching OnFoundPoint.
    Filling = true;
    const InspectionRecord* record = Shown.Record();
    HotCheck->setChecked(record && HasFoundPoint(record->Extras, ToolKind::Hot));
    ColdCheck->setChecked(record && HasFoundPoint(record->Extras, ToolKind::Cold));
    Filling = false;
    // The table selection and the frame on the picture come before the colour bar.
    ShowSelectedTool();
    ScaleBar->Show(Shown.Thermal(), Unit);
}

void DetailsDlg::ShowSelectedTool()
{
    // The row is negative when the tool has no row, and the selection is then cleared.
    const int row = MeasureModel->RowOfTool(Shown.SelectedTool());
    Filling = true;
    if (row >= 0)
        MeasureView->selectRow(row);
    else
        MeasureView->clearSelection();
    Filling = false;
    InvalidatePictureArea();
}

void DetailsDlg::OnToolChange(int change)
{
    // The int comes back as a ToolChange; Full also warns that the tool limit, kMaxTools, has been
    // reached.
    switch (static_cast<ShownInspection::ToolChange>(change)) {
    case ShownInspection::ToolChange::None: return;
    case ShownInspection::ToolChange::Selected: ShowSelectedTool(); return;
    case ShownInspection::ToolChange::Changed: MeasurementsChanged(false); return;
    case ShownInspection::ToolChange::Full:
        MeasurementsChanged(false);
        ShowMessage(FormatText(LoadLocalString(ids::ToolLimitReached), {InspectionExtras::kMaxTools}), IconWarning, ButtonsOk);
        return;
    }
}

void DetailsDlg::OnDeleteTool()
{
    // Refreshes only when a tool was actually removed.
    if (Shown.DeleteSelectedTool())
        MeasurementsChanged(false);
}

void DetailsDlg::OnFoundPoint(ToolKind kind, bool on)
{
    if (Filling)
        return;
    // The hot or cold point is set or removed, and the result is handled as any tool change.
    OnToolChange(int(Shown.SetFoundPoint(kind, on)));
}

void DetailsDlg::OnCorrectionTyped()
{
    InspectionRecord* record = Shown.Record();
    const cKSN* snapshot = Shown.Snapshot();
    if (Filling || !record || !snapshot)
        return;
    // TypedCorrection gets the typed value, the camera's value and one step of the edit: 0.01 for
    // emissivity, 0.1 for the reflected temperature.
    const MeasurementParameters camera = CameraParameters(*snapshot);
    record->Extras.Emissivity = TypedCorrection(EmissivityEdit->value(), camera.Emissivity, 0.01);
    // Compared in the page's unit and stored back in Celsius; no value leaves the correction
    // unset.
    const std::optional<double> reflected = TypedCorrection(ReflectedEdit->value(), CelsiusToUnit(camera.ReflectedTemperature, Unit), 0.1);
    record->Extras.ReflectedTemperature = reflected ? std::optional<double>(UnitToCelsius(*reflected, Unit)) : std::nullopt;
    MeasurementsChanged(true);
}

void DetailsDlg::OnRestoreCameraValues()
{
    InspectionRecord* record = Shown.Record();
    if (!record)
        return;
    // Clearing both corrections sends the camera's values back into the edits through
    // ShowMeasurementControls, which holds Filling so they are not stored again.
    record->Extras.Emissivity.reset();
    record->Extras.ReflectedTemperature.reset();
    ShowMeasurementControls();
    MeasurementsChanged(true);
}

void DetailsDlg::OnPaletteChosen(int index)
{
    InspectionRecord* record = Shown.Record();
    if (!record)
        return;
    // Index 0, or any index beyond the list, falls back to the camera palette; for example index 3
    // stores kPalettes[2], Rainbow.
    if (index >= 1 && index <= int(std::size(kPalettes)))
        record->Extras.Palette = kPalettes[index - 1];
    else
        record->Extras.Palette.reset();
    MeasurementsChanged(true);
}

} // namespace orvalen
