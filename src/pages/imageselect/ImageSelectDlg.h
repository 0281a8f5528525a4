#pragma once
// The image selection page: pairs thermal snapshots with photographs into inspections.
#include "app/PageBase.h"
#include "document/InspectionRecord.h"
#include "document/SelectionRecord.h"

#include <vector>

namespace orvalen {

class ImageSelectDlg : public PageBase {
    Q_OBJECT
public:
    explicit ImageSelectDlg(QWidget* parent = nullptr);

    // Number of rows of the inspection list.
    int GetInspectionCount() const;
    // The selection record of a row (0-based); null outside 0..count-1. The details page edits
    // the strokes through it.
    SelectionRecord* GetSelectionRecord(int row);
    // Empties the page (File New, and the start of LoadInspections).
    void ClearAll();
    // Rebuilds the page and the details page's records from a project; false when it stopped at a
    // missing or unreadable file (the message was shown).
    bool LoadInspections(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records);
};

} // namespace orvalen
