/*
 * Edits a project's survey extras in a modal dialog: the instrument, the thermographer's
 * qualification, the survey conditions, the severity criteria and the list of equipment not
 * inspected. The constructor builds the widgets and fills them through Show, either from the given
 * extras or, when their instrument and qualification are both default, from values remembered in
 * the settings. Each change to the criteria runs ShowCriteriaProblem, which calls Gather on a
 * scratch copy and puts its message in a red label. OnOk calls Gather again; only on success does
 * it replace Extras, write the instrument and qualification back to the settings and accept.
 */
#include "pages/title/SurveyDetailsDlg.h"

#include "TextIds.h"
#include "analysis/Severity.h"
#include "analysis/TemperatureField.h"
#include "analysis/SeverityTexts.h"
#include "pages/title/NotInspectedModel.h"
#include "platform/SettingsStore.h"
#include "snapshot/Readouts.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace orvalen {
namespace {

// Settings section that LoadRemembered and SaveRemembered both read and write under.
const QString kSection = QStringLiteral("Survey");

// Each entry pairs a settings key with one member pointer, into either InstrumentInfo or
// Qualification, and leaves the other null. Both loops test Instrument first, so an entry with
// both set would only ever touch the instrument.
const struct {
    const char* Key;
    QString InstrumentInfo::*Instrument;
    QString Qualification::*Thermographer;
} kRemembered[] = {
    {"InstrumentMake", &InstrumentInfo::Make, nullptr},
    {"InstrumentModel", &InstrumentInfo::Model, nullptr},
    {"InstrumentSerial", &InstrumentInfo::Serial, nullptr},
    {"InstrumentCalibrated", &InstrumentInfo::Calibrated, nullptr},
    {"QualificationLevel", nullptr, &Qualification::Level},
    {"QualificationNumber", nullptr, &Qualification::Number},
};

// A number as typed: a point or a comma as the decimal mark.
std::optional<double> TypedNumber(const QString& text)
{
    // Trimmed and with commas turned into points, so "1,5" parses as 1.5; "1,000.5" becomes
    // "1.000.5" and fails. Empty text fails too.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Text that parses to a non-finite value is refused as well, so callers only ever receive a
    // finite number.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The object name is what findChild looks the widget up by.
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

SurveyDetailsDlg::SurveyDetailsDlg(const ProjectExtras& extras, int unit, QWidget* parent)
    : QDialog(parent)
    , Extras(extras)
    , Unit(unit)
{
    setObjectName("surveyDetailsDlg");
    setWindowTitle(LoadLocalString(ids::SurveyDetailsTitle));
    // Shared by the criteria and reference combos and the not-inspected model for their texts.
    const TextLookup texts = [](int id) { return LoadLocalString(id); };

    auto* instrument = new QGroupBox(LoadLocalString(ids::InstrumentGroup), this);
    auto* instrumentForm = new QFormLayout(instrument);
    MakeEdit = Edit("instrumentMakeEdit", instrument);
    ModelEdit = Edit("instrumentModelEdit", instrument);
    SerialEdit = Edit("instrumentSerialEdit", instrument);
    CalibratedCheck = new QCheckBox(LoadLocalString(ids::LastCalibration), instrument);
    CalibratedCheck->setObjectName("calibratedCheck");
    CalibratedDate = new QDateEdit(instrument);
    CalibratedDate->setObjectName("calibratedDate");
    CalibratedDate->setCalendarPopup(true);
    CalibratedDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    instrumentForm->addRow(LoadLocalString(ids::InstrumentMake), MakeEdit);
    instrumentForm->addRow(LoadLocalString(ids::InstrumentModel), ModelEdit);
    instrumentForm->addRow(LoadLocalString(ids::InstrumentSerial), SerialEdit);
    instrumentForm->addRow(CalibratedCheck, CalibratedDate);
    // Only fires on a change of state, so Show sets the date's enabled state itself.
    connect(CalibratedCheck, &QCheckBox::toggled, CalibratedDate, &QWidget::setEnabled);

    auto* qualification = new QGroupBox(LoadLocalString(ids::QualificationGroup), this);
    auto* qualificationForm = new QFormLayout(qualification);
    LevelEdit = Edit("qualificationLevelEdit", qualification);
    NumberEdit = Edit("certificateNumberEdit", qualification);
    qualificationForm->addRow(LoadLocalString(ids::QualificationLevel), LevelEdit);
    qualificationForm->addRow(LoadLocalString(ids::CertificateNumber), NumberEdit);

    auto* conditions = new QGroupBox(LoadLocalString(ids::ConditionsGroup), this);
    auto* conditionsForm = new QFormLayout(conditions);
    AmbientEdit = Edit("ambientEdit", conditions);
    WindEdit = Edit("windEdit", conditions);
    WeatherEdit = Edit("weatherEdit", conditions);
    DistanceEdit = Edit("distanceEdit", conditions);
    // The ambient value is typed in the dialog's unit, not Celsius: Show converts from Celsius and
    // Gather converts back.
    conditionsForm->addRow(LoadLocalString(ids::AmbientTemperature) + QStringLiteral(" (")
                               + QString::fromUtf8(TemperatureUnitText(unit)) + QLatin1Char(')'),
                           AmbientEdit);
    conditionsForm->addRow(LoadLocalString(ids::Wind), WindEdit);
    conditionsForm->addRow(LoadLocalString(ids::Weather), WeatherEdit);
    conditionsForm->addRow(LoadLocalString(ids::Distance), DistanceEdit);

    auto* criteria = new QGroupBox(LoadLocalString(ids::SeverityCriteriaLabel), this);
    auto* criteriaGrid = new QGridLayout(criteria);
    TableCombo = new QComboBox(criteria);
    TableCombo->setObjectName("criteriaCombo");
    // The items must follow the Table enum's order, because Show selects index int(c.Use) and
    // Gather casts the index straight back to a Table.
    for (const auto table : {SeverityCriteria::Table::None, SeverityCriteria::Table::Similar,
                             SeverityCriteria::Table::Ambient, SeverityCriteria::Table::Custom})
        TableCombo->addItem(CriteriaTableName(table, texts));
    ReferenceCombo = new QComboBox(criteria);
    ReferenceCombo->setObjectName("referenceCombo");
    // Same rule as the table combo: the index is cast to and from SeverityCriteria::Reference, so
    // Similar must come first and Ambient second.
    ReferenceCombo->addItem(ReferenceKindText(SeverityCriteria::Reference::Similar, texts));
    ReferenceCombo->addItem(ReferenceKindText(SeverityCriteria::Reference::Ambient, texts));
    // Columns 0, 1 and 2 hold name, lower bound and priority; Gather reads them by these numbers.
    ClassTable = new QTableWidget(0, 3, criteria);
    ClassTable->setObjectName("classTable");
    ClassTable->setHorizontalHeaderLabels(
        {LoadLocalString(ids::ClassName), LoadLocalString(ids::ClassFrom), LoadLocalString(ids::Priority)});
    ClassTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ClassTable->setMinimumHeight(110);
    auto* addClass = new QPushButton(LoadLocalString(ids::AddListRow), criteria);
    addClass->setObjectName("addClassButton");
    auto* removeClass = new QPushButton(LoadLocalString(ids::RemoveListRow), criteria);
    removeClass->setObjectName("removeClassButton");
    LoadCheck = new QCheckBox(LoadLocalString(ids::LoadCorrection), criteria);
    LoadCheck->setObjectName("loadCorrectionCheck");
    ExponentEdit = Edit("loadExponentEdit", criteria);
    ExponentEdit->setMaximumWidth(60);
    ProblemLabel = new QLabel(criteria);
    ProblemLabel->setObjectName("criteriaProblemLabel");
    ProblemLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    ProblemLabel->setWordWrap(true);
    criteriaGrid->addWidget(TableCombo, 0, 0, 1, 2);
    criteriaGrid->addWidget(new QLabel(LoadLocalString(ids::CustomReference), criteria), 0, 2);
    criteriaGrid->addWidget(ReferenceCombo, 0, 3);
    criteriaGrid->addWidget(ClassTable, 1, 0, 3, 3);
    criteriaGrid->addWidget(addClass, 1, 3);
    criteriaGrid->addWidget(removeClass, 2, 3);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(LoadCheck);
    loadRow->addWidget(ExponentEdit);
    loadRow->addStretch();
    criteriaGrid->addLayout(loadRow, 4, 0, 1, 4);
    criteriaGrid->addWidget(ProblemLabel, 5, 0, 1, 4);

    auto* notInspected = new QGroupBox(LoadLocalString(ids::NotInspectedGroup), this);
    auto* notInspectedGrid = new QGridLayout(notInspected);
    NotInspected = new NotInspectedModel(texts, this);
    NotInspectedView = new QTableView(notInspected);
    NotInspectedView->setObjectName("notInspectedView");
    NotInspectedView->setModel(NotInspected);
    NotInspectedView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    NotInspectedView->setMinimumHeight(110);
    auto* addItem = new QPushButton(LoadLocalString(ids::AddListRow), notInspected);
    addItem->setObjectName("addNotInspectedButton");
    auto* removeItem = new QPushButton(LoadLocalString(ids::RemoveListRow), notInspected);
    removeItem->setObjectName("removeNotInspectedButton");
    notInspectedGrid->addWidget(NotInspectedView, 0, 0, 3, 1);
    notInspectedGrid->addWidget(addItem, 0, 1);
    notInspectedGrid->addWidget(removeItem, 1, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(LoadLocalString(ids::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    auto* cancel = buttons->addButton(LoadLocalString(ids::Cancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(instrument);
    left->addWidget(qualification);
    left->addWidget(conditions);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(criteria);
    right->addWidget(notInspected);
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addWidget(buttons);

    connect(ok, &QPushButton::clicked, this, &SurveyDetailsDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Show blocks this signal while it sets the index and then calls OnTableChosen once itself.
    connect(TableCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &SurveyDetailsDlg::OnTableChosen);
    connect(ReferenceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &SurveyDetailsDlg::ShowCriteriaProblem);
    connect(LoadCheck, &QCheckBox::toggled, this, [this](bool on) {
        ExponentEdit->setEnabled(on);
        ShowCriteriaProblem();
    });
    connect(ExponentEdit, &QLineEdit::textChanged, this, &SurveyDetailsDlg::ShowCriteriaProblem);
    connect(ClassTable, &QTableWidget::itemChanged, this, &SurveyDetailsDlg::ShowCriteriaProblem);
    connect(addClass, &QPushButton::clicked, this, [this] {
        AddClassRow(QString(), 0.0, 1);
        ShowCriteriaProblem();
    });
    connect(removeClass, &QPushButton::clicked, this, [this] {
        const int row = ClassTable->currentRow();
        // With no current row the last row is removed.
        ClassTable->removeRow(row >= 0 ? row : ClassTable->rowCount() - 1);
        ShowCriteriaProblem();
    });
    connect(addItem, &QPushButton::clicked, this, [this] {
        const int row = NotInspected->AddItem();
        NotInspectedView->setCurrentIndex(NotInspected->index(row, 0));
        // A new row opens straight into editing its name cell.
        NotInspectedView->edit(NotInspected->index(row, 0));
    });
    connect(removeItem, &QPushButton::clicked, this, [this] {
        const QModelIndex current = NotInspectedView->currentIndex();
        // With no current cell the last row is removed.
        NotInspected->RemoveItem(current.isValid() ? current.row() : NotInspected->rowCount() - 1);
    });

    ProjectExtras shown = extras;
    if (shown.Instrument == InstrumentInfo() && shown.Thermographer == Qualification())
        LoadRemembered(), shown.Instrument = Extras.Instrument, shown.Thermographer = Extras.Thermographer;
    Show(shown);
}

// Without a settings store nothing changes; a key not found leaves its field as it was.
void SurveyDetailsDlg::LoadRemembered()
{
    const SettingsStore* settings = AppSettings();
    if (!settings)
        return;
    for (const auto& r : kRemembered) {
        const std::optional<QString> value = settings->ReadString(kSection, QString::fromLatin1(r.Key));
        if (!value)
            continue;
        if (r.Instrument)
            Extras.Instrument.*r.Instrument = *value;
        else
            Extras.Thermographer.*r.Thermographer = *value;
    }
}

// Writes every key, empty values included, so a field cleared in the dialog also clears the
// remembered one.
void SurveyDetailsDlg::SaveRemembered() const
{
    SettingsStore* settings = AppSettings();
    if (!settings)
        return;
    for (const auto& r : kRemembered) {
        const QString& value = r.Instrument ? Extras.Instrument.*r.Instrument : Extras.Thermographer.*r.Thermographer;
        settings->WriteString(kSection, QString::fromLatin1(r.Key), value);
    }
}

// Appends a row; the bound is written with QString::number and read back through TypedNumber. Show
// and OnTableChosen block the table's signals around calls to this, while the add button calls
// ShowCriteriaProblem afterwards.
void SurveyDetailsDlg::AddClassRow(const QString& name, double from, int priority)
{
    const int row = ClassTable->rowCount();
    ClassTable->insertRow(row);
    ClassTable->setItem(row, 0, new QTableWidgetItem(name));
    ClassTable->setItem(row, 1, new QTableWidgetItem(QString::number(from)));
    ClassTable->setItem(row, 2, new QTableWidgetItem(QString::number(priority)));
}

void SurveyDetailsDlg::Show(const ProjectExtras& extras)
{
    MakeEdit->setText(extras.Instrument.Make);
    ModelEdit->setText(extras.Instrument.Model);
    SerialEdit->setText(extras.Instrument.Serial);
    // The date is stored as ISO text; empty or unparsable text leaves the box unchecked and shows
    // today's date, greyed out. Gather then writes an empty string back.
    const QDate calibrated = QDate::fromString(extras.Instrument.Calibrated, Qt::ISODate);
    CalibratedCheck->setChecked(calibrated.isValid());
    CalibratedDate->setEnabled(calibrated.isValid());
    CalibratedDate->setDate(calibrated.isValid() ? calibrated : QDate::currentDate());
    LevelEdit->setText(extras.Thermographer.Level);
    NumberEdit->setText(extras.Thermographer.Number);
    // Stored in Celsius and shown in the dialog's unit to one decimal, so a stored 21.26 in unit 0
    // shows as "21.3". Gather uses this same formatting to spot that the text was not changed.
    AmbientEdit->setText(extras.Conditions.Ambient
                             ? QString::number(CelsiusToUnit(*extras.Conditions.Ambient, Unit), 'f', 1)
                             : QString());
    WindEdit->setText(extras.Conditions.Wind);
    WeatherEdit->setText(extras.Conditions.Weather);
    DistanceEdit->setText(extras.Conditions.Distance);

    const SeverityCriteria& c = extras.Criteria;
    // Stays in force until the function returns; ReferenceCombo is not blocked, so its signal may
    // run ShowCriteriaProblem before the class rows are added.
    const QSignalBlocker block(TableCombo);
    TableCombo->setCurrentIndex(int(c.Use));
    ReferenceCombo->setCurrentIndex(int(c.CustomReference));
    {
        // Stops itemChanged from running ShowCriteriaProblem once for each cell added.
        const QSignalBlocker blockTable(ClassTable);
        for (const SeverityClassDef& d : c.Classes)
            AddClassRow(d.Name, d.From, d.Priority);
    }
    LoadCheck->setChecked(c.LoadCorrection);
    ExponentEdit->setText(QString::number(c.LoadExponent));
    ExponentEdit->setEnabled(c.LoadCorrection);
    NotInspected->SetItems(extras.NotInspected);
    // Needed because the combo's signal was blocked: this sets the enabled states, seeds an empty
    // custom table and fills the problem label.
    OnTableChosen();
}

void SurveyDetailsDlg::OnTableChosen()
{
    // Choosing Custom while the table is empty fills it with the similar-components bands; rows
    // that are already there are kept.
    const bool custom = TableCombo->currentIndex() == int(SeverityCriteria::Table::Custom);
    // A new custom table starts from the similar-components table, to be edited.
    if (custom && ClassTable->rowCount() == 0) {
        const QSignalBlocker block(ClassTable);
        SeverityCriteria similar;
        similar.Use = SeverityCriteria::Table::Similar;
        const TextLookup texts = [](int id) { return LoadLocalString(id); };
        for (const SeverityBand& b : CriteriaBands(similar))
            AddClassRow(SeverityBandName(b, texts), b.From, b.Priority);
    }
    ClassTable->setEnabled(custom);
    ReferenceCombo->setEnabled(custom);
    // Looked up by the object names given in the constructor; renaming those buttons there would
    // make these pointers null.
    for (auto* button : {findChild<QPushButton*>("addClassButton"), findChild<QPushButton*>("removeClassButton")})
        button->setEnabled(custom);
    // Load correction is open to every table except None.
    LoadCheck->setEnabled(TableCombo->currentIndex() != int(SeverityCriteria::Table::None));
    ShowCriteriaProblem();
}

void SurveyDetailsDlg::ShowCriteriaProblem()
{
    // Runs the whole of Gather on a throwaway copy, so nothing in Extras changes.
    ProjectExtras gathered;
    QString problem;
    Gather(gathered, problem);
    // The ambient temperature's fault is shown when OK is pressed; here only the criteria's.
    if (problem == LoadLocalString(ids::AmbientNotANumber))
        problem.clear();
    ProblemLabel->setText(problem);
}

bool SurveyDetailsDlg::Gather(ProjectExtras& out, QString& problem) const
{
    // Starting from Extras carries over every field the dialog has no widget for.
    out = Extras;
    out.Instrument.Make = MakeEdit->text();
    out.Instrument.Model = ModelEdit->text();
    out.Instrument.Serial = SerialEdit->text();
    out.Instrument.Calibrated =
        CalibratedCheck->isChecked() ? CalibratedDate->date().toString(Qt::ISODate) : QString();
    out.Thermographer.Level = LevelEdit->text();
    out.Thermographer.Number = NumberEdit->text();
    out.Conditions.Wind = WindEdit->text();
    out.Conditions.Weather = WeatherEdit->text();
    out.Conditions.Distance = DistanceEdit->text();
    // Rows with no text in any column are dropped.
    out.NotInspected = NotInspected->FilledItems();

    SeverityCriteria& c = out.Criteria;
    c.Use = SeverityCriteria::Table(TableCombo->currentIndex());
    c.CustomReference = SeverityCriteria::Reference(ReferenceCombo->currentIndex());
    // Forced off for None even when the box is still checked from earlier.
    c.LoadCorrection = LoadCheck->isChecked() && c.Use != SeverityCriteria::Table::None;
    // Custom classes are kept while another table is chosen, so switching back finds them.
    std::vector<SeverityClassDef> classes;
    bool numbers = true;
    for (int row = 0; row < ClassTable->rowCount(); ++row) {
        const auto text = [this, row](int column) {
            const QTableWidgetItem* item = ClassTable->item(row, column);
            return item ? item->text() : QString();
        };
        SeverityClassDef d;
        // Unknown is matched to the stored classes by row position, not by name; rows past the
        // stored count keep the default.
        if (row < int(Extras.Criteria.Classes.size()))
            d.Unknown = Extras.Criteria.Classes[std::size_t(row)].Unknown;
        d.Name = text(0).trimmed();
        const std::optional<double> from = TypedNumber(text(1));
        const std::optional<double> priority = TypedNumber(text(2));
        // Becomes false as soon as any row's bound or priority fails to parse; only the Custom
        // check below uses it.
        numbers = numbers && from && priority;
        d.From = from.value_or(0.0);
        // Only a whole number under 100 in magnitude is kept: "2" gives 2, "-3" gives -3, while
        // "2.5" or "150" give 0.
        d.Priority = priority && *priority == std::floor(*priority) && std::fabs(*priority) < 100 ? int(*priority) : 0;
        classes.push_back(d);
    }
    // Classes are left alone only when Custom is not chosen and both the table and the stored list
    // are empty.
    if (c.Use == SeverityCriteria::Table::Custom || !classes.empty() || !Extras.Criteria.Classes.empty())
        c.Classes = classes;
    const std::optional<double> exponent = TypedNumber(ExponentEdit->text());
    // Unparsable text becomes NaN; when load correction is off it is replaced below by the stored
    // exponent, so text that is not used does not overwrite it.
    c.LoadExponent = exponent.value_or(std::nan(""));
    if (!c.LoadCorrection && !exponent)
        c.LoadExponent = Extras.Criteria.LoadExponent;

    problem.clear();
    // Under Custom, unparsable cells take priority over CheckCriteria's message; for every other
    // table CheckCriteria decides.
    if (c.Use == SeverityCriteria::Table::Custom && !numbers)
        problem = LoadLocalString(ids::ClassFromNotANumber);
    else if (const CriteriaProblem p = CheckCriteria(c); p != CriteriaProblem::None)
        problem = CriteriaProblemText(p, [](int id) { return LoadLocalString(id); });
    // Returns before the ambient is read, so out still holds the stored ambient.
    if (!problem.isEmpty())
        return false;

    // An empty field clears the stored ambient.
    if (AmbientEdit->text().trimmed().isEmpty()) {
        out.Conditions.Ambient.reset();
    } else if (const std::optional<double> ambient = TypedNumber(AmbientEdit->text())) {
        // Unchanged text keeps the stored value exactly (the edit shows it rounded).
        const bool unchanged = Extras.Conditions.Ambient
            && AmbientEdit->text() == QString::number(CelsiusToUnit(*Extras.Conditions.Ambient, Unit), 'f', 1);
        // Stored 21.26 °C, unit 0: the edit shows "21.3"; untouched, that text matches the
        // formatting and 21.26 is kept, whereas typing "21.3" stores it converted from the unit.
        // The text is compared untrimmed, so an added space counts as a change.
        out.Conditions.Ambient = unchanged ? Extras.Conditions.Ambient : UnitToCelsius(*ambient, Unit);
    } else {
        // Only reached once the criteria are valid, which is why ShowCriteriaProblem can filter
        // out this message by comparing text.
        problem = LoadLocalString(ids::AmbientNotANumber);
        return false;
    }
    return true;
}

void SurveyDetailsDlg::OnOk()
{
    // Gathered into a scratch copy so that Extras, and Result with it, change only on success.
    ProjectExtras gathered;
    QString problem;
    if (!Gather(gathered, problem)) {
        ShowMessage(problem, IconWarning, ButtonsOk);
        return;
    }
    Extras = gathered;
    // Runs after Extras is replaced, because SaveRemembered reads the remembered values from
    // Extras.
    SaveRemembered();
    accept();
}

} // namespace orvalen
