#include "pages/details/DetailsDlg.h"

#include "ui/ColourEdit.h"
#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"
#include "pages/common/LabelFit.h"
#include "pages/common/DatePicker.h"
#include "pages/common/LimitedEdits.h"
#include "pages/common/Place.h"
#include "pages/common/TextFitsReport.h"
#include "platform/FormatText.h"
#include "platform/FsPath.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <cmath>
#include <filesystem>

namespace orvalen {
namespace {

constexpr ColorRef Red = Rgb(255, 0, 0);
constexpr ColorRef Orange = Rgb(255, 90, 0);
constexpr ColorRef Black = Rgb(0, 0, 0);
constexpr ColorRef White = Rgb(255, 255, 255);

// Lines wider than this, or with a negative width, cannot be drawn (a project file may hold any
// value); lines reaching further than this from the picture are not drawn either.
constexpr int MaxPenWidth = 1000;
constexpr int MaxStrokeCoordinate = 32767;

QDateTime PickerValue(const OleDateTime& date)
{
    return QDateTime(date.Date(), date.Time(), Qt::UTC);
}

QString UnitText(int unit) { return QString::fromUtf8(TemperatureUnitText(unit)); }

} // namespace

// The picture area: painted by the page; clicks pass through to the page, which places lines in
// its own pixels.
class DetailsDlg::PictureArea : public QWidget {
public:
    explicit PictureArea(DetailsDlg* page)
        : QWidget(page)
        , Page(page)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Page->PaintPictureArea(painter);
    }

private:
    DetailsDlg* Page;
};

DetailsDlg::DetailsDlg(QWidget* parent)
    : PageBase(parent)
    , OwnRows(new InspectionRows(this))
{
    setObjectName("detailsPage");
    resize(DluToPixelsX(596), DluToPixelsY(410));
    BuildControls();

    // Start-up: no dates, pen size 2 in green, the unit of the last run.
    for (DateRow& row : Dates) {
        row.NoDateRadio->setChecked(true);
        row.Picker->setEnabled(false);
    }
    ResetStrokeStart();
    PictureBox->setGeometry(PictureX, PictureY, PictureWidth, PictureHeight);

    PenSizeEdit->setText(QStringLiteral("2"));
    PenColour = Rgb(0, 255, 0);
    PenSwatch->SetBackgroundColour(PenColour);

    UnitList->addItems({UnitText(0), UnitText(1), UnitText(2)});
    Unit = ReadTempUnit();
    UnitList->setCurrentIndex(Unit);
    FirstReadout->SetBackgroundColour(Rgb(0, 255, 0));
    SecondReadout->SetBackgroundColour(Rgb(255, 128, 0));

    SetTexts();
    UpdateInspectionLabel();
}

DetailsDlg::~DetailsDlg()
{
    // The unit chosen survives to the next run.
    WriteTempUnit(Unit);
}

