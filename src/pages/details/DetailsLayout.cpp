// The details page's controls: where each sits, its object name and texts, and which handler
// each one is wired to.
#include "pages/details/DetailsDlg.h"

#include "TextIds.h"
#include "pages/common/DatePicker.h"
#include "pages/common/LabelFit.h"
#include "pages/common/LimitedEdits.h"
#include "pages/common/Place.h"
#include "ui/AppServices.h"
#include "ui/ColourEdit.h"
#include "ui/DialogUnits.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace orvalen {

// The picture area: painted by the page; clicks pass through to the page, which places lines in
// its own pixels.
class DetailsDlg::PictureArea : public QWidget {
public:
    // The page is this widget's parent and owner, so the pointer is set once and is never
    // reseated.
    explicit PictureArea(DetailsDlg* page)
        : QWidget(page)
        , Page(page)
    {
        // Mouse presses fall through to the page's own mouse handlers, which get page coordinates;
        // CellOfPagePoint then subtracts PictureX and PictureY to reach picture pixels.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Each cursor list's index is passed one lower, so a list's first entry paints as -1 and,
        // for example, entry 2 paints as cursor 1.
        Page->Shown.Paint(painter, size(), Page->FirstCursorList->currentIndex() - 1,
                          Page->SecondCursorList->currentIndex() - 1);
    }

private:
    // Only read while painting; every other piece of state stays on the page.
    DetailsDlg* Page;
};

