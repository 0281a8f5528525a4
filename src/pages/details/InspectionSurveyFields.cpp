/*
 * Makes the survey edits of one inspection on a page: voltage, asset and distance texts, a status
 * list, and an ambient temperature with its unit label. It also moves their values between those
 * edits and the record's Extras. Build must run first, since every other method uses the widget
 * pointers it sets. Show and Clear record the value and unit on display in ShownAmbient and
 * ShownUnit. CheckAmbient and Store read the ambient text against those two, so an unreadable text
 * turns the edit red and leaves the stored value as it was.
 */
#include "pages/details/InspectionSurveyFields.h"

#include "TextIds.h"
#include "analysis/TypedTemperature.h"
#include "pages/common/LabelFit.h"
#include "pages/common/LimitedEdits.h"
#include "pages/common/Place.h"
#include "platform/GdiCanvas.h"
#include "snapshot/Readouts.h"
#include "ui/AppServices.h"
#include "ui/ColourEdit.h"
#include "ui/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvalen {
namespace {

// As long as the report's other short cells take.
constexpr int kTypingLimit = 38;

// Makes, places and shrinks a label to its font in one step; Build does not keep the pointer
// returned.
QLabel* Label(QWidget* page, int text, const char* name, const QRect& rect)
{
    auto* label = Place(new QLabel(LoadLocalString(text), page), name, rect);
    FitLabelToFont(label);
    return label;
}

} // namespace

void InspectionSurveyEdits::Build(QWidget* page, std::function<void()> edited)
{
    // Beside the operator, location and equipment: the texts that name the equipment further.
    Label(page, ids::SurveyVoltage, "voltageLabel", DluRect(240, 194, 56, 8));
    Label(page, ids::SurveyAsset, "assetLabel", DluRect(240, 212, 56, 8));
    Label(page, ids::InspectionDistance, "distanceLabel", DluRect(240, 230, 56, 8));
    Voltage = Place(new QLineEdit(page), "voltageEdit", DluRect(298, 192, 40, 12));
    Asset = Place(new QLineEdit(page), "assetEdit", DluRect(298, 210, 40, 12));
    Distance = Place(new QLineEdit(page), "distanceEdit", DluRect(298, 228, 40, 12));
    for (QLineEdit* edit : {Voltage, Asset, Distance})
        LimitTyping(edit, kTypingLimit);

    // Beneath the loads: the status and the ambient temperature.
    Label(page, ids::InspectionStatusLabel, "statusLabel", DluRect(3, 388, 68, 8));
    Status = Place(new QComboBox(page), "statusList", DluRect(72, 386, 72, 12));
    // Index 0 is an empty entry, so list index and InspectionStatus value line up, and Show and
    // Store convert between them by a plain cast.
    Status->addItem(QString());
    for (int text : {ids::StatusFinding, ids::StatusNoFault, ids::StatusRepairedOnSite})
        Status->addItem(LoadLocalString(text));
    Label(page, ids::InspectionAmbient, "ambientLabel", DluRect(148, 388, 54, 8));
    Ambient = Place(new cColourEdit(page), "inspectionAmbientEdit", DluRect(204, 386, 34, 12));
    LimitTyping(Ambient, 8);
    AmbientUnit = Place(new QLabel(page), "ambientUnitLabel", DluRect(240, 386, 14, 12));
    AmbientUnit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Connected before the edited callback, so Qt runs it first and the colour and tooltip already
    // match the text when edited runs.
    QObject::connect(Ambient, &QLineEdit::textChanged, Ambient, [this] { CheckAmbient(); });
    // textEdited and activated fire only on the user's own changes. Ambient's textChanged also
    // fires when Show or Clear sets the text, so edited runs on those fills too.
    for (QLineEdit* edit : {Voltage, Asset, Distance})
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edited] { edited(); });
    QObject::connect(Status, &QComboBox::activated, Status, [edited] { edited(); });
    QObject::connect(Ambient, &QLineEdit::textChanged, Ambient, [edited] { edited(); });
}

void InspectionSurveyEdits::CheckAmbient()
{
    // A text that is no temperature is shown red and says why; it changes nothing stored.
    const bool ok = ReadTypedTemperature(Ambient->text(), ShownUnit, ShownAmbient).Ok;
    Ambient->SetTextColour(ok ? Rgb(0, 0, 0) : Rgb(255, 0, 0));
    Ambient->setToolTip(LoadLocalString(ok ? ids::AmbientFromSurveyTip : ids::AmbientInvalid));
}

void InspectionSurveyEdits::Show(const InspectionRecord& record, int unit, std::optional<double> surveyAmbient)
{
    const InspectionExtras& x = record.Extras;
    ShowTextFromStart(Voltage, x.Voltage);
    ShowTextFromStart(Asset, x.Asset);
    ShowTextFromStart(Distance, x.Distance);
    // The list has four entries, so a stored status outside 0 to 3 shows at the nearest end; for
    // example, a value of 7 shows index 3.
    Status->setCurrentIndex(std::clamp(int(x.Status), 0, Status->count() - 1));
    ShownAmbient = x.Ambient;
    ShownUnit = unit;
    // The survey's ambient appears only as a hint in an empty edit; Store reads text(), which
    // excludes the hint, so the hint is never stored.
    Ambient->setPlaceholderText(ShownTemperatureText(surveyAmbient, unit));
    Ambient->setText(ShownTemperatureText(x.Ambient, unit));
    AmbientUnit->setText(QString::fromUtf8(TemperatureUnitText(unit)));
    // Called here as well as from textChanged, since setText emits no signal when the text is
    // already the same.
    CheckAmbient();
}

void InspectionSurveyEdits::Store(InspectionRecord& record) const
{
    InspectionExtras& x = record.Extras;
    x.Voltage = Voltage->text();
    x.Asset = Asset->text();
    x.Distance = Distance->text();
    // A list with no current entry (index -1) keeps the record's status.
    if (Status->currentIndex() >= 0)
        x.Status = InspectionStatus(Status->currentIndex());
    // The edit shows the value in the unit it was filled in; the page refills it when the unit changes.
    const TypedTemperature typed = ReadTypedTemperature(Ambient->text(), ShownUnit, ShownAmbient);
    if (typed.Ok)
        x.Ambient = typed.Celsius;
}

void InspectionSurveyEdits::Clear(int unit)
{
    // The cast gives the initializer list a single element type.
    for (QLineEdit* edit : {Voltage, Asset, Distance, static_cast<QLineEdit*>(Ambient)})
        edit->clear();
    // With no record there is no survey value to hint at.
    Ambient->setPlaceholderText(QString());
    Status->setCurrentIndex(0);
    ShownAmbient.reset();
    ShownUnit = unit;
    AmbientUnit->setText(QString::fromUtf8(TemperatureUnitText(unit)));
    CheckAmbient();
}

void InspectionSurveyEdits::SetEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Voltage, Asset, Distance, Status, Ambient})
        w->setEnabled(on);
}

} // namespace orvalen