void DetailsDlg::BuildControls()
{
    PreviousButton = Place(new QPushButton(this), "previousButton", DluRect(126, 12, 62, 14));
    InspectionLabel = Place(new QLabel(this), "inspectionLabel", DluRect(194, 15, 90, 8));
    InspectionLabel->setAlignment(Qt::AlignCenter);
    NextButton = Place(new QPushButton(this), "nextButton", DluRect(300, 12, 60, 14));
    PictureBox = Place(new PictureArea(this), "pictureArea", QRect(PictureX, PictureY, PictureWidth, PictureHeight));

    NameEdit = Place(new cColourEdit(this), "nameEdit", DluRect(72, 174, 240, 12));
    OperatorEdit = Place(new cColourEdit(this), "operatorEdit", DluRect(72, 192, 162, 12));
    LocationEdit = Place(new cColourEdit(this), "locationEdit", DluRect(72, 210, 162, 12));
    EquipmentEdit = Place(new cColourEdit(this), "equipmentEdit", DluRect(72, 228, 162, 12));
    CommentEdit = Place(new LimitedTextEdit(this), "commentEdit", DluRect(72, 246, 240, 66));
    MeasuredLoadEdit = Place(new QLineEdit(this), "measuredLoadEdit", DluRect(72, 330, 120, 12));
    RatedLoadEdit = Place(new QLineEdit(this), "ratedLoadEdit", DluRect(72, 348, 120, 12));
    LoadPercentEdit = Place(new QLineEdit(this), "loadPercentEdit", DluRect(72, 366, 42, 12));
    PriorityList = Place(new QComboBox(this), "priorityList", DluRect(240, 348, 48, 12));
    FaultActionEdit = Place(new LimitedTextEdit(this), "faultActionEdit", DluRect(342, 244, 240, 66));

    LimitTyping(NameEdit, 38);
    LimitTyping(OperatorEdit, 38);
    LimitTyping(LocationEdit, 38);
    LimitTyping(EquipmentEdit, 70);
    CommentEdit->SetTypingLimit(550);
    LimitTyping(MeasuredLoadEdit, 20);
    LimitTyping(RatedLoadEdit, 20);
    LimitTyping(LoadPercentEdit, 8);
    FaultActionEdit->SetTypingLimit(250);

    // Inspected, repaired, reinspected: date radio, "No Date" radio, picker, initials.
    struct RowPlace {
        const char* Name;
        int DateY, NoDateY, PickerY, InitialsY;
    };
    const RowPlace places[3] = {
        {"inspected", 330, 330, 330, 329},
        {"repaired", 349, 348, 349, 346},
        {"reinspected", 367, 367, 365, 364},
    };
    for (int i = 0; i < 3; ++i) {
        DateRow& row = Dates[i];
        const QByteArray name(places[i].Name);
        row.DateRadio = Place(new QRadioButton(this), (name + "DateRadio").constData(), DluRect(402, places[i].DateY, 12, 12));
        row.NoDateRadio = Place(new QRadioButton(this), (name + "NoDateRadio").constData(), DluRect(498, places[i].NoDateY, 12, 12));
        row.Picker = Place(new QDateTimeEdit(this), (name + "DatePicker").constData(), DluRect(420, places[i].PickerY, 66, 12));
        row.Initials = Place(new QLineEdit(this), (name + "InitialsEdit").constData(), DluRect(528, places[i].InitialsY, 54, 12));
        LimitTyping(row.Initials, 7);
        SetUpDatePicker(row.Picker);
        row.Picker->setDateTime(QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC));
        // Each pair behaves as automatic radio buttons: choosing one unchecks its partner.
        row.Group = new QButtonGroup(this);
        row.Group->addButton(row.DateRadio, 0);
        row.Group->addButton(row.NoDateRadio, 1);
        connect(row.Group, &QButtonGroup::idClicked, this, [this, i](int id) { OnDateRadio(Dates[i], id == 0); });
    }

    GenerateButton = Place(new QPushButton(this), "generateReportButton", DluRect(258, 391, 66, 14));

    // Pen controls.
    auto* penGroup = Place(new QGroupBox(this), "penGroup", DluRect(433, 36, 150, 66));
    penGroup->lower();
    PenSizeEdit = Place(new QLineEdit(this), "penSizeEdit", DluRect(438, 60, 20, 12));
    PenSizeEdit->setMaxLength(1);
    PenSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), PenSizeEdit));
    PenSizeEdit->installEventFilter(this);
    const QRect upDown = DluRect(458, 60, 10, 12);
    PenSizeUp = Place(new QToolButton(this), "penSizeUp", QRect(upDown.x(), upDown.y(), upDown.width(), upDown.height() / 2));
    PenSizeDown = Place(new QToolButton(this), "penSizeDown",
                        QRect(upDown.x(), upDown.y() + upDown.height() / 2, upDown.width(), upDown.height() - upDown.height() / 2));
    PenSizeUp->setArrowType(Qt::UpArrow);
    PenSizeDown->setArrowType(Qt::DownArrow);
    PenSwatch = Place(new cColourEdit(this), "penColourSwatch", DluRect(504, 60, 18, 12));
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
    for (QLineEdit* readout : {static_cast<QLineEdit*>(FirstReadout), static_cast<QLineEdit*>(SecondReadout),
                               DifferenceReadout, EmissivityReadout, ReflectedReadout})
        readout->setReadOnly(true);

    connect(PreviousButton, &QPushButton::clicked, this, [this] { OnPreviousNext(-1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { OnPreviousNext(+1); });
    connect(GenerateButton, &QPushButton::clicked, this, &DetailsDlg::GenerateReport);
    connect(ChangeColourButton, &QPushButton::clicked, this, &DetailsDlg::OnChangePenColour);
    connect(UndoButton, &QPushButton::clicked, this, &DetailsDlg::OnUndoStroke);
    connect(ClearButton, &QPushButton::clicked, this, &DetailsDlg::OnClearStrokes);
    connect(PenSizeUp, &QToolButton::clicked, this, [this] { StepPenSize(+1); });
    connect(PenSizeDown, &QToolButton::clicked, this, [this] { StepPenSize(-1); });
    connect(UnitList, &QComboBox::activated, this, &DetailsDlg::OnUnitChanged);
    connect(FirstCursorList, &QComboBox::activated, this, [this] { OnCursorChoiceChanged(); });
    connect(SecondCursorList, &QComboBox::activated, this, [this] { OnCursorChoiceChanged(); });
    connect(FaultActionEdit, &QPlainTextEdit::textChanged, this, &DetailsDlg::ColourFaultAction);
    connect(CommentEdit, &QPlainTextEdit::textChanged, this, &DetailsDlg::ColourComment);
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { ColourSingleLine(NameEdit, 36, 1); });
    connect(OperatorEdit, &QLineEdit::textChanged, this, [this] { ColourSingleLine(OperatorEdit, 17, 1); });
    connect(LocationEdit, &QLineEdit::textChanged, this, [this] { ColourSingleLine(LocationEdit, 17, 1); });
    connect(EquipmentEdit, &QLineEdit::textChanged, this, [this] { ColourSingleLine(EquipmentEdit, 11, 2); });
}

