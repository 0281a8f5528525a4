#pragma once
// The inspection details page: one inspection at a time, pen annotation, the measurement panel,
// the inspection's survey details and its grade by the project's severity criteria.
#include "ui/PageBase.h"
#include "document/InspectionRecordList.h"
#include "document/ProjectExtras.h"
#include "document/SelectionRecord.h"
#include "pages/details/InspectionSurveyFields.h"
#include "pages/details/InspectionTextFields.h"
#include "pages/details/ShownInspection.h"
#include "pages/models/InspectionRows.h"
#include "platform/GdiCanvas.h"
#include "report/Composite.h"

#include <QDateTime>
#include <QPointer>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QTableView;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orvalen {

class ColourBar;
class cColourEdit;
class cKSN;
class MeasurementTableModel;
class PreviousSurvey;
class PreviousSurveyBlock;

class DetailsDlg : public PageBase {
    Q_OBJECT
public:
    // The picture area in the page's pixels: the report's composite at one unit per pixel (its
    // left half the snapshot, the rest the photo), in a control a little larger than it.
    static constexpr int PictureX = 108;
    static constexpr int PictureY = 70;
    static constexpr int PictureWidth = 526;
    static constexpr int PictureHeight = 204;
    static constexpr int ThermalWidth = layout::CompositeHalf;

    explicit DetailsDlg(QWidget* parent = nullptr);
    ~DetailsDlg() override;

    // The inspections the page browses: the image selection page's rows, handed over by the
    // view. The page follows their signals; until then it has none of its own.
    void SetInspectionRows(InspectionRows* rows);
    InspectionRows& Rows() const { return HandedRows ? *HandedRows : *OwnRows; }
    // The inspection records, one per row of the image selection page, for the whole run.
    InspectionRecordList& Records() { return Rows().Records(); }

    // Moves what is on screen into the shown inspection's record.
    void StoreCurrentInspection();
    // Fills the page from the shown inspection's record, snapshot and photo.
    void ShowCurrentInspection();
    // Shows inspection 1, or the empty page when there is none.
    void ShowFirstInspection();
    // Empties the page for a new document (the records go with the rows, ClearAll).
    void ClearDetailsPage();
    // "Inspection 3 of 10".
    void UpdateInspectionLabel();
    // Repaints the picture area.
    void InvalidatePictureArea();
    // The temperature unit chosen on the page: 0 Celsius, 1 Fahrenheit, 2 Kelvin.
    int TemperatureUnit() const;
    // 1-based number of the shown inspection; 0 when none is shown.
    int GetCurrentInspection() const { return Shown.Number(); }

    // The project's settings beyond the title page (the shared colour scale, the report's colour
    // scale), held by the document; the page edits them in place. Null: the page shows none.
    void SetProjectExtras(ProjectExtras* extras);
    // Fills the project's controls from the settings and draws the picture on their scale.
    void ShowProjectSettings();

    // The previous survey the project links to, held by the document (null or not linked: the
    // page shows nothing of it). Call again when it has been read anew.
    void SetPreviousSurvey(PreviousSurvey* previous);

    // Reads the pen size from its edit (save) or puts it there (!save). An empty pen size is
    // refused with a message and the previous size kept.
    bool UpdateData(bool save) override;
    // Leaving keeps the shown inspection too; entering shows inspection 1.
    void LeavePage() override
    {
        StoreCurrentInspection();
        UpdateData(true);
    }
    void EnterPage() override { ShowFirstInspection(); }

    // ---- pen annotation ----
    // A click at a point of the page: the first click inside the picture area starts a line, the
    // second ends it.
    void OnPictureClick(const QPoint& pagePoint);
    void ResetStrokeStart() { Shown.ResetStrokeStart(); }
    void OnChangePenColour();
    void OnUndoStroke();
    void OnClearStrokes();
    int GetPenSize() const { return PenSize; }
    ColorRef GetPenColour() const { return PenColour; }
    // Start of a pending line in picture-area pixels; (0, 0) when none is started.
    QPoint GetStrokeStart() const { return Shown.StrokeStart(); }

    // ---- measurement panel ----
    // Selects the cursor lists' entries for a shown record (a record not chosen yet gets the
    // first two cursors). A choice beyond the snapshot's cursors counts as not chosen yet, as it
    // does in the report.
    void SelectDefaultCursors(const InspectionRecord& record, int cursorCount);
    // Fills the readouts from the shown snapshot in the chosen unit.
    void UpdateReadouts(cKSN& snapshot);
    void OnUnitChanged(int index);
    void OnCursorChoiceChanged();

    // The colour the readouts take when no cursor is chosen (the toolkit's button face).
    static ColorRef NeutralColour();
    // A difference as the panel shows it: one between -0.1 and 0 loses its minus sign, so it
    // never reads "-0.0".
    static float ShownDifference(float d);

signals:
    // "Generate Report" was clicked; the document writes the report of the whole project.
    void generateReportRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class PictureArea;
    struct DateRow {
        QRadioButton* DateRadio = nullptr;
        QRadioButton* NoDateRadio = nullptr;
        QDateTimeEdit* Picker = nullptr;
        QLineEdit* Initials = nullptr;
        QButtonGroup* Group = nullptr;
        // The picker's value as set from a record's date, and that date exactly: an untouched
        // picker stores the record's date back unchanged (the picker keeps milliseconds only).
        std::optional<std::pair<QDateTime, OleDateTime>> Shown;
    };

