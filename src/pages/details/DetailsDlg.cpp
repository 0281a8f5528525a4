/*
 * Runs the details page. It browses inspection records through Shown, copies each record's texts,
 * survey values, dates, initials, priority and cursor choices into the controls, and writes them
 * back before it leaves a record. RecordShown guards every write: it becomes true only when
 * ShowControls finds a record, and it is cleared whenever the rows change, so edits never land on
 * a record that has shifted. Presses on the thermal picture drive the measurement tools (press,
 * drag, release) or pen strokes (release only). Readouts, the measurement table and the colour bar
 * are rebuilt from the snapshot when the unit or the cursor choices change.
 */
#include "pages/details/DetailsDlg.h"

#include "TextIds.h"
#include "analysis/MeasurementTable.h"
#include "analysis/MeasurementTableModel.h"
#include "analysis/TemperatureField.h"
#include "pages/common/Place.h"
#include "pages/details/ColourBar.h"
#include "pages/details/PreviousSurveyBlock.h"
#include "platform/FormatText.h"
#include "report/PreviousSurvey.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "ui/AppServices.h"
#include "ui/ColourEdit.h"
#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace orvalen {
namespace {

QDateTime PickerValue(const OleDateTime& date)
{
    // Tagged UTC so that the wall-clock value is used as given, with no local-time conversion in
    // either direction.
    return QDateTime(date.Date(), date.Time(), Qt::UTC);
}

QString UnitText(int unit) { return QString::fromUtf8(TemperatureUnitText(unit)); }

} // namespace

DetailsDlg::DetailsDlg(QWidget* parent)
    : PageBase(parent)
    , OwnRows(new InspectionRows(this))
{
    setObjectName("detailsPage");
    // The page size is set in dialog units, converted to pixels for the current dialog font.
    resize(DluToPixelsX(846), DluToPixelsY(410));
    BuildControls();
    // Beneath the measurement column, where the page has room whatever the language.
    PreviousBlock = Place(new PreviousSurveyBlock(this), "previousSurveyBlock", DluRect(600, 374, 240, 25));

    // Start-up: no dates, pen size 2 in green, the unit of the last run.
    for (DateRow& row : Dates) {
        row.NoDateRadio->setChecked(true);
        row.Picker->setEnabled(false);
    }
    ResetStrokeStart();
    // The picture box sits at fixed page coordinates; the mouse handlers subtract PictureX and
    // PictureY to get picture-local points, so these values must agree.
    PictureBox->setGeometry(PictureX, PictureY, PictureWidth, PictureHeight);

    PenSizeEdit->setText(QStringLiteral("2"));
    PenColour = Rgb(0, 255, 0);
    PenSwatch->SetBackgroundColour(PenColour);

    UnitList->addItems({UnitText(0), UnitText(1), UnitText(2)});
    // The list order matches the unit numbers 0, 1 and 2, so Unit also serves as the list index.
    Unit = ReadTempUnit();
    UnitList->setCurrentIndex(Unit);
    FirstReadout->SetBackgroundColour(Rgb(0, 255, 0));
    SecondReadout->SetBackgroundColour(Rgb(255, 128, 0));

    SetTexts();
    UpdateInspectionLabel();
    ShowMeasurementControls();
}

DetailsDlg::~DetailsDlg()
{
    // The unit chosen survives to the next run.
    WriteTempUnit(Unit);
}

int DetailsDlg::TemperatureUnit() const { return Unit; }

void DetailsDlg::SetInspectionRows(InspectionRows* rows)
{
    // Only the old model's connections to this page are dropped, so handing over a new model never
    // leaves two forget callbacks.
    if (HandedRows)
        disconnect(HandedRows, nullptr, this, nullptr);
    HandedRows = rows;
    // Writes are skipped until ShowControls finds a record again.
    RecordShown = false;
    Shown.SetRows(&Rows());
    if (!rows)
        return;
    // Rows added or removed on the image selection page shift the records under the number shown
    // here: from then on the controls belong to no record until one is shown again.
    const auto forget = [this] {
        RecordShown = false;
        MeasureModel->Show(nullptr, nullptr, QString());
        ShowSeverity();
    };
    connect(rows, &InspectionRows::rowsInserted, this, forget);
    connect(rows, &InspectionRows::rowsRemoved, this, forget);
    connect(rows, &InspectionRows::modelReset, this, forget);
}

