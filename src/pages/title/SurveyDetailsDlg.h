#pragma once
// The survey's details, opened from the title page: the instrument, the thermographer's
// qualification, the conditions, the severity criteria the findings are graded by and the
// equipment that could not be inspected. Instrument and qualification are the user's own: they are
// remembered in the settings and offered for a project that has none.
#include "document/ProjectExtras.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;

namespace orvalen {

class NotInspectedModel;

class SurveyDetailsDlg : public QDialog {
    Q_OBJECT
public:
    // extras: the project's; unit: the unit the ambient temperature is typed in (0 C, 1 F, 2 K).
    SurveyDetailsDlg(const ProjectExtras& extras, int unit, QWidget* parent = nullptr);

    // The project's extras with the dialog's values (valid after it was accepted).
    const ProjectExtras& Result() const { return Extras; }

    // OK: checks the values; a fault is shown and the dialog stays open. Otherwise stores the
    // instrument and qualification in the settings and accepts.
    void OnOk();

private:
    void Show(const ProjectExtras& extras);
    // The dialog's values into `out`; false with the message of the first fault.
    bool Gather(ProjectExtras& out, QString& problem) const;
    void OnTableChosen();
    void ShowCriteriaProblem();
    void AddClassRow(const QString& name, double from, int priority);
    void LoadRemembered();
    void SaveRemembered() const;

    ProjectExtras Extras;
    int Unit = 0;

    QLineEdit* MakeEdit = nullptr;
    QLineEdit* ModelEdit = nullptr;
    QLineEdit* SerialEdit = nullptr;
    QCheckBox* CalibratedCheck = nullptr;
    QDateEdit* CalibratedDate = nullptr;
    QLineEdit* LevelEdit = nullptr;
    QLineEdit* NumberEdit = nullptr;
    QLineEdit* AmbientEdit = nullptr;
    QLineEdit* WindEdit = nullptr;
    QLineEdit* WeatherEdit = nullptr;
    QLineEdit* DistanceEdit = nullptr;
    QComboBox* TableCombo = nullptr;
    QComboBox* ReferenceCombo = nullptr;
    QTableWidget* ClassTable = nullptr;
    QCheckBox* LoadCheck = nullptr;
    QLineEdit* ExponentEdit = nullptr;
    QLabel* ProblemLabel = nullptr;
    NotInspectedModel* NotInspected = nullptr;
    QTableView* NotInspectedView = nullptr;
};

} // namespace orvalen