void DetailsDlg::SetTexts()
{
    struct Label {
        int Text;
        const char* Name;
        QRect Rect;
    };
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
    for (int id : {ids::Priority1, ids::Priority2, ids::Priority3, ids::Priority4, ids::Priority5})
        PriorityList->addItem(LoadLocalString(id));
}

int DetailsDlg::TemperatureUnit() const { return Unit; }

void DetailsDlg::SetInspectionRows(InspectionRows* rows)
{
    if (HandedRows)
        disconnect(HandedRows, nullptr, this, nullptr);
    HandedRows = rows;
    RecordShown = false;
    if (!rows)
        return;
    // Rows added or removed on the image selection page shift the records under the number shown
    // here: from then on the controls belong to no record until one is shown again.
    const auto forget = [this] { RecordShown = false; };
    connect(rows, &InspectionRows::rowsInserted, this, forget);
    connect(rows, &InspectionRows::rowsRemoved, this, forget);
    connect(rows, &InspectionRows::rowsReset, this, forget);
}

int DetailsDlg::InspectionCount() const { return Rows().GetInspectionCount(); }

SelectionRecord* DetailsDlg::CurrentSelection() const
{
    return CurrentInspection >= 1 ? Rows().GetSelectionRecord(CurrentInspection - 1) : nullptr;
}

bool DetailsDlg::UpdateData(bool save)
{
    if (!save) {
        PenSizeEdit->setText(QString::number(PenSize));
        return true;
    }
    bool ok = false;
    const int size = PenSizeEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageId(ids::EnterInteger, IconWarning, ButtonsOk);
        PenSizeEdit->setFocus();
        return false;
    }
    PenSize = size;
    return true;
}

// ---- browsing ----

void DetailsDlg::UpdateInspectionLabel()
{
    InspectionLabel->setText(FormatText(QStringLiteral("%s %d %s %d"),
                                        {LoadLocalString(ids::Inspection), CurrentInspection, LoadLocalString(ids::Of), InspectionCount()}));
}

void DetailsDlg::InvalidatePictureArea() { PictureBox->update(); }

void DetailsDlg::ClearTexts()
{
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NameEdit), static_cast<QLineEdit*>(OperatorEdit),
                            static_cast<QLineEdit*>(LocationEdit), static_cast<QLineEdit*>(EquipmentEdit),
                            MeasuredLoadEdit, RatedLoadEdit, LoadPercentEdit, static_cast<QLineEdit*>(FirstReadout),
                            static_cast<QLineEdit*>(SecondReadout), DifferenceReadout, EmissivityReadout, ReflectedReadout})
        edit->clear();
    CommentEdit->SetStoredText(QString());
    FaultActionEdit->SetStoredText(QString());
}

