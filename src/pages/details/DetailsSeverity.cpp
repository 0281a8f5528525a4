// The details page's survey details of the inspection and its grade: where they sit and when the
// grade is worked out again. The rule is analysis/Severity's and its wording SeverityReadout's;
// this file only places and fills the labels.
#include "pages/details/DetailsDlg.h"

#include "TextIds.h"
#include "analysis/MeasurementTable.h"
#include "analysis/SeverityReadout.h"
#include "pages/common/LabelFit.h"
#include "pages/common/Place.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "ui/AppServices.h"
#include "ui/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvalen {

void DetailsDlg::BuildSeverityControls()
{
    Survey.Build(this, [this] { ShowSeverity(); });

    // A marker right of the user's Repair Priority when the suggestion differs; the suggestion
    // beneath the priority's scale.
    PriorityMarker = Place(new QLabel(QStringLiteral("\u2260"), this), "priorityDiffersMarker", DluRect(291, 350, 10, 8));
    SuggestedLabel = Place(new QLabel(this), "suggestedPriorityLabel", DluRect(240, 378, 98, 8));
    QFont bold = PriorityMarker->font();
    bold.setBold(true);
    PriorityMarker->setFont(bold);
    PriorityMarker->setStyleSheet(QStringLiteral("color: red"));
    for (QLabel* label : {PriorityMarker, SuggestedLabel})
        FitLabelToFont(label);

    // Beside the load percentage it concerns; the whole warning in its tooltip.
    LowLoadLabel = Place(new QLabel(LoadLocalString(ids::LowLoadShort), this), "lowLoadWarning", DluRect(120, 368, 116, 8));
    LowLoadLabel->setToolTip(LoadLocalString(ids::LowLoadWarning));
    LowLoadLabel->setStyleSheet(QStringLiteral("color: red"));
    FitLabelToFont(LowLoadLabel);

    // Beneath the dates: ΔT, its reference and the class, on two lines when one is too short.
    SeverityLine = Place(new QLabel(this), "severityReadout", DluRect(342, 384, 240, 22));
    SeverityLine->setWordWrap(true);
    SeverityLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (QString InspectionRecord::*load : {&InspectionRecord::MeasuredLoad, &InspectionRecord::RatedLoad, &InspectionRecord::LoadPercent})
        connect(Texts.Line(load), &QLineEdit::textChanged, this, [this] { ShowSeverity(); });
    connect(PriorityList, &QComboBox::currentIndexChanged, this, [this] { ShowSeverity(); });
    ShowSeverity();
}

std::optional<double> DetailsDlg::SurveyAmbient() const
{
    return Project ? Project->Conditions.Ambient : std::nullopt;
}

void DetailsDlg::ShowSeverity()
{
    const InspectionRecord* record = RecordShown ? Shown.Record() : nullptr;
    const ProjectExtras project = Project ? *Project : ProjectExtras{};
    std::optional<FindingSeverity> grade;
    if (record) {
        // What the edits hold now, not yet stored.
        InspectionRecord now = *record;
        Texts.Store(now);
        Survey.Store(now);
        if (PriorityList->currentIndex() >= 0)
            now.Priority = PriorityList->currentIndex();
        if (cKSN* snapshot = Shown.Snapshot()) {
            ApplyUnitRule(*snapshot, Unit);
            grade = AssessFinding(BuildMeasurementTable(*snapshot, now), Unit, now, project);
        } else {
            grade = FindingSeverity{};
            grade->LowLoad = IsLowLoad(now);
        }
    }
    const SeverityReadout readout =
        MakeSeverityReadout(grade, project.Criteria, Unit, [](int id) { return LoadLocalString(id); });
    const bool graded = record && readout.Graded;
    SeverityLine->setText(readout.Line);
    SuggestedLabel->setText(readout.Suggested);
    SeverityLine->setVisible(graded);
    SuggestedLabel->setVisible(graded);
    // Red with the marker, and saying why, when the user's choice is not the suggestion.
    const bool differs = graded && readout.PriorityDiffers;
    PriorityMarker->setVisible(differs);
    SuggestedLabel->setStyleSheet(differs ? QStringLiteral("color: red") : QString());
    for (QLabel* label : {PriorityMarker, SuggestedLabel})
        label->setToolTip(differs ? LoadLocalString(ids::PriorityDiffersTip) : QString());
    LowLoadLabel->setVisible(readout.LowLoad);
}

} // namespace orvalen