QSize DetailsDlg::PhotoSize() const
{
    // Decoded at the size it is drawn, right of the thermal picture.
    return QSize(PictureBox->width() - ThermalWidth, PictureBox->height()) * PictureBox->devicePixelRatioF();
}

bool DetailsDlg::UpdateData(bool save)
{
    // Load direction: the edit shows PenSize, and nothing can fail.
    if (!save) {
        PenSizeEdit->setText(QString::number(PenSize));
        return true;
    }
    bool ok = false;
    // Trimmed so that surrounding spaces do not fail the parse; any integer is accepted here, zero
    // and negatives included.
    const int size = PenSizeEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        // On failure PenSize keeps its old value and false tells the caller to stay.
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
    // Reads, for example, "Inspection 3 of 12" in the local words.
    InspectionLabel->setText(FormatText(QStringLiteral("%s %d %s %d"),
                                        {LoadLocalString(ids::Inspection), Shown.Number(), LoadLocalString(ids::Of), Shown.Count()}));
}

void DetailsDlg::InvalidatePictureArea() { PictureBox->update(); }

void DetailsDlg::ClearReadouts()
{
    // The colour edits are cast so that the initializer list has a single element type.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(FirstReadout), static_cast<QLineEdit*>(SecondReadout),
                            DifferenceReadout, EmissivityReadout, ReflectedReadout})
        edit->clear();
    MeasureModel->Show(nullptr, nullptr, QString());
}

void DetailsDlg::ShowCurrentInspection()
{
    // Re-reads the record at the current number, with the photo decoded at the present size, then
    // refreshes the controls.
    Shown.Show(Shown.Number(), PhotoSize());
    ShowControls();
}

void DetailsDlg::ShowControls()
{
    // Cleared first, so that when no record follows, nothing on screen can be written back over
    // another record.
    RecordShown = false;
    UpdateInspectionLabel();
    InvalidatePictureArea();

    // Every control is emptied before it is filled, so a field the record lacks never keeps the
    // previous record's value.
    Texts.Clear();
    Survey.Clear(Unit);
    ClearReadouts();
    PriorityList->setCurrentIndex(0);
    FirstCursorList->clear();
    SecondCursorList->clear();
    Texts.First()->setFocus();

    InspectionRecord* record = Shown.Record();
    Survey.SetEnabled(record != nullptr);
    // With no record the survey stays disabled and the controls empty, but the side panels still
    // refresh.
    if (!record) {
        ShowMeasurementControls();
        ShowPreviousSurvey();
        ShowSeverity();
        return;
    }
    RecordShown = true;

    cKSN* snapshot = Shown.Snapshot();
    if (!snapshot)
        ShowMessageId(ids::CouldNotOpenKsn, IconError, ButtonsOk);
    else {
        // Index 0 is "none", so list index k picks the snapshot's cursor k - 1; UpdateReadouts
        // relies on this offset.
        for (QComboBox* list : {FirstCursorList, SecondCursorList}) {
            list->addItem(LoadLocalString(ids::NoneChoice));
            for (int k = 1; k <= snapshot->CursorCount; ++k)
                list->addItem(FormatText(QStringLiteral("%s %d"), {LoadLocalString(ids::Cursor), k}));
        }
        SelectDefaultCursors(*record, snapshot->CursorCount);
    }

    // The record's own fields are shown even when its snapshot cannot be opened, so that storing
    // on leave never replaces them with empty controls.
    Texts.Show(*record);
    Survey.Show(*record, Unit, SurveyAmbient());
    Dates[0].Initials->setText(record->InspectedInitials);
    Dates[1].Initials->setText(record->RepairedInitials);
    Dates[2].Initials->setText(record->ReinspectedInitials);
    // Readouts need the snapshot; without it they stay cleared.
    if (snapshot)
        UpdateReadouts(*snapshot);
    PriorityList->setCurrentIndex(record->Priority);
    ShowDate(Dates[0], record->InspectedHasDate, record->InspectedDate);
    ShowDate(Dates[1], record->RepairedHasDate, record->RepairedDate);
    ShowDate(Dates[2], record->ReinspectedHasDate, record->ReinspectedDate);
    ShowMeasurementControls();
    ShowPreviousSurvey();
    ShowSeverity();
}

void DetailsDlg::SetPreviousSurvey(PreviousSurvey* previous)
{
    Previous = previous;
    ShowPreviousSurvey();
}