void DetailsDlg::ShowCurrentInspection()
{
    RecordShown = false;
    UpdateInspectionLabel();

    // A picture that cannot be made leaves its half empty, never the previous inspection's.
    const SelectionRecord* selection = CurrentSelection();
    ThermalImage.Clear();
    PhotoPicture.reset();
    if (selection) {
        RenderSnapshotToDib(FsPath(selection->SnapshotPath), ThermalImage);
        // Decoded at the size it is drawn, right of the thermal picture.
        const QSize photoArea = QSize(PictureBox->width() - ThermalWidth, PictureBox->height()) * PictureBox->devicePixelRatioF();
        if (!selection->PhotoPath.isEmpty())
            PhotoPicture = LoadPictureFile(selection->PhotoPath, photoArea, PictureFit::Stretch);
    }
    InvalidatePictureArea();

    ClearTexts();
    PriorityList->setCurrentIndex(0);
    FirstCursorList->clear();
    SecondCursorList->clear();
    NameEdit->setFocus();

    InspectionRecord* record = CurrentInspection >= 1 ? Records().GetInspectionRecord(CurrentInspection - 1) : nullptr;
    if (!record)
        return;
    RecordShown = true;

    cKSN snapshot;
    const bool opened = selection && snapshot.Open(FsPath(selection->SnapshotPath)) && snapshot.IsValid();
    if (!opened)
        ShowMessageId(ids::CouldNotOpenKsn, IconError, ButtonsOk);
    else {
        snapshot.DecodeImage(cKSN::kWidth, cKSN::kHeight);
        for (QComboBox* list : {FirstCursorList, SecondCursorList}) {
            list->addItem(LoadLocalString(ids::NoneChoice));
            for (int k = 1; k <= snapshot.CursorCount; ++k)
                list->addItem(FormatText(QStringLiteral("%s %d"), {LoadLocalString(ids::Cursor), k}));
        }
        SelectDefaultCursors(*record, snapshot.CursorCount);
    }

    // The record's own fields are shown even when its snapshot cannot be opened, so that storing
    // on leave never replaces them with empty controls.
    ShowTextFromStart(NameEdit, record->Name);
    ShowTextFromStart(OperatorEdit, record->Operator);
    ShowTextFromStart(LocationEdit, record->Location);
    ShowTextFromStart(EquipmentEdit, record->Equipment);
    CommentEdit->SetStoredText(record->Comment);
    ShowTextFromStart(MeasuredLoadEdit, record->MeasuredLoad);
    ShowTextFromStart(RatedLoadEdit, record->RatedLoad);
    FaultActionEdit->SetStoredText(record->FaultAction);
    Dates[0].Initials->setText(record->InspectedInitials);
    Dates[1].Initials->setText(record->RepairedInitials);
    Dates[2].Initials->setText(record->ReinspectedInitials);
    ShowTextFromStart(LoadPercentEdit, record->LoadPercent);
    ColourFaultAction();
    ColourComment();
    ColourSingleLine(NameEdit, 36, 1);
    ColourSingleLine(OperatorEdit, 17, 1);
    ColourSingleLine(LocationEdit, 17, 1);
    ColourSingleLine(EquipmentEdit, 11, 2);
    if (opened) {
        UpdateReadouts(snapshot);
        EmissivityReadout->setText(QString::asprintf("%.2f", snapshot.Emissivity / 100.0));
    }
    PriorityList->setCurrentIndex(record->Priority);
    ShowDate(Dates[0], record->InspectedHasDate, record->InspectedDate);
    ShowDate(Dates[1], record->RepairedHasDate, record->RepairedDate);
    ShowDate(Dates[2], record->ReinspectedHasDate, record->ReinspectedDate);
}

void DetailsDlg::ShowDate(DateRow& row, bool hasDate, const OleDateTime& date)
{
    if (!hasDate) {
        row.DateRadio->setChecked(false);
        row.NoDateRadio->setChecked(true);
        row.Picker->setEnabled(false);
        return; // the picker keeps whatever it showed
    }
    row.DateRadio->setChecked(true);
    row.NoDateRadio->setChecked(false);
    row.Picker->setEnabled(true);
    if (date.IsValid())
        row.Picker->setDateTime(PickerValue(date));
    row.Shown = std::make_pair(row.Picker->dateTime(), date);
}

