#pragma once
// The ordered list of inspection records the details page holds for the whole run. Records are
// owned by the list and stay at the same address until removed, so a page may keep a pointer to
// the record it shows.
#include "document/InspectionRecord.h"

#include <memory>
#include <vector>

namespace orvalen {

class InspectionRecordList {
public:
    int GetInspectionRecordCount() const { return int(Records.size()); }
    // The record at index (0-based), or nullptr when index is outside 0..count-1.
    InspectionRecord* GetInspectionRecord(int index);
    const InspectionRecord* GetInspectionRecord(int index) const;
    // Takes ownership; a null record is ignored.
    void AppendInspectionRecord(std::unique_ptr<InspectionRecord> record);
    // Deletes the record and closes the gap; an index outside 0..count-1 is ignored.
    void RemoveInspectionRecord(int index);
    void RemoveAllInspectionRecords();

    // Copies of the records, in order (what a project file or the report takes).
    std::vector<InspectionRecord> Values() const;
    // Replaces every record with copies of the given ones.
    void Assign(const std::vector<InspectionRecord>& records);

private:
    std::vector<std::unique_ptr<InspectionRecord>> Records;
};

} // namespace orvalen