    void BuildControls();
    void SetTexts();
    QSize PhotoSize() const;
    // Fills the controls from the inspection on show, as read.
    void ShowControls();
    void OnPreviousNext(int step);
    void OnDateRadio(DateRow& row, bool dateChosen);
    void ShowDate(DateRow& row, bool hasDate, const OleDateTime& date);
    void StoreDate(DateRow& row, bool& hasDate, OleDateTime& date);
    void ClearReadouts();
    // The previous survey's note for the inspection on show, matched with the records as they are.
    void ShowPreviousSurvey();
    void StepPenSize(int delta);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reads the shown inspection's snapshot again, as the unit and cursor handlers do; false
    // (after message 217) when it cannot be opened.
    bool ReadShownSnapshot();

    // ---- measurement tools, corrections, palette and scale ----
    void BuildMeasurementControls();
    void SetMeasurementTexts();
    // The tool and parameter controls from the shown inspection (enabled with a snapshot).
    void ShowMeasurementControls();
    // After a tool, the reference, a correction or the palette changed: table, readouts, picture.
    void MeasurementsChanged(bool pictureToo);
    void OnToolChange(int change); // a ShownInspection::ToolChange
    // The selected tool's row selected in the table, and framed on the picture.
    void ShowSelectedTool();
    void OnDeleteTool();
    void OnFoundPoint(ToolKind kind, bool on);
    void OnCorrectionTyped();
    void OnRestoreCameraValues();
    void OnPaletteChosen(int index);
    void OnProjectScaleEdited();
    // The project's scale controls from its settings, in the page's unit.
    void FillProjectControls();
    // The range the project's pictures share now (reads every snapshot for "all pictures").
    std::optional<TemperatureRange> ProjectRange();
    // ---- survey details and severity ----
    void BuildSeverityControls();
    // The shown inspection's grade by the project's criteria, from what is on screen now: ΔT, its
    // reference kind and class, the suggested priority beside the user's, the load warning.
    void ShowSeverity();
    // The survey's ambient temperature, the hint of an inspection's empty one.
    std::optional<double> SurveyAmbient() const;

    // The picture cell under a page point; none outside the thermal picture.
    std::optional<QPoint> CellOfPagePoint(const QPoint& pagePoint) const;

    QPointer<InspectionRows> HandedRows;
    InspectionRows* OwnRows = nullptr;
    ShownInspection Shown;
    bool RecordShown = false; // the controls hold the record of the shown inspection

    int PenSize = 0;
    ColorRef PenColour = Rgb(0, 255, 0);
    int Unit = 0; // TemperatureUnit
    int UpDownPosition = 0; // the pen size up-down's own position

    // Controls.
    QPushButton* PreviousButton = nullptr;
    QPushButton* NextButton = nullptr;
    QLabel* InspectionLabel = nullptr;
    QWidget* PictureBox = nullptr; // a PictureArea
    InspectionTextEdits Texts;
    QComboBox* PriorityList = nullptr;
    std::array<DateRow, 3> Dates; // inspected, repaired, reinspected
    QPushButton* GenerateButton = nullptr;
    QLineEdit* PenSizeEdit = nullptr;
    QToolButton* PenSizeUp = nullptr;
    QToolButton* PenSizeDown = nullptr;
    cColourEdit* PenSwatch = nullptr;
    QPushButton* ChangeColourButton = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QComboBox* UnitList = nullptr;
    QComboBox* FirstCursorList = nullptr;
    QComboBox* SecondCursorList = nullptr;
    cColourEdit* FirstReadout = nullptr;
    cColourEdit* SecondReadout = nullptr;
    QLineEdit* DifferenceReadout = nullptr;
    QLineEdit* EmissivityReadout = nullptr;
    QLineEdit* ReflectedReadout = nullptr;

    ProjectExtras* Project = nullptr;
    bool Filling = false; // controls are being filled, not edited
    bool ToolGesture = false; // the left button went down on the thermal picture with a tool
    QComboBox* ToolList = nullptr; // pen, spot, box
    QPushButton* DeleteToolButton = nullptr;
    QCheckBox* HotCheck = nullptr;
    QCheckBox* ColdCheck = nullptr;
    QComboBox* PaletteList = nullptr;
    QDoubleSpinBox* EmissivityEdit = nullptr;
    QDoubleSpinBox* ReflectedEdit = nullptr;
    QLabel* CameraEmissivityLabel = nullptr;
    QLabel* CameraReflectedLabel = nullptr;
    QPushButton* CameraValuesButton = nullptr;
    QTableView* MeasureView = nullptr;
    MeasurementTableModel* MeasureModel = nullptr;
    QComboBox* ScaleList = nullptr;
    QDoubleSpinBox* ScaleLowEdit = nullptr;
    QDoubleSpinBox* ScaleHighEdit = nullptr;
    QCheckBox* ReportScaleCheck = nullptr;
    ColourBar* ScaleBar = nullptr;

    PreviousSurvey* Previous = nullptr;
    PreviousSurveyBlock* PreviousBlock = nullptr;
    InspectionSurveyEdits Survey;
    QLabel* SeverityLine = nullptr;
    QLabel* SuggestedLabel = nullptr;
    QLabel* PriorityMarker = nullptr;
    QLabel* LowLoadLabel = nullptr;
};

} // namespace orvalen