void DetailsDlg::StoreDate(DateRow& row, bool& hasDate, OleDateTime& date)
{
    hasDate = row.DateRadio->isChecked();
    if (!hasDate)
        return; // the record keeps its previous date
    const QDateTime value = row.Picker->dateTime();
    if (row.Shown && row.Shown->first == value)
        date = row.Shown->second;
    else
        date = OleDateTime::FromDateTime(value.date(), value.time());
}

void DetailsDlg::ShowFirstInspection()
{
    CurrentInspection = InspectionCount() >= 1 ? 1 : 0;
    ShowCurrentInspection();
}

void DetailsDlg::StoreCurrentInspection()
{
    if (CurrentInspection < 1 || CurrentInspection > Records().GetInspectionRecordCount() || !RecordShown)
        return;
    InspectionRecord* record = Records().GetInspectionRecord(CurrentInspection - 1);
    if (!record)
        return;
    record->Name = NameEdit->text();
    record->Operator = OperatorEdit->text();
    record->Location = LocationEdit->text();
    record->Equipment = EquipmentEdit->text();
    record->Comment = CommentEdit->StoredText();
    record->MeasuredLoad = MeasuredLoadEdit->text();
    record->RatedLoad = RatedLoadEdit->text();
    record->LoadPercent = LoadPercentEdit->text();
    record->FaultAction = FaultActionEdit->StoredText();
    if (PriorityList->currentIndex() >= 0) // a stored priority outside the list stays as it was
        record->Priority = PriorityList->currentIndex();
    StoreDate(Dates[0], record->InspectedHasDate, record->InspectedDate);
    StoreDate(Dates[1], record->RepairedHasDate, record->RepairedDate);
    StoreDate(Dates[2], record->ReinspectedHasDate, record->ReinspectedDate);
    record->InspectedInitials = Dates[0].Initials->text();
    record->RepairedInitials = Dates[1].Initials->text();
    record->ReinspectedInitials = Dates[2].Initials->text();
    // Empty lists mean the snapshot could not be opened: the record keeps its choices.
    if (FirstCursorList->count() > 0)
        record->FirstCursor = FirstCursorList->currentIndex();
    if (SecondCursorList->count() > 0)
        record->SecondCursor = SecondCursorList->currentIndex();
}

void DetailsDlg::OnPreviousNext(int step)
{
    ResetStrokeStart();
    const int count = InspectionCount();
    if (count <= 1)
        return;
    StoreCurrentInspection();
    if (step > 0)
        CurrentInspection = CurrentInspection >= count ? 1 : CurrentInspection + 1;
    else
        CurrentInspection = CurrentInspection <= 1 ? count : CurrentInspection - 1;
    ShowCurrentInspection();
}

void DetailsDlg::OnDateRadio(DateRow& row, bool dateChosen)
{
    row.Picker->setEnabled(dateChosen);
}

void DetailsDlg::ClearDetailsPage()
{
    ClearTexts();
    for (DateRow& row : Dates)
        row.Initials->clear();
    PriorityList->setCurrentIndex(0);
    const QDateTime now(QDate::currentDate(), QTime::currentTime(), Qt::UTC);
    for (DateRow& row : Dates) {
        row.DateRadio->setChecked(false);
        row.NoDateRadio->setChecked(true);
        row.Picker->setEnabled(false);
        row.Picker->setDateTime(now);
        row.Shown.reset();
    }
    FirstCursorList->clear();
    SecondCursorList->clear();
    Records().RemoveAllInspectionRecords();
    CurrentInspection = 0;
    RecordShown = false;
    ResetStrokeStart();
    ThermalImage.Clear();
    PhotoPicture.reset();
    UpdateInspectionLabel();
    InvalidatePictureArea();
    UpdateData(true);
}

// ---- edit colouring ----

void DetailsDlg::ColourFaultAction()
{
    const QString text = FaultActionEdit->toPlainText();
    FaultActionEdit->SetTextColour(!TextFitsReport(text, 24, 5) ? Red : !TextFitsReport(text, 18, 4) ? Orange : Black);
}

