#pragma once
// The typed-in details of one inspection. A default-constructed record is a new inspection.
// Texts set by code are kept in full; the edit limits apply to typing only.
#include "document/InspectionExtras.h"
#include "document/OleDateTime.h"

#include <QString>

#include <cstdint>

namespace orvalen {

struct InspectionRecord {
    QString Name;
    QString Operator;
    QString Location;
    QString Equipment;
    QString Comment; // lines end in CR LF
    QString MeasuredLoad;
    QString RatedLoad;
    QString LoadPercent;
    std::int32_t Priority = 0; // 0 "none", 1 (low) to 5 (high)
    QString FaultAction; // lines end in CR LF
    OleDateTime InspectedDate;
    OleDateTime RepairedDate;
    OleDateTime ReinspectedDate;
    bool InspectedHasDate = false;
    bool RepairedHasDate = false;
    bool ReinspectedHasDate = false;
    QString InspectedInitials;
    QString RepairedInitials;
    QString ReinspectedInitials;
    std::int32_t FirstCursor = -1; // -1: not chosen yet, 0: none, k: the snapshot's cursor k
    std::int32_t SecondCursor = -1;
    // Not part of the record as the project file stores it: carried in the file's extension
    // block, and kept with the record so that it follows the inspection wherever the record goes.
    InspectionExtras Extras;
};

bool operator==(const InspectionRecord& a, const InspectionRecord& b);
inline bool operator!=(const InspectionRecord& a, const InspectionRecord& b) { return !(a == b); }

} // namespace orvalen