// Creates and wires every details control, placed in dialog units except the picture area.
// SetTexts must come after this, because it sets texts on these buttons and fills these lists.
void DetailsDlg::BuildControls()
{
    PreviousButton = Place(new QPushButton(this), "previousButton", DluRect(126, 12, 62, 14));
    InspectionLabel = Place(new QLabel(this), "inspectionLabel", DluRect(194, 15, 90, 8));
    InspectionLabel->setAlignment(Qt::AlignCenter);
    NextButton = Place(new QPushButton(this), "nextButton", DluRect(300, 12, 60, 14));
    // Placed in raw page pixels from the class constants, not in dialog units, so that the click
    // arithmetic in CellOfPagePoint uses the same coordinates.
    PictureBox = Place(new PictureArea(this), "pictureArea", QRect(PictureX, PictureY, PictureWidth, PictureHeight));

    Texts.Build(this);
    PriorityList = Place(new QComboBox(this), "priorityList", DluRect(240, 348, 48, 12));

    // Inspected, repaired, reinspected: date radio, "No Date" radio, picker, initials.
    struct RowPlace {
        const char* Name;
        int DateY, NoDateY, PickerY, InitialsY;
    };
    // Each row's four controls sit at slightly different heights, so each column keeps its own Y.
    const RowPlace places[3] = {
        {"inspected", 330, 330, 330, 329},
        {"repaired", 349, 348, 349, 346},
        {"reinspected", 367, 367, 365, 364},
    };
    // Three rows, matching the three entries of Dates in order: inspected, repaired, reinspected.
    for (int i = 0; i < 3; ++i) {
        DateRow& row = Dates[i];
        const QByteArray name(places[i].Name);
        // Object names are built from the row's name, for example "repaired" + "DateRadio" gives
        // "repairedDateRadio".
        row.DateRadio = Place(new QRadioButton(this), (name + "DateRadio").constData(), DluRect(402, places[i].DateY, 12, 12));
        row.NoDateRadio = Place(new QRadioButton(this), (name + "NoDateRadio").constData(), DluRect(498, places[i].NoDateY, 12, 12));
        row.Picker = Place(new QDateTimeEdit(this), (name + "DatePicker").constData(), DluRect(420, places[i].PickerY, 66, 12));
        row.Initials = Place(new QLineEdit(this), (name + "InitialsEdit").constData(), DluRect(528, places[i].InitialsY, 54, 12));
        // Initials take at most 7 characters.
        LimitTyping(row.Initials, 7);
        SetUpDatePicker(row.Picker);
        // The picker starts at the local wall-clock date and time marked as UTC, until ShowDate
        // puts a record's date there.
        row.Picker->setDateTime(QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC));
        // Each pair behaves as automatic radio buttons: choosing one unchecks its partner.
        row.Group = new QButtonGroup(this);
        row.Group->addButton(row.DateRadio, 0);
        row.Group->addButton(row.NoDateRadio, 1);
        // The lambda captures the index rather than the row, and looks up Dates[i] on each click;
        // id 0 is the date radio, so only that choice passes true.
        connect(row.Group, &QButtonGroup::idClicked, this, [this, i](int id) { OnDateRadio(Dates[i], id == 0); });
    }

    GenerateButton = Place(new QPushButton(this), "generateReportButton", DluRect(258, 391, 66, 14));

    // Pen controls.
    auto* penGroup = Place(new QGroupBox(this), "penGroup", DluRect(433, 36, 150, 66));
    // Sends the frame to the bottom of the sibling stacking order, so it never covers the pen
    // controls drawn inside its rectangle.
    penGroup->lower();
    PenSizeEdit = Place(new QLineEdit(this), "penSizeEdit", DluRect(438, 60, 20, 12));
    PenSizeEdit->setMaxLength(1);
    // At most one character, a digit or nothing, so a typed pen size runs 0 to 9; an empty edit
    // passes typing and is refused later by UpdateData.
    PenSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), PenSizeEdit));
    // The page's eventFilter sees this edit's events before the edit does.
    PenSizeEdit->installEventFilter(this);
    const QRect upDown = DluRect(458, 60, 10, 12);
    // The up-down rectangle is split in two; the down half takes the remainder, so a 25-pixel
    // height gives an up half of 12 and a down half of 13 starting 12 pixels lower.
    PenSizeUp = Place(new QToolButton(this), "penSizeUp", QRect(upDown.x(), upDown.y(), upDown.width(), upDown.height() / 2));
    PenSizeDown = Place(new QToolButton(this), "penSizeDown",
                        QRect(upDown.x(), upDown.y() + upDown.height() / 2, upDown.width(), upDown.height() - upDown.height() / 2));
    PenSizeUp->setArrowType(Qt::UpArrow);
    PenSizeDown->setArrowType(Qt::DownArrow);
    PenSwatch = Place(new cColourEdit(this), "penColourSwatch", DluRect(504, 60, 18, 12));
    // The swatch only shows the pen colour; it changes through the Change button and cannot take
    // focus.
    PenSwatch->setReadOnly(true);
    PenSwatch->setFocusPolicy(Qt::NoFocus);
    ChangeColourButton = Place(new QPushButton(this), "changePenColourButton", DluRect(528, 58, 50, 14));
    UndoButton = Place(new QPushButton(this), "undoButton", DluRect(438, 82, 50, 14));
    ClearButton = Place(new QPushButton(this), "clearButton", DluRect(528, 82, 50, 14));

    // Measurement panel.
    UnitList = Place(new QComboBox(this), "unitList", DluRect(516, 114, 66, 12));
    FirstCursorList = Place(new QComboBox(this), "firstCursorList", DluRect(433, 138, 66, 12));
    FirstReadout = Place(new cColourEdit(this), "firstReadout", DluRect(516, 138, 67, 12));
    SecondCursorList = Place(new QComboBox(this), "secondCursorList", DluRect(433, 157, 66, 12));
    SecondReadout = Place(new cColourEdit(this), "secondReadout", DluRect(516, 156, 67, 12));
    DifferenceReadout = Place(new QLineEdit(this), "differenceReadout", DluRect(516, 174, 67, 12));
    EmissivityReadout = Place(new QLineEdit(this), "emissivityReadout", DluRect(516, 192, 67, 12));
    ReflectedReadout = Place(new QLineEdit(this), "reflectedReadout", DluRect(516, 210, 67, 12));
    // The two colour readouts are cast so that the initializer list holds a single type; all five
    // readouts only display values.
    for (QLineEdit* readout : {static_cast<QLineEdit*>(FirstReadout), static_cast<QLineEdit*>(SecondReadout),
                               DifferenceReadout, EmissivityReadout, ReflectedReadout})
        readout->setReadOnly(true);

    // Both buttons share one handler, stepping back or forward by one inspection.
    connect(PreviousButton, &QPushButton::clicked, this, [this] { OnPreviousNext(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { OnPreviousNext(+1); });
    // Forwarded signal to signal; the page itself does nothing on the click.
    connect(GenerateButton, &QPushButton::clicked, this, &DetailsDlg::generateReportRequested);
    connect(ChangeColourButton, &QPushButton::clicked, this, &DetailsDlg::OnChangePenColour);
    connect(UndoButton, &QPushButton::clicked, this, &DetailsDlg::OnUndoStroke);
    connect(ClearButton, &QPushButton::clicked, this, &DetailsDlg::OnClearStrokes);
    connect(PenSizeUp, &QToolButton::clicked, this, [this] { StepPenSize(+1); });
    connect(PenSizeDown, &QToolButton::clicked, this, [this] { StepPenSize(-1); });
    // activated fires only on the user's choice, not on setCurrentIndex, so filling these lists
    // from a record does not call their handlers.
    connect(UnitList, &QComboBox::activated, this, &DetailsDlg::OnUnitChanged);
    // The chosen index is dropped; the handler reads both lists itself.
    connect(FirstCursorList, &QComboBox::activated, this, [this] { OnCursorChoiceChanged(); });
    connect(SecondCursorList, &QComboBox::activated, this, [this] { OnCursorChoiceChanged(); });

    // The measurement column and the severity controls are built last, after the controls above.
    BuildMeasurementControls();
    BuildSeverityControls();
}

// Adds the fixed labels and puts texts into the controls made by BuildControls, which must already
// have run.
void DetailsDlg::SetTexts()
{
    struct Label {
        int Text;
        const char* Name;
        QRect Rect;
    };
    // Each entry pairs a text id with the label's object name and its place in dialog units.
    const Label labels[] = {
        {ids::ThermalSnapshot, "thermalSnapshotLabel", DluRect(72, 32, 120, 8)},
        {ids::VisualImage, "visualImageLabel", DluRect(246, 32, 120, 8)},
        {ids::InspectionName, "nameLabel", DluRect(3, 176, 68, 8)},
        {ids::Operator, "operatorLabel", DluRect(3, 194, 68, 8)},
        {ids::Location, "locationLabel", DluRect(3, 212, 68, 8)},
        {ids::Equipment, "equipmentLabel", DluRect(3, 230, 68, 8)},
        {ids::Comment, "commentLabel", DluRect(3, 248, 68, 8)},
        {ids::MeasuredLoad, "measuredLoadLabel", DluRect(3, 332, 68, 8)},
        {ids::RatedLoad, "ratedLoadLabel", DluRect(3, 350, 68, 8)},
        {ids::LoadPercent, "loadPercentLabel", DluRect(3, 368, 68, 8)},
        {ids::PenSize, "penSizeLabel", DluRect(438, 48, 60, 8)},
        {ids::PenColour, "penColourLabel", DluRect(504, 48, 74, 8)},
        {ids::TemperatureUnits, "unitLabel", DluRect(432, 116, 80, 8)},
        {ids::Difference, "differenceLabel", DluRect(433, 177, 80, 8)},
        {ids::Emissivity, "emissivityLabel", DluRect(433, 194, 80, 8)},
        {ids::ReflectedTemp, "reflectedLabel", DluRect(432, 211, 80, 8)},
        {ids::FaultRecommendedAction, "faultActionLabel", DluRect(342, 234, 240, 8)},
        {ids::RepairPriority, "priorityLabel", DluRect(240, 334, 90, 8)},
        {ids::PriorityScale, "priorityRangeLabel", DluRect(240, 366, 90, 8)},
        {ids::Date, "dateLabel", DluRect(402, 318, 40, 8)},
        {ids::NoDate, "noDateLabel", DluRect(490, 318, 36, 8)},
        {ids::Initials, "initialsLabel", DluRect(528, 318, 54, 8)},
        {ids::Inspected, "inspectedLabel", DluRect(342, 331, 58, 8)},
        {ids::Repaired, "repairedLabel", DluRect(342, 350, 58, 8)},
        {ids::Reinspected, "reinspectedLabel", DluRect(342, 368, 58, 8)},
    };
    // Each label is created, placed, then fitted with FitLabelToFont.
    for (const Label& label : labels)
        FitLabelToFont(Place(new QLabel(LoadLocalString(label.Text), this), label.Name, label.Rect));

    PreviousButton->setText(LoadLocalString(ids::Previous));
    NextButton->setText(LoadLocalString(ids::Next));
    ChangeColourButton->setText(LoadLocalString(ids::Change));
    UndoButton->setText(LoadLocalString(ids::Undo));
    ClearButton->setText(LoadLocalString(ids::Clear));
    GenerateButton->setText(LoadLocalString(ids::GenerateReport));
    // Its own "none": it agrees with "priority", which differs in gender from "cursor" in some languages.
    PriorityList->addItem(LoadLocalString(ids::NonePriority));
    // After "none" at index 0, entry n carries the text of priority n.
    for (int id : {ids::Priority1, ids::Priority2, ids::Priority3, ids::Priority4, ids::Priority5})
        PriorityList->addItem(LoadLocalString(id));
    // Kept last so the measurement controls from BuildMeasurementControls get their texts too.
    SetMeasurementTexts();
}

} // namespace orvalen