void DetailsDlg::ColourComment()
{
    CommentEdit->SetTextColour(TextFitsReport(CommentEdit->toPlainText(), 51, 5) ? Black : Red);
}

void DetailsDlg::ColourSingleLine(cColourEdit* edit, int chars, int lines)
{
    edit->SetTextColour(TextFitsReport(edit->text(), chars, lines) ? Black : Red);
}

// ---- picture area ----

void DetailsDlg::PaintPictureArea(QPainter& painter)
{
    const SelectionRecord* selection = CurrentSelection();
    if (CurrentInspection == 0 || InspectionCount() == 0 || !selection || selection->SnapshotPath.isEmpty())
        return;
    const int width = PictureBox->width();
    const int height = PictureBox->height();
    GdiCanvas dc(painter);

    const GdiRect thermal{0, 0, ThermalWidth, height};
    if (ThermalImage.IsValid()) {
        DrawDib(dc, thermal, ThermalImage);
        cKSN snapshot(FsPath(selection->SnapshotPath));
        if (snapshot.IsValid()) {
            snapshot.DecodeImage(cKSN::kWidth, cKSN::kHeight);
            DrawCentreCircle(snapshot, &dc, thermal);
            DrawCursorPair(snapshot, &dc, thermal, FirstCursorList->currentIndex() - 1,
                           SecondCursorList->currentIndex() - 1);
        }
    } else {
        dc.FillRect(thermal, White);
    }

    if (PhotoPicture)
        DrawStretched(*PhotoPicture, dc, ThermalWidth, 0, width - ThermalWidth, height);
    else
        dc.FillRect(GdiRect{ThermalWidth, 0, width, height}, White);

    DrawStrokes(dc);
}

// ---- pen annotation ----

void DetailsDlg::ResetStrokeStart()
{
    StrokeStartX = 0;
    StrokeStartY = 0;
}

void DetailsDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnPictureClick(event->position().toPoint());
    PageBase::mouseReleaseEvent(event);
}

void DetailsDlg::OnPictureClick(const QPoint& pagePoint)
{
    if (InspectionCount() == 0 || CurrentInspection == 0)
        return;
    UpdateData(true);
    const int margin = PenSize >= 7 ? 2 : PenSize > 2 ? 1 : 0;
    const int x = pagePoint.x(), y = pagePoint.y();
    // Wider pens keep their round ends inside the 522 x 200 composite the report draws.
    const bool counted = PictureX + margin < x && x < 630 - 2 * margin && PictureY + margin < y && y < 270 - 2 * margin;
    if (!counted)
        return;
    if (StrokeStartX != 0) {
        SelectionRecord* selection = CurrentSelection();
        if (!selection)
            return;
        selection->Strokes.push_back(PenStroke{StrokeStartX, StrokeStartY, x - PictureX, y - PictureY, PenSize,
                                               static_cast<std::int32_t>(PenColour)});
        ResetStrokeStart();
        PictureBox->repaint();
    } else {
        StrokeStartX = x - PictureX;
        StrokeStartY = y - PictureY;
    }
}

void DetailsDlg::OnChangePenColour()
{
    const std::optional<std::uint32_t> colour = ChooseColour(nullptr, Rgb(0, 0, 0));
    if (!colour)
        return;
    PenColour = *colour;
    PenSwatch->SetBackgroundColour(PenColour);
}

void DetailsDlg::OnUndoStroke()
{
    SelectionRecord* selection = CurrentSelection();
    if (!selection || selection->Strokes.empty())
        return;
    selection->Strokes.pop_back();
    InvalidatePictureArea();
}

void DetailsDlg::OnClearStrokes()
{
    SelectionRecord* selection = CurrentSelection();
    if (!selection || selection->Strokes.empty())
        return;
    selection->Strokes.clear();
    InvalidatePictureArea();
}

