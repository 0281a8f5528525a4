#pragma once
// The survey details of the inspection on the details page: voltage, circuit or asset id and
// distance as typed texts, the status, and the ambient temperature in the page's unit (empty: the
// survey's). They live in the inspection's extension data; the edits are made, filled and stored
// here.
#include "document/InspectionRecord.h"

#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvalen {

class cColourEdit;

class InspectionSurveyEdits {
public:
    // Makes, names and places the edits and their labels on the page; `edited` runs after every
    // change a user makes (and after each fill).
    void Build(QWidget* page, std::function<void()> edited);
    // Fills the edits from a record; the ambient temperature in `unit`, the survey's shown as the
    // empty edit's hint.
    void Show(const InspectionRecord& record, int unit, std::optional<double> surveyAmbient);
    // Moves the edits into the record. An ambient temperature that cannot be read keeps the
    // record's.
    void Store(InspectionRecord& record) const;
    // Empties the edits; the ambient temperature's unit stays in view.
    void Clear(int unit);
    void SetEnabled(bool on);

private:
    void CheckAmbient();

    QLineEdit* Voltage = nullptr;
    QLineEdit* Asset = nullptr;
    QLineEdit* Distance = nullptr;
    QComboBox* Status = nullptr;
    cColourEdit* Ambient = nullptr;
    QLabel* AmbientUnit = nullptr;
    // The value shown, so an untouched edit stores it back exactly, in the unit it was shown in.
    std::optional<double> ShownAmbient;
    int ShownUnit = 0;
};

} // namespace orvalen