void DetailsDlg::ShowPreviousSurvey()
{
    if (!PreviousBlock)
        return;
    const bool linked = Previous && Previous->IsLinked();
    // Previous entries are matched only once the survey has been read; otherwise the block gets
    // the survey as it stands.
    if (linked && Previous->Status() == PreviousSurvey::State::Read) {
        // Matched afresh: a location typed on another inspection can change which pairs match.
        std::vector<SurveyItem> items;
        for (int i = 0; i < Records().GetInspectionRecordCount(); ++i) {
            const InspectionRecord* record = Records().GetInspectionRecord(i);
            items.push_back(record ? SurveyItem{record->Location, record->Equipment, record->Name} : SurveyItem{});
        }
        Previous->Match(items);
    }
    // Number is 1-based and the block takes a 0-based index, or none when no record is shown.
    const bool shown = RecordShown && Shown.Number() >= 1;
    PreviousBlock->Show(linked ? Previous : nullptr,
                        shown ? std::optional<std::size_t>(std::size_t(Shown.Number() - 1)) : std::nullopt, Unit);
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
    // An invalid stored date leaves the picker at its old value, and that value is paired with the
    // invalid date below, so an untouched picker stores the invalid date again.
    if (date.IsValid())
        row.Picker->setDateTime(PickerValue(date));
    // The pair lets StoreDate return the exact stored date when the user left the picker alone, so
    // a round trip through QDateTime cannot alter it.
    row.Shown = std::make_pair(row.Picker->dateTime(), date);
}

void DetailsDlg::StoreDate(DateRow& row, bool& hasDate, OleDateTime& date)
{
    hasDate = row.DateRadio->isChecked();
    if (!hasDate)
        return; // the record keeps its previous date
    const QDateTime value = row.Picker->dateTime();
    // If the picker was not moved, the original OleDateTime is kept; any change converts the
    // picker's wall-clock value instead.
    if (row.Shown && row.Shown->first == value)
        date = row.Shown->second;
    else
        date = OleDateTime::FromDateTime(value.date(), value.time());
}

void DetailsDlg::ShowFirstInspection()
{
    // Entering the page or opening a project: the pictures may have changed since the shared range
    // was found.
    Shown.SetSharedRange(ProjectRange());
    // Number 1 when there are records, else 0, which shows nothing.
    Shown.Show(Shown.Count() >= 1 ? 1 : 0, PhotoSize());
    ShowControls();
}

void DetailsDlg::StoreCurrentInspection()
{
    // Without a shown record, including after the rows shifted, nothing is written.
    InspectionRecord* record = RecordShown ? Shown.Record() : nullptr;
    if (!record)
        return;
    Texts.Store(*record);
    Survey.Store(*record);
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
    // With one record or none there is nothing to step to; the stroke start is still reset.
    if (Shown.Count() <= 1)
        return;
    // Stored before the step, because ShowControls empties every control.
    StoreCurrentInspection();
    Shown.Step(step, PhotoSize());
    ShowControls();
}

void DetailsDlg::OnDateRadio(DateRow& row, bool dateChosen)
{
    row.Picker->setEnabled(dateChosen);
}

void DetailsDlg::ClearDetailsPage()
{
    Texts.Clear();
    Survey.Clear(Unit);
    ClearReadouts();
    for (DateRow& row : Dates)
        row.Initials->clear();
    PriorityList->setCurrentIndex(0);
    // The current local time is tagged UTC, as the pickers hold wall-clock values.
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
    Shown.Clear();
    RecordShown = false;
    UpdateInspectionLabel();
    InvalidatePictureArea();
    // Parses the pen size edit into PenSize, showing the integer warning when it does not parse.
    UpdateData(true);
    ShowMeasurementControls();
    ShowSeverity();
}

// ---- picture area ----

// ---- pen annotation ----

static ShownInspection::ToolMode CurrentToolMode(const QComboBox* list)
{
    // Clamped so that an unset list (index -1) maps to 0 and any index above 2 maps to 2.
    return static_cast<ShownInspection::ToolMode>(std::clamp(list->currentIndex(), 0, 2));
}

void DetailsDlg::mousePressEvent(QMouseEvent* event)
{
    // With a measurement tool chosen, the thermal picture takes presses, drags and releases; the
    // pen works on clicks (releases) alone, as ever.
    const std::optional<QPoint> cell = CellOfPagePoint(event->position().toPoint());
    // Only a left press on a picture cell, with a record shown, can start a tool gesture.
    ToolGesture = event->button() == Qt::LeftButton && cell && RecordShown;
    if (ToolGesture) {
        const auto change = Shown.ToolPress(*cell, CurrentToolMode(ToolList));
        // A press the tool ignores starts no gesture, so its release falls through to the pen
        // branch.
        ToolGesture = change != ShownInspection::ToolChange::None;
        OnToolChange(int(change));
    }
    PageBase::mousePressEvent(event);
}

void DetailsDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (ToolGesture && (event->buttons() & Qt::LeftButton)) {
        const QPoint p = event->position().toPoint() - QPoint(PictureX, PictureY);
        // Dragging past the picture's edge holds the tool at the edge.
        const QPoint inside(std::clamp(p.x(), 0, ThermalWidth - 1), std::clamp(p.y(), 0, PictureBox->height() - 1));
        if (const std::optional<QPoint> cell = ShownInspection::CellAt(inside, PictureBox->size()))
            OnToolChange(int(Shown.ToolDrag(*cell)));
    }
    PageBase::mouseMoveEvent(event);
}

void DetailsDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (ToolGesture) {
            // Cleared before the cell is looked up, so the gesture ends even when CellAt finds no
            // cell.
            ToolGesture = false;
            const QPoint p = event->position().toPoint() - QPoint(PictureX, PictureY);
            const QPoint inside(std::clamp(p.x(), 0, ThermalWidth - 1), std::clamp(p.y(), 0, PictureBox->height() - 1));
            if (const std::optional<QPoint> cell = ShownInspection::CellAt(inside, PictureBox->size()))
                OnToolChange(int(Shown.ToolRelease(*cell)));
        } else if (CurrentToolMode(ToolList) == ShownInspection::ToolMode::Pen) {
            OnPictureClick(event->position().toPoint());
        }
    }
    PageBase::mouseReleaseEvent(event);
}

void DetailsDlg::OnPictureClick(const QPoint& pagePoint)
{
    // Number 0 means no record is shown.
    if (Shown.Count() == 0 || Shown.Number() == 0)
        return;
    // The pen size is parsed first, so a newly typed size applies at once; if the parse fails, the
    // warning shows and the old size is used.
    UpdateData(true);
    if (Shown.Click(pagePoint - QPoint(PictureX, PictureY), PenSize, PenColour))
        PictureBox->repaint();
}

void DetailsDlg::OnChangePenColour()
{
    // The dialog starts at black; no value means it was cancelled and the pen keeps its colour.
    const std::optional<std::uint32_t> colour = ChooseColour(nullptr, Rgb(0, 0, 0));
    if (!colour)
        return;
    PenColour = *colour;
    PenSwatch->SetBackgroundColour(PenColour);
}

void DetailsDlg::OnUndoStroke()
{
    if (Shown.UndoStroke())
        InvalidatePictureArea();
}

void DetailsDlg::OnClearStrokes()
{
    if (Shown.ClearStrokes())
        InvalidatePictureArea();
}

void DetailsDlg::StepPenSize(int delta)
{
    // The up-down takes its position from the edit's number when there is one.
    bool ok = false;
    const int typed = PenSizeEdit->text().toInt(&ok);
    // The position comes from the edit when it parses, else from the last step. It is clamped to
    // 1..9 before and after the step: typed 15 plus 1 gives 9 + 1, clamped to 9; typed 0 minus 1
    // gives 1 - 1, clamped to 1.
    int position = ok ? typed : UpDownPosition;
    position = std::clamp(std::clamp(position, 1, 9) + delta, 1, 9);
    UpDownPosition = position;
    PenSizeEdit->setText(QString::number(position));
}

bool DetailsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down in the pen size edit step it like an up-down control and are consumed there.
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
    // The active palette's button colour, used as the background of a readout with no cursor.
    return ColorrefFromColor(QApplication::palette().color(QPalette::Active, QPalette::Button));
}

float DetailsDlg::ShownDifference(float d) { return orvalen::ShownDifference(d); }

void DetailsDlg::SelectDefaultCursors(const InspectionRecord& record, int cursorCount)
{
    const CursorChoices chosen = SettledCursorChoices(record.FirstCursor, record.SecondCursor, cursorCount);
    FirstCursorList->setCurrentIndex(chosen.First);
    SecondCursorList->setCurrentIndex(chosen.Second);
}