void DetailsDlg::DrawStrokes(GdiCanvas& dc)
{
    const SelectionRecord* selection = CurrentSelection();
    if (!selection)
        return;
    for (const PenStroke& stroke : selection->Strokes) {
        if (stroke.Width < 0 || stroke.Width > MaxPenWidth)
            return; // no such pen: the remaining lines are not drawn
        const auto inRange = [](std::int32_t v) { return v >= -MaxStrokeCoordinate && v <= MaxStrokeCoordinate; };
        if (!inRange(stroke.X1) || !inRange(stroke.Y1) || !inRange(stroke.X2) || !inRange(stroke.Y2))
            continue;
        const GdiPen previous = dc.SelectPen(GdiPen::Solid(stroke.Width, static_cast<ColorRef>(stroke.Colour) & 0xFFFFFFu));
        dc.MoveTo(stroke.X1, stroke.Y1);
        dc.LineTo(stroke.X2, stroke.Y2);
        dc.SelectPen(previous);
    }
}

void DetailsDlg::StepPenSize(int delta)
{
    // The up-down takes its position from the edit's number when there is one.
    bool ok = false;
    const int typed = PenSizeEdit->text().toInt(&ok);
    int position = ok ? typed : UpDownPosition;
    position = std::clamp(std::clamp(position, 1, 9) + delta, 1, 9);
    UpDownPosition = position;
    PenSizeEdit->setText(QString::number(position));
}

bool DetailsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PenSizeEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepPenSize(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return PageBase::eventFilter(watched, event);
}

// ---- measurement panel ----

ColorRef DetailsDlg::NeutralColour()
{
    return ColorrefFromColor(QApplication::palette().color(QPalette::Active, QPalette::Button));
}

float DetailsDlg::ShownDifference(float d)
{
    const float tenfold = d * 10.0f;
    return d < 0 && std::trunc(tenfold) == 0.0f ? -d : d;
}

void DetailsDlg::SelectDefaultCursors(const InspectionRecord& record, int cursorCount)
{
    const int first = EffectiveCursorChoice(record.FirstCursor, cursorCount);
    if (first == -1) {
        FirstCursorList->setCurrentIndex(cursorCount > 0 ? 1 : 0);
        SecondCursorList->setCurrentIndex(cursorCount > 1 ? 2 : 0);
    } else {
        FirstCursorList->setCurrentIndex(first);
        SecondCursorList->setCurrentIndex(EffectiveCursorChoice(record.SecondCursor, cursorCount));
    }
}

void DetailsDlg::UpdateReadouts(cKSN& snapshot)
{
    const UnitReading unit = ApplyUnitRule(snapshot, Unit);
    const auto temperature = [&unit](double value) { return QString::fromStdString(FormatTemperature(value, unit.UnitText)); };

    const auto readout = [&](QComboBox* list, cColourEdit* edit) {
        const int choice = list->currentIndex();
        if (choice > 0) {
            edit->setText(temperature(snapshot.GetCursorTemperature(choice - 1)));
            std::uint32_t bright = 0, dark = 0;
            cKSN::GetCursorColours(choice - 1, bright, dark);
            edit->SetBackgroundColour(bright);
        } else {
            edit->clear();
            edit->SetBackgroundColour(NeutralColour());
        }
        return choice;
    };
    const int first = readout(FirstCursorList, FirstReadout);
    const int second = readout(SecondCursorList, SecondReadout);

    if (first > 0 && second > 0)
        DifferenceReadout->setText(temperature(ShownDifference(snapshot.GetCursorDifference(first - 1, second - 1))));
    else
        DifferenceReadout->clear();
    ReflectedReadout->setText(temperature(unit.ReflectedTemperature));
}

bool DetailsDlg::OpenShownSnapshot(cKSN& snapshot)
{
    const SelectionRecord* selection = CurrentSelection();
    if (!selection || !snapshot.Open(FsPath(selection->SnapshotPath)) || !snapshot.IsValid()) {
        ShowMessageId(ids::CouldNotOpenKsn, IconError, ButtonsOk);
        return false;
    }
    snapshot.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    return true;
}

void DetailsDlg::OnUnitChanged(int index)
{
    Unit = index;
    if (CurrentInspection < 1)
        return;
    cKSN snapshot;
    if (OpenShownSnapshot(snapshot))
        UpdateReadouts(snapshot);
}

void DetailsDlg::OnCursorChoiceChanged()
{
    cKSN snapshot;
    if (!OpenShownSnapshot(snapshot))
        return;
    UpdateReadouts(snapshot);
    InvalidatePictureArea();
}

} // namespace orvalen
