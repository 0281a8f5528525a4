#pragma once
// The inspection details page: one inspection at a time, pen annotation and the measurement panel.
#include "app/PageBase.h"
#include "document/InspectionRecordList.h"

namespace orvalen {

class DetailsDlg : public PageBase {
    Q_OBJECT
public:
    explicit DetailsDlg(QWidget* parent = nullptr);

    // The inspection records, one per row of the image selection page, for the whole run.
    InspectionRecordList& Records() { return InspectionRecords; }

    // Moves what is on screen into the shown inspection's record.
    void StoreCurrentInspection();
    // Shows inspection 1, or the empty page when there is none.
    void ShowFirstInspection();
    // Empties the page for a new document.
    void ClearDetailsPage();
    // The "Generate Report" button: asks for a PDF file name and writes the report.
    void GenerateReport();
    // The temperature unit chosen on the page: 0 Celsius, 1 Fahrenheit, 2 Kelvin.
    int TemperatureUnit() const;

private:
    InspectionRecordList InspectionRecords;
};

} // namespace orvalen