void DetailsDlg::UpdateReadouts(cKSN& snapshot)
{
    const UnitReading unit = ApplyUnitRule(snapshot, Unit);
    // Every readout goes through the inspection's corrected parameters where it has them.
    InspectionRecord* record = RecordShown ? Shown.Record() : nullptr;
    // With no shown record no corrections apply, and the extras are default.
    const InspectionExtras extras = record ? record->Extras : InspectionExtras{};
    const TemperatureField field(snapshot, EffectiveParameters(snapshot, extras));
    const auto temperature = [&unit](double value) { return QString::fromStdString(FormatTemperature(value, unit.UnitText)); };

    const auto readout = [&](QComboBox* list, cColourEdit* edit) {
        const int choice = list->currentIndex();
        // Choice 0 is "none"; choice k reads cursor k - 1 and takes that cursor's bright colour as
        // its background.
        if (choice > 0) {
            edit->setText(temperature(field.Cursor(choice - 1)));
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

    // The difference is shown only when both cursors are chosen, as the first minus the second.
    if (first > 0 && second > 0)
        DifferenceReadout->setText(temperature(ShownDifference(static_cast<float>(field.Cursor(first - 1) - field.Cursor(second - 1)))));
    else
        DifferenceReadout->clear();
    // The values in effect; a corrected one names the camera's in its tooltip ("0.80 (camera
    // 0.95)"), as the corrections beside show it.
    const auto withCamera = [](QLineEdit* edit, const QString& value, const std::optional<QString>& camera) {
        edit->setText(value);
        edit->setToolTip(camera ? FormatText(LoadLocalString(ids::CorrectedFromCamera), {value, *camera}) : QString());
    };
    const auto emissivity = [](double e) { return QString::asprintf("%.2f", e); };
    // The snapshot keeps emissivity in hundredths, so a stored 95 is shown as "0.95" for the
    // camera value.
    withCamera(EmissivityReadout, emissivity(field.Parameters().Emissivity),
               extras.Emissivity ? std::optional<QString>(emissivity(snapshot.Emissivity / 100.0)) : std::nullopt);
    const QString camera = temperature(unit.ReflectedTemperature);
    // With a corrected reflected temperature the readout shows it and the tooltip names the
    // camera's value; without one, the camera's value is shown with no tooltip.
    if (extras.ReflectedTemperature)
        withCamera(ReflectedReadout, temperature(ReflectedTemperatureInUnit(*extras.ReflectedTemperature, Unit)), camera);
    else
        withCamera(ReflectedReadout, camera, std::nullopt);
    // The measurement table lists nothing when no record is shown.
    MeasureModel->Show(record ? &snapshot : nullptr, record, QString::fromStdString(unit.UnitText));
    ShowSeverity();
}

bool DetailsDlg::ReadShownSnapshot()
{
    // When the re-read fails, callers leave the readouts as they were.
    if (!Shown.ReadSnapshotAgain()) {
        ShowMessageId(ids::CouldNotOpenKsn, IconError, ButtonsOk);
        return false;
    }
    return true;
}

void DetailsDlg::OnUnitChanged(int index)
{
    // The ambient temperature was typed in the unit before: kept, then shown in the new one.
    InspectionRecord* record = RecordShown ? Shown.Record() : nullptr;
    if (record)
        Survey.Store(*record);
    // Unit changes only between the store and the show, which is the order the conversion needs.
    Unit = index;
    if (record)
        Survey.Show(*record, Unit, SurveyAmbient());
    else
        Survey.Clear(Unit);
    ShowPreviousSurvey();
    // The scale's temperatures and the colour bar in the new unit.
    FillProjectControls();
    // The colour bar is relabelled in the new unit even when no record is shown.
    ScaleBar->Show(Shown.Thermal(), Unit);
    // With no record shown there is no snapshot to re-read.
    if (Shown.Number() < 1)
        return;
    if (ReadShownSnapshot()) {
        UpdateReadouts(*Shown.Snapshot());
        ShowMeasurementControls();
    }
}

void DetailsDlg::OnCursorChoiceChanged()
{
    if (!ReadShownSnapshot())
        return;
    // The measurement table lists the cursors chosen now.
    if (InspectionRecord* record = RecordShown ? Shown.Record() : nullptr) {
        // Written straight to the record, because the measurement table reads the record's cursor
        // choices when UpdateReadouts passes it on.
        record->FirstCursor = FirstCursorList->currentIndex();
        record->SecondCursor = SecondCursorList->currentIndex();
    }
    UpdateReadouts(*Shown.Snapshot());
    InvalidatePictureArea();
}

} // namespace orvalen
