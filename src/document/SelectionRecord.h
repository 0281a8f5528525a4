#pragma once
// Which snapshot and photograph make up an inspection, and the pen lines drawn on them.
#include "document/PenStroke.h"

#include <QString>

#include <vector>

namespace orvalen {

struct SelectionRecord {
    QString SnapshotPath;
    QString PhotoPath; // empty: no photograph
    std::vector<PenStroke> Strokes; // oldest first
};

inline bool operator==(const SelectionRecord& a, const SelectionRecord& b)
{
    return a.SnapshotPath == b.SnapshotPath && a.PhotoPath == b.PhotoPath && a.Strokes == b.Strokes;
}
inline bool operator!=(const SelectionRecord& a, const SelectionRecord& b) { return !(a == b); }

} // namespace orvalen
